/*
 * Registers the map content and supplies the model and material helpers that its builders share.
 */
#include "match/content/MapContent.h"

#include <memory>

#include "art/ArtLibrary.h"
#include "match/content/MapContentParts.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderers.h"

using namespace tw;

void RegisterMapContent() {
  // Map builders look up swallowable templates by path and skip those they can't find, so these
  // are registered first.
  map_content::RegisterSwallowables();
  map_content::RegisterMaps();
}

namespace map_content {

GameObject* AddModel(Transform* parent, const std::string& name, const std::string& model,
                     const Vec3& localScale, const Color& tint) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform.SetLocalScale(localScale);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = art::Model(model);
  r->tint = tint;
  // A white base, so the vertex colours and the tint show as painted until something recolours it.
  static const MaterialPtr plain = PlainMaterial("Plain", Color(1.f));
  // All models start with this one shared material; to recolour a single object, give it another
  // material, as changing this one would affect the rest.
  r->material = plain;
  return go;
}

MaterialPtr PlainMaterial(const std::string& name, const Color& color) {
  auto m = std::make_shared<Material>();
  m->name = name;
  m->color = color;
  return m;
}

}  // namespace map_content
