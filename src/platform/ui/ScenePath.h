#pragma once
// Finding an object by its scene path: the first segment names a root object, the rest a path of
// child names below it ("Canvas/ClassicMode/GameOver/CoutinueButton"). Roots of the active scene
// are searched before those of other scenes (objects that survive loads).
#include <string>

namespace tw {

class Engine;
class GameObject;

GameObject* FindByScenePath(Engine& engine, const std::string& path);
GameObject* FindByScenePath(const std::string& path);  // in the current engine
// The path of an object from its root, for log lines.
std::string ScenePathOf(const GameObject* go);

}  // namespace tw
