#pragma once
// Resources by path: object templates, sprites, meshes and clips ("Map/Map3", "Skin/skin_blue").
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Math.h"

namespace tw {

class GameObject;
class Transform;

// A template builds a fresh object tree under the given root. Creation steps of the tree run once the
// whole tree is built.
struct Template {
  std::string path;
  std::function<void(GameObject& root)> build;
};
using TemplatePtr = std::shared_ptr<const Template>;

class Assets {
 public:
  static void RegisterTemplate(const std::string& path, std::function<void(GameObject& root)> build);
  static TemplatePtr GetTemplate(const std::string& path);  // null (and a log line) when absent
  static bool HasTemplate(const std::string& path);

  // Any other kind of resource, by its type and path.
  template <class T>
  static void Register(const std::string& path, std::shared_ptr<const T> asset) {
    Table()[Key(typeid(T), path)] = std::move(asset);
  }
  template <class T>
  static std::shared_ptr<const T> Get(const std::string& path) {
    auto it = Table().find(Key(typeid(T), path));
    if (it == Table().end()) {
      Missing(path);
      return nullptr;
    }
    return std::static_pointer_cast<const T>(it->second);
  }
  template <class T>
  static bool Has(const std::string& path) {
    return Table().count(Key(typeid(T), path)) > 0;
  }

 private:
  static std::string Key(const std::type_info& type, const std::string& path);
  static std::unordered_map<std::string, std::shared_ptr<const void>>& Table();
  static void Missing(const std::string& path);
};

// Creates a copy of a template in the active scene. The root takes the template's own local pose,
// under `parent` when given.
GameObject* Instantiate(const TemplatePtr& tmpl, Transform* parent = nullptr);
GameObject* Instantiate(const TemplatePtr& tmpl, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
// The template's own root local position, without entering a scene (built once, then cached).
Vec3 TemplateLocalPosition(const TemplatePtr& tmpl);

}  // namespace tw
