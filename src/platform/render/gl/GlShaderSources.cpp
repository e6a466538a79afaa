#include "platform/render/gl/GlShaderSources.h"

namespace tw {

const char* const kGlShadeChunk = R"(
uniform vec3 u_lightDir;  // towards the light
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform float u_toon;
uniform vec3 u_cameraPos;
uniform vec3 u_fogColor;
uniform vec3 u_fogRange;  // start, 1 / (end - start), 1 when fog is on

vec3 Light(vec3 n) {
  float d = max(dot(n, u_lightDir), 0.0);
  // Two soft steps instead of a smooth ramp: the flat, toon look of the game's art.
  float bands = 0.4 * smoothstep(0.0, 0.12, d) + 0.6 * smoothstep(0.4, 0.56, d);
  return u_ambient + u_lightColor * mix(d, bands, u_toon);
}

float FogAmount(vec3 world) {
  float f = clamp((distance(world, u_cameraPos) - u_fogRange.x) * u_fogRange.y, 0.0, 1.0);
  return f * (2.0 - f) * u_fogRange.z;
}
)";

// Locations 0 to 2 are per vertex and 3 to 8 per instance, as GlMeshPass::DrawGroups sets them. An
// i_unlit of 1 replaces the light by white, but fog still applies. Alpha is multiplied in last,
// after the fog: a fogged channel of 0.8 at alpha 0.5 leaves as 0.4, which suits blending with a
// source factor of one.
const char* const kGlMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_tint;
layout(location = 8) in float i_unlit;
uniform mat4 u_viewProj;
out vec4 v_color;
void main() {
  mat4 m = mat4(i_model0, i_model1, i_model2, i_model3);
  vec4 world = m * vec4(a_position, 1.0);
  // Columns of the cofactor matrix carry normals correctly under non-uniform scale, without an inverse.
  vec3 c0 = m[0].xyz, c1 = m[1].xyz, c2 = m[2].xyz;
  vec3 n = normalize(mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1)) * a_normal);
  vec4 base = a_color * i_tint;
  // Lit per vertex: the meshes are flat-shaded low-poly parts, so this matches per-pixel light while
  // costing a software rasteriser far less.
  vec3 c = base.rgb * mix(Light(n), vec3(1.0), i_unlit);
  c = mix(c, u_fogColor, FogAmount(world.xyz));
  v_color = vec4(c * base.a, base.a);
  gl_Position = u_viewProj * world;
}
)";

// Light, fog and alpha are already in the colour, so multiplying by alpha here would apply it
// twice.
const char* const kGlMeshFragment = R"(
in vec4 v_color;
layout(location = 0) out vec4 o_color;
void main() { o_color = v_color; }
)";

// The cubic term packs cells near the origin: with a reach of 1000, a grid value of 0.5 lands at
// 1000 * (0.1 + 0.8 * 0.125) = 200. The cell size is the slope of that curve times the grid step;
// with 100 cells it runs from 4 at the centre to 52 at the edge. A wave fades out between six and
// three cells a wavelength, so at cell 4 the first one keeps about 0.75 of its weight. The weights
// 0.5, 0.3 and 0.2 add up to 1, which bounds h.
const char* const kGlWaterVertex = R"(
layout(location = 0) in vec2 a_grid;  // -1..1 on both axes
uniform mat4 u_viewProj;
uniform vec2 u_origin;
uniform float u_reach;
uniform float u_cells;
uniform float u_level;
uniform float u_height;
uniform float u_time;
uniform vec3 u_water;
out vec3 v_color;

const float kLinear = 0.2;  // share of the grid spread evenly; the rest crowds the cells near the centre

// A wave only where the grid samples it finely enough (six cells a wavelength), so that coarse
// cells far away show a calm sea instead of moire.
void Wave(vec2 p, float cell, vec2 dir, float freq, float speed, float weight, inout float h, inout vec2 g) {
  float keep = clamp((6.2831853 / (freq * cell) - 3.0) / 3.0, 0.0, 1.0) * weight;
  float phase = dot(dir, p) * freq + u_time * speed;
  h += keep * sin(phase);
  g += keep * freq * cos(phase) * dir;
}

void main() {
  vec2 t = a_grid;
  vec2 p = u_origin + u_reach * (kLinear * t + (1.0 - kLinear) * t * t * t);
  vec2 cells = u_reach * (kLinear + 3.0 * (1.0 - kLinear) * t * t) * (2.0 / u_cells);
  float cell = max(cells.x, cells.y);
  float h = 0.0;
  vec2 g = vec2(0.0);
  Wave(p, cell, vec2(0.83, 0.56), 0.3, 0.9, 0.5, h, g);
  Wave(p, cell, vec2(-0.51, 0.86), 0.55, 1.4, 0.3, h, g);
  Wave(p, cell, vec2(0.24, -0.97), 0.9, 2.0, 0.2, h, g);
  // h lies in [-1, 1]: crests touch the water level so that things floating on it stay above.
  vec3 world = vec3(p.x, u_level + (h - 1.0) * u_height, p.y);
  // The slope is exaggerated: the waves are low, but their light should read from far away.
  vec3 n = normalize(vec3(-0.6 * g.x, 1.0, -0.6 * g.y));
  // Shaded per vertex (the gradients are slow): towards the sky at grazing angles, a little light,
  // a soft glint and pale crests, then fog.
  vec3 v = normalize(u_cameraPos - world);
  float fresnel = 1.0 - max(dot(n, v), 0.0);
  fresnel = fresnel * fresnel * fresnel;
  vec3 sky = mix(u_fogColor, vec3(1.0), 0.25);
  vec3 c = mix(u_water, sky, clamp(fresnel * 1.2, 0.0, 0.85));
  c *= 0.82 + 0.25 * max(dot(n, u_lightDir), 0.0);
  c += u_lightColor * (0.35 * smoothstep(0.95, 0.99, dot(n, normalize(u_lightDir + v))));
  c += vec3(0.06) * smoothstep(0.4, 0.9, h);
  v_color = mix(c, u_fogColor, FogAmount(world));
  gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

// Alpha is fixed at 1 because DrawFrame draws the sea with blending off, as an opaque surface.
const char* const kGlWaterFragment = R"(
in vec3 v_color;
layout(location = 0) out vec4 o_color;
void main() { o_color = vec4(v_color, 1.0); }
)";

// Positions are already in world space, so there is no model matrix. Fog travels on as a factor
// and is mixed in by the fragment stage, where the texture's colour and alpha are known.
const char* const kGlSpriteVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
out float v_fog;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_fog = FogAmount(a_position);
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// Colours and textures are premultiplied by alpha, so fog fades towards fog colour times alpha.
const char* const kGlSpriteFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_fog;
uniform sampler2D u_texture;
uniform vec3 u_fogColor;
layout(location = 0) out vec4 o_color;
void main() {
  vec4 c = texture(u_texture, v_uv) * v_color;
  c.rgb = mix(c.rgb, u_fogColor * c.a, v_fog);
  o_color = c;
}
)";

// Maps pixels to clip space: on a screen 800 wide, x = 200 gives 200 * 2 / 800 - 1 = -0.5. Neither
// axis is flipped, so y = 0 is the bottom edge. All corners of a quad need the same a_glyph, 0 or
// 1, because the fragment stage scales the texture coordinates and mixes the two sources by it.
const char* const kGlInterfaceVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_glyph;
uniform vec2 u_pixelToClip;  // 2 / screen size
out vec2 v_uv;
out vec4 v_color;
out float v_glyph;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_glyph = a_glyph;
  gl_Position = vec4(a_position * u_pixelToClip - 1.0, 0.0, 1.0);
}
)";

// Pictures and glyphs share one batch: glyph quads read coverage from the atlas (a single channel),
// the others the bound picture; both come out premultiplied. Each quad reads the texture it does not
// use at one fixed texel: sweeping the whole glyph atlas across a picture would thrash the caches of
// a software rasteriser.
const char* const kGlInterfaceFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_glyph;
uniform sampler2D u_image;
uniform sampler2D u_glyphs;
layout(location = 0) out vec4 o_color;
void main() {
  vec4 picture = texture(u_image, v_uv * (1.0 - v_glyph));
  float coverage = texture(u_glyphs, v_uv * v_glyph).r;
  o_color = mix(picture, vec4(coverage), v_glyph) * v_color;
}
)";

// The same for a run of pictures only (most of the screen: backgrounds, glows, shadows). A software
// rasteriser pays the fixed-texel read of the atlas as dearly as a real one, and a branch does not
// spare it; for a picture the mix above gives the picture exactly, as this does.
const char* const kGlInterfacePictureFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_glyph;
uniform sampler2D u_image;
layout(location = 0) out vec4 o_color;
void main() {
  o_color = texture(u_image, v_uv) * v_color;
}
)";

// A picture of the screen's size put back pixel for pixel: two triangles over the whole screen,
// each pixel reading its own texel (without filtering, at the texel's centre).
const char* const kGlLayerCopyVertex = R"(
out vec2 v_uv;
void main() {
  // Corners 0 1 2, 0 2 3 of the screen, counter-clockwise from the lower left.
  int corner = gl_VertexID < 3 ? gl_VertexID : gl_VertexID - 2 + (gl_VertexID == 3 ? -1 : 0);
  vec2 c = vec2(corner == 1 || corner == 2 ? 1.0 : 0.0, corner >= 2 ? 1.0 : 0.0);
  v_uv = c;
  gl_Position = vec4(c * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kGlLayerCopyFragment = R"(
in vec2 v_uv;
uniform sampler2D u_layer;
layout(location = 0) out vec4 o_color;
void main() {
  o_color = texture(u_layer, v_uv);
}
)";

}  // namespace tw
