#pragma once
// The sea maps ("Map/Map1" ... "Map/Map6") and the swallowable objects they scatter ("Obstacle/...").

// Registers every map template and every swallowable template with the asset registry. Cheap to call
// more than once (later calls replace the same templates).
void RegisterMapContent();
