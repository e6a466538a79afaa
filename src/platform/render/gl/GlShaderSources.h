#pragma once
// The renderer's shaders. They are written in the common subset of GLSL 3.30 core and GLSL ES 3.00;
// GlProgram puts the version line (and ES precision) in front.
namespace tw {

// Light and fog, shared by the vertex stages of the world (lit per vertex).
extern const char* const kGlShadeChunk;

extern const char* const kGlMeshVertex;
extern const char* const kGlMeshFragment;
extern const char* const kGlWaterVertex;
extern const char* const kGlWaterFragment;
extern const char* const kGlSpriteVertex;
extern const char* const kGlSpriteFragment;
extern const char* const kGlInterfaceVertex;
extern const char* const kGlInterfaceFragment;
extern const char* const kGlInterfacePictureFragment;
extern const char* const kGlLayerCopyVertex;
extern const char* const kGlLayerCopyFragment;

}  // namespace tw
