/*
 * Keeps object templates and other resources in tables by path and builds object trees from the
 * templates. A template is only a path and a build function, so each Instantiate runs that
 * function afresh on a new root, between BeginBuild and EndBuild. TemplateLocalPosition runs the
 * same function on a throwaway root and remembers the result by template.
 */
#include "platform/assets/Assets.h"

#include <map>

#include "platform/core/Engine.h"
#include "platform/device/Log.h"

namespace tw {

namespace {
// Created on first use, so registration works even from static initialisers that run before this
// file's own.
std::unordered_map<std::string, TemplatePtr>& Templates() {
  static std::unordered_map<std::string, TemplatePtr> t;
  return t;
}
std::map<const Template*, Vec3>& RootPositions() {
  static std::map<const Template*, Vec3> m;
  return m;
}
}  // namespace

void Assets::RegisterTemplate(const std::string& path, std::function<void(GameObject& root)> build) {
  auto t = std::make_shared<Template>();
  t->path = path;
  t->build = std::move(build);
  // Registering a path again replaces the entry, while holders of the earlier TemplatePtr keep the
  // old template alive.
  Templates()[path] = std::move(t);
}

TemplatePtr Assets::GetTemplate(const std::string& path) {
  auto it = Templates().find(path);
  if (it == Templates().end()) {
    Missing(path);
    return nullptr;
  }
  return it->second;
}

bool Assets::HasTemplate(const std::string& path) {
  return Templates().count(path) > 0;
}

// The type is part of the key, so resources of different types can share one path without
// clashing.
std::string Assets::Key(const std::type_info& type, const std::string& path) {
  return std::string(type.name()) + "|" + path;
}

std::unordered_map<std::string, std::shared_ptr<const void>>& Assets::Table() {
  static std::unordered_map<std::string, std::shared_ptr<const void>> t;
  return t;
}

void Assets::Missing(const std::string& path) {
  Log::Warn("No resource at path '" + path + "'");
}

GameObject* Instantiate(const TemplatePtr& tmpl, Transform* parent) {
  if (!tmpl) {
    Log::Warn("Instantiate: empty template");
    return nullptr;
  }
  Engine& e = Engine::Current();
  e.BeginBuild();
  std::string name = tmpl->path;
  // The object is named after the last part of the path: "Map/Map3" gives "Map3", and a path
  // without a slash is used whole.
  if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
  GameObject* root = e.CreateObject(name, parent);
  try {
    tmpl->build(*root);
  } catch (const std::exception& ex) {
    // A std::exception from the build is logged and the root is still returned with whatever was
    // built, so EndBuild always matches BeginBuild on this path.
    Log::Error("Template '" + tmpl->path + "' failed to build: " + ex.what());
  }
  e.EndBuild();
  return root;
}

GameObject* Instantiate(const TemplatePtr& tmpl, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
  if (!tmpl) {
    Log::Warn("Instantiate: empty template");
    return nullptr;
  }
  Engine& e = Engine::Current();
  e.BeginBuild();
  std::string name = tmpl->path;
  if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
  GameObject* root = e.CreateObject(name, parent);
  try {
    tmpl->build(*root);
  } catch (const std::exception& ex) {
    Log::Error("Template '" + tmpl->path + "' failed to build: " + ex.what());
  }
  // Set after the build, so it overrides the pose the template gave its root, and before EndBuild,
  // so creation steps already see the final place.
  root->transform.SetPosition(position);
  root->transform.SetRotation(rotation);
  e.EndBuild();
  return root;
}

Vec3 TemplateLocalPosition(const TemplatePtr& tmpl) {
  if (!tmpl) return Vec3(0.f);
  auto it = RootPositions().find(tmpl.get());
  if (it != RootPositions().end()) return it->second;
  Engine& e = Engine::Current();
  e.BeginBuild();
  GameObject* root = e.CreateObject(tmpl->path);
  root->SetActive(false);  // nothing of it may run
  try {
    tmpl->build(*root);
  } catch (...) {
  }
  Vec3 p = root->transform.LocalPosition();
  // Closes the build without the creation steps, since this tree exists only to be measured and is
  // destroyed next.
  e.EndBuildWithoutCreation();
  e.Destroy(root);
  RootPositions()[tmpl.get()] = p;
  return p;
}

}  // namespace tw
