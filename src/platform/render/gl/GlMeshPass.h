#pragma once
// The mesh renderers of the world, drawn with instancing: one draw call per mesh (per blend mode and
// handedness), each instance carrying its model matrix, its colour (material colour times tint) and
// whether it is lit. Instances outside the view are culled on the CPU.
#include <vector>

#include "platform/render/gl/GlFrame.h"
#include "platform/render/gl/GlProgram.h"

namespace tw {

struct GlMesh;
class GlMeshCache;

class GlMeshPass {
 public:
  bool Init();
  void Release();
  // Gathers this frame's instances and uploads them. A water mesh renderer is not drawn: it sets the
  // frame's sea colour and level instead.
  void Prepare(GlFrame& frame, GlMeshCache& meshes);
  void DrawOpaque(const GlFrame& frame);
  // Renderers whose colour has alpha below one, blended after the opaque world.
  void DrawTransparent(const GlFrame& frame);

 private:
  struct Instance {
    float model[16];
    float color[4];
    float unlit;
  };
  struct Item {
    const GlMesh* mesh;
    bool transparent;
    bool mirrored;
    float depth;
    Instance instance;
  };
  struct Group {
    const GlMesh* mesh;
    bool transparent;
    bool mirrored;
    int first;
    int count;
  };
  void DrawGroups(const GlFrame& frame, bool transparent);

  GlProgram _program;
  GlShadeUniforms _shade;
  int _viewProj = -1;
  unsigned _instanceBuffer = 0;
  size_t _instanceCapacity = 0;
  std::vector<Item> _items;
  std::vector<Instance> _instances;
  std::vector<Group> _groups;
};

}  // namespace tw
