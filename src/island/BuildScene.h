#pragma once
#include <string>

// The island scene "Build": the island with its plots, the island camera and the island screen,
// plus the model templates under "Build/" and the script values of the island.
// Also registers the scene's preparation: a background load of the island makes its models first,
// one a frame.
void RegisterBuildScene();

// Whether an art model belongs to the island (other scenes need not make it).
bool IsIslandModel(const std::string& modelName);
