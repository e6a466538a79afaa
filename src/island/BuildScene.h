#pragma once
// The island scene "Build": the island with its plots, the island camera and the island screen,
// plus the model templates under "Build/" and the script values of the island.
void RegisterBuildScene();
