#pragma once
// A stream of quads (four vertices each, drawn as two triangles) rebuilt every frame: one upload,
// then any number of draws of runs of quads.
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace tw {

class GlQuadBuffer {
 public:
  // Float attributes in location order, by component count (e.g. {3, 2, 4}).
  void Init(std::initializer_list<int> attributeSizes);
  void Release();
  // Vertices as floats, four vertices a quad.
  void Upload(const std::vector<float>& vertices);
  void Bind() const;
  void Draw(size_t firstQuad, size_t quadCount) const;

 private:
  void EnsureIndices(size_t quads);

  unsigned _vao = 0, _vertexBuffer = 0, _indexBuffer = 0;
  size_t _floatsPerVertex = 0;
  size_t _vertexCapacity = 0;  // bytes
  size_t _indexQuads = 0;
};

}  // namespace tw
