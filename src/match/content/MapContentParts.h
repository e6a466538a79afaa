#pragma once
// Pieces shared by the MapContent*.cpp files; nothing outside src/match/content uses them.
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace tw {
class GameObject;
class Transform;
}  // namespace tw

namespace map_content {

// "Obstacle/<name>", the resource path of a swallowable template.
std::string SwallowablePath(const std::string& name);

// A child named `name` drawing the art model `model`.
tw::GameObject* AddModel(tw::Transform* parent, const std::string& name, const std::string& model,
                         const tw::Vec3& localScale, const tw::Color& tint);

// A plain material of one colour.
tw::MaterialPtr PlainMaterial(const std::string& name, const tw::Color& color);

void RegisterSwallowables();
void RegisterMaps();

}  // namespace map_content
