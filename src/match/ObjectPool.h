#pragma once
// Named pools of reusable scene objects, keyed by the resource path of their template. One per
// process; its objects belong to the scenes they were created or last parented in.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

class ObjectPool {
 public:
  static ObjectPool& Instance();

  std::map<std::string, std::vector<tw::Ref<tw::GameObject>>> poolsDict;

  // An active object of the pool, placed under `parent` at local `position` with local scale 1;
  // null when no template exists at that path.
  tw::GameObject* Spawn(const std::string& name, const tw::Vec3& position, tw::Transform* parent);
  void UnSpawn(tw::GameObject* go);
  void ClearPool(const std::string& name);
  void CreatePools(const std::string& name);
  void Init(tw::GameObject* obj, const tw::Vec3& position, const tw::Vec3& eulerAngles);

 private:
  ObjectPool() = default;
};
