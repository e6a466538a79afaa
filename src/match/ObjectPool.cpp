/*
 * Hands out scene objects by template path, reusing inactive ones before it builds new ones.
 * Whether an object is free is read from its active flag alone: UnSpawn switches it off, and a
 * later Spawn of the same name may pick it up again.
 */
#include "match/ObjectPool.h"

#include "platform/assets/Assets.h"
#include "platform/device/Log.h"

using namespace tw;

ObjectPool& ObjectPool::Instance() {
  static ObjectPool* instance = new ObjectPool();  // lives for the whole process
  return *instance;
}

void ObjectPool::CreatePools(const std::string& name) {
  poolsDict.try_emplace(name);
}

GameObject* ObjectPool::Spawn(const std::string& name, const Vec3& position, Transform* parent) {
  CreatePools(name);
  auto& list = poolsDict[name];
  GameObject* reuse = nullptr;
  // The loop runs to the end, so the last inactive object is the one reused; refs that no longer
  // hold an object are passed over.
  for (auto& r : list)
    if (r && !r->ActiveSelf()) reuse = r.Get();
  GameObject* obj = reuse;
  if (!obj) {
    TemplatePtr t = Assets::GetTemplate(name);
    if (!t) {
      Log::Error("ObjectPool: no template at '" + name + "'");
      return nullptr;
    }
    obj = Instantiate(t);
    if (!obj) return nullptr;
    list.emplace_back(obj);
  } else {
    obj->SetActive(true);
  }
  // The parent comes first, because the position and scale set next are relative to it.
  obj->transform.SetParent(parent, true);
  obj->transform.SetLocalPosition(position);
  obj->transform.SetLocalScale(Vec3(1.f));
  return obj;
}

void ObjectPool::UnSpawn(GameObject* go) {
  if (!go) return;
  for (auto& [name, list] : poolsDict)
    for (auto& r : list)
      if (r.Get() == go && go->ActiveSelf()) go->SetActive(false);
}

void ObjectPool::ClearPool(const std::string& name) {
  auto it = poolsDict.find(name);
  if (it == poolsDict.end()) return;
  for (auto& r : it->second)
    if (r) Destroy(r.Get());
  poolsDict.erase(it);
}

void ObjectPool::Init(GameObject* obj, const Vec3& position, const Vec3& eulerAngles) {
  if (!obj) return;
  obj->transform.SetLocalPosition(position);
  obj->transform.SetLocalEulerAngles(eulerAngles);
}
