/*
 * Resolves a path in two passes over the roots, and builds the reverse by walking up an object's
 * parents.
 */
#include "platform/ui/ScenePath.h"

#include "platform/core/Engine.h"

namespace tw {

GameObject* FindByScenePath(Engine& engine, const std::string& path) {
  if (path.empty()) return nullptr;
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  // "Canvas/A/B" splits into "Canvas" and "A/B". Without a slash the rest is empty and the root
  // itself is the answer.
  std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
  auto match = [&](GameObject* r) -> GameObject* {
    // Passing over a root marked for destruction lets another root of the same name be found.
    if (r->name != first || r->DestroyRequested()) return nullptr;
    return rest.empty() ? r : r->Find(rest);
  };
  int active = engine.ActiveSceneId();
  std::vector<GameObject*> roots = engine.AllRoots();
  // A root that matches by name but lacks the rest of the path does not end the search.
  for (GameObject* r : roots)
    if (r->SceneId() == active)
      if (GameObject* g = match(r)) return g;
  for (GameObject* r : roots)
    if (r->SceneId() != active)
      if (GameObject* g = match(r)) return g;
  return nullptr;
}

GameObject* FindByScenePath(const std::string& path) {
  return FindByScenePath(Engine::Current(), path);
}

std::string ScenePathOf(const GameObject* go) {
  if (!go) return "(none)";
  std::string path = go->name;
  for (const Transform* t = go->transform.Parent(); t; t = t->Parent())
    path = t->gameObject->name + "/" + path;
  return path;
}

}  // namespace tw
