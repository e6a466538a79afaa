#pragma once
// The sea maps ("Map/Map1" ... , one for each row of the map table) and the swallowable objects they
// scatter ("Obstacle/...").
#include <cstdint>
#include <string>

// Registers every map template and every swallowable template with the asset registry. Cheap to call
// more than once (later calls replace the same templates). A map whose recipe is missing, and a
// recipe that no map uses, are logged one line each.
void RegisterMapContent();

// Registers "Map/Map<number>" built from the recipe titled `sea`. A title no recipe has logs one
// line, registers nothing and gives false.
bool RegisterMap(int32_t number, const std::string& sea);
