/*
 * Keeps one vertex array with a streamed vertex buffer and an index buffer that repeats the same
 * pattern for each quad. Init lays out the attributes, Upload replaces the vertices and grows the
 * indices when needed, and Draw issues a run of quads. Draw takes its buffers from the bound
 * vertex array, so Bind has to come before it.
 */
#include "platform/render/gl/GlQuadBuffer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>

namespace tw {

void GlQuadBuffer::Init(std::initializer_list<int> sizes) {
  _floatsPerVertex = 0;
  for (int s : sizes) _floatsPerVertex += static_cast<size_t>(s);
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vertexBuffer);
  glGenBuffers(1, &_indexBuffer);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  GLuint location = 0;
  size_t offset = 0;
  const auto stride = static_cast<GLsizei>(_floatsPerVertex * sizeof(float));
  // Sizes of {3, 2, 4} give a stride of 36 bytes and offsets of 0, 12 and 20.
  for (int s : sizes) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, s, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    ++location;
    offset += static_cast<size_t>(s);
  }
  // The vertex array remembers its index buffer, so this must be bound while the array is.
  // EnsureIndices relies on it and binds only the array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  glBindVertexArray(0);
  EnsureIndices(256);
}

void GlQuadBuffer::Release() {
  if (_vao) glDeleteVertexArrays(1, &_vao);
  if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
  if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
  _vao = _vertexBuffer = _indexBuffer = 0;
  _vertexCapacity = _indexQuads = 0;
}

void GlQuadBuffer::EnsureIndices(size_t quads) {
  if (quads <= _indexQuads) return;
  // Growing at least twofold keeps rebuilds rare: 300 quads after 256 make room for 512.
  _indexQuads = std::max(quads, _indexQuads * 2);
  std::vector<uint32_t> indices;
  indices.reserve(_indexQuads * 6);
  for (size_t q = 0; q < _indexQuads; ++q) {
    // Quad 1 starts at vertex 4 and gets 4, 5, 6 and 4, 6, 7.
    auto b = static_cast<uint32_t>(q * 4);
    indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  glBindVertexArray(_vao);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
}

void GlQuadBuffer::Upload(const std::vector<float>& vertices) {
  if (!_vao || vertices.empty()) return;
  // With 9 floats a vertex, 360 floats are 10 quads.
  EnsureIndices(vertices.size() / (_floatsPerVertex * 4));
  size_t bytes = vertices.size() * sizeof(float);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  if (bytes > _vertexCapacity) _vertexCapacity = std::max(bytes, _vertexCapacity * 2);
  // A fresh store each frame (orphaning) so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
}

void GlQuadBuffer::Bind() const {
  glBindVertexArray(_vao);
}

void GlQuadBuffer::Draw(size_t firstQuad, size_t quadCount) const {
  if (quadCount == 0) return;
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(firstQuad * 6 * sizeof(uint32_t)));
}

}  // namespace tw
