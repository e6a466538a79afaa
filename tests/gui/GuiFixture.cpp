/*
 * Pins the GL driver in memory, opens test windows, turns their frames into pixel arrays and
 * checks text and rectangle layout. A global environment opens a first window before the tests
 * run. Each fixture then sets up its scene, opens a window attached to the engine and takes them
 * down in reverse order. Frame steps the engine, which draws, and passes the result through a PNG
 * file into a Shot. The mesh and image builders supply content whose colours can be predicted.
 */
#include "gui/GuiFixture.h"

#include <dlfcn.h>
#include <link.h>
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/app/App.h"
#include "platform/device/Localization.h"
#include "platform/render/Renderer.h"
#include "platform/render/Renderers.h"
#include "platform/render/text/TextEngine.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/ScenePath.h"
#include "platform/ui/Text.h"
#include "profile/LocalData.h"

using namespace tw;

namespace {
// Callback for dl_iterate_phdr. RTLD_NOLOAD finds only a library that is already loaded, and
// RTLD_NODELETE then marks it as never to be unloaded; the handle is deliberately not kept.
int KeepLoaded(dl_phdr_info* info, size_t, void*) {
  // The main program is listed with an empty name and needs no pinning.
  if (info->dlpi_name != nullptr && *info->dlpi_name != '\0')
    dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
  // A nonzero result would end the walk before the remaining libraries are seen.
  return 0;
}
}  // namespace

void KeepLibrariesLoaded() {
  dl_iterate_phdr(KeepLoaded, nullptr);
}

namespace {
// Before any window test: opens one window so that the GL driver loads, and keeps it loaded for the
// whole run, whichever fixture the tests use.
class KeepGlDriverLoaded : public ::testing::Environment {
 public:
  void SetUp() override {
    // Without a display the run goes on, and the fixtures skip their own tests.
    if (!HasDisplay()) return;
    AppOptions options;
    options.width = 64;
    options.height = 64;
    std::unique_ptr<Backend> window = CreateWindowBackend(options);
    // Must run while the window is still open: the window closes at the end of this function and
    // could take the driver with it.
    if (window) KeepLibrariesLoaded();
  }
};
// Registered during static initialisation, so it is in place before the tests start. GoogleTest
// owns the object and deletes it.
[[maybe_unused]] ::testing::Environment* const kKeepGlDriverLoaded =
    ::testing::AddGlobalTestEnvironment(new KeepGlDriverLoaded);
}  // namespace

Vec4 Shot::At(int x, int y) const {
  // An empty shot has width and height 0, so it always ends here and rgba is not indexed.
  if (x < 0 || y < 0 || x >= width || y >= height) return Vec4(-1.f);
  // Rows are stored from the top while y counts from the bottom, hence the flip. In a 240x320
  // shot, (0, 0) is row 319 and starts at byte 319 * 240 * 4 = 306240.
  size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool Shot::Near(int x, int y, Vec4 expected, float tolerance) const {
  Vec4 p = At(x, y);
  // Compares red, green and blue only; the alpha in `expected` is ignored.
  for (int c = 0; c < 3; ++c)
    if (std::fabs(p[c] - expected[c]) > tolerance) return false;
  return true;
}

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

std::unique_ptr<Backend> OpenWindow(Engine& engine, int width, int height) {
  RenderSettings::Reset();
  AppOptions options;
  options.width = width;
  options.height = height;
  std::unique_ptr<Backend> window = CreateWindowBackend(options);
  if (window) window->Attach(engine);
  return window;
}

bool SaveScreenshot(Backend& backend, const std::string& file) {
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder);
  return backend.Screenshot(file);
}

Shot TakeShot(Backend& backend, const std::string& file) {
  Shot shot;
  // The shot is saved before Present, so the file holds the frame just drawn.
  if (!SaveScreenshot(backend, file)) return shot;
  backend.Present();
  int channels = 0;
  // Asking for 4 channels makes the data RGBA whatever the file holds; `channels` merely receives
  // the file's own count.
  unsigned char* pixels = stbi_load(file.c_str(), &shot.width, &shot.height, &channels, 4);
  // A fresh Shot keeps the sizes and the pixel array in agreement, all empty.
  if (!pixels) return Shot{};
  shot.rgba.assign(pixels, pixels + static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height) * 4);
  stbi_image_free(pixels);
  return shot;
}

std::string ScreenFile(const std::string& folder, const std::string& what, const std::string& language,
                       int height) {
  // A height of 1280 adds nothing, while 1560 gives a name such as "folder/home-English-1560.png"
  // for the language "English".
  const std::string tall = height == 1280 ? "" : "-" + std::to_string(height);
  return folder + "/" + what + "-" + language + tall + ".png";
}

void ExpectTextsFit(GameObject& root, const std::string& language) {
  std::vector<Text*> texts;
  root.GetComponentsInChildren<Text>(texts, false);
  ASSERT_FALSE(texts.empty());
  for (Text* t : texts) {
    if (t->GetText().empty() || t->color.a <= 0.f) continue;
    const Vec2 box = t->transform->RectSize();
    TextStyle style;
    style.fontSize = static_cast<float>(t->fontSize);
    style.language = language;
    style.wrap = t->wrap;
    // Text that does not wrap is laid out without a box width, so its full line length is measured
    // against the box below.
    style.boxWidth = t->wrap ? box.x : 0.f;
    TextLayout layout = LayoutText(t->GetText(), style);
    const std::string where = ScenePathOf(t->gameObject) + " \"" + t->GetText() + "\"";
    // Glyph 0 is the slot fonts reserve for a character they do not have.
    for (const GlyphQuad& q : layout.quads) EXPECT_NE(q.glyphId, 0u) << "missing glyph in " << where;
    // One unit of slack absorbs rounding: in a box 100 wide, a layout of 101 still passes.
    EXPECT_LE(layout.width, box.x + 1.f) << where << " is wider than its box";
    EXPECT_LE(layout.height, box.y + 1.f) << where << " is taller than its box";
  }
}

void ExpectApart(Engine& engine, const std::vector<std::string>& paths) {
  // Visits each pair once: three paths give the pairs 0-1, 0-2 and 1-2.
  for (size_t i = 0; i < paths.size(); ++i)
    for (size_t j = i + 1; j < paths.size(); ++j) {
      GameObject* a = FindByScenePath(engine, paths[i]);
      GameObject* b = FindByScenePath(engine, paths[j]);
      ASSERT_TRUE(a && b) << paths[i] << " / " << paths[j];
      Vec2 amin, amax, bmin, bmax;
      a->transform.WorldRect(amin, amax);
      b->transform.WorldRect(bmin, bmax);
      // Strict comparisons let edges touch: spans 0 to 10 and 10 to 20 do not overlap.
      const bool overlap = amin.x < bmax.x && bmin.x < amax.x && amin.y < bmax.y && bmin.y < amax.y;
      EXPECT_FALSE(overlap) << paths[i] << " overlaps " << paths[j];
    }
}

void GuiFixture::SetUp() {
  SceneFixture::SetUp();
  // Skipping returns from this function only. TearDown still runs, with a null backend.
  if (!HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  backend = OpenWindow(*engine, kWidth, kHeight);
  ASSERT_NE(backend, nullptr) << "a display is set but no GL window could be opened";
  KeepLibrariesLoaded();
}

void GuiFixture::TearDown() {
  // The window goes before the engine it was attached to, the reverse of SetUp.
  backend.reset();
  RenderSettings::Reset();
  SceneFixture::TearDown();
}

void ScreenFixture::SetUp() {
  SceneFixture::SetUp();
  if (!HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  backend = OpenWindow(*engine, Width(), Height());
  ASSERT_NE(backend, nullptr);
  ASSERT_TRUE(PreferenceStore::Open(dataDir / "prefs.db"));
  LocalData::ResetToInitialValues();
}

void ScreenFixture::TearDown() {
  backend.reset();
  RenderSettings::Reset();
  Localization::SetLanguage(Localization::kEnglish);
  PreferenceStore::Close();
  SceneFixture::TearDown();
}

// Every call moves the scene on by 1/60 second and overwrites the same file.
Shot GuiFixture::Frame() {
  engine->Step(1.f / 60.f);
  return TakeShot(*backend, (dataDir / "frame.png").string());
}

GameObject* GuiFixture::TopCamera(float height, Color clear) {
  GameObject* go = engine->CreateObject("Camera");
  auto* cam = go->AddComponent<Camera>();
  cam->clearColor = clear;
  go->transform.SetPosition({0.f, height, 0.f});
  // The view runs along the y axis, so y cannot serve as the up direction; +z does instead.
  go->transform.LookAt({0.f, 0.f, 0.f}, kForward);
  return go;
}

MeshPtr TestCube(Color top, Color sides) {
  auto m = std::make_shared<Mesh>();
  m->name = "TestCube";
  // Each face spans u and v with cross(u, v) = n, so (a, b, c) turns clockwise seen from outside.
  auto face = [&](Vec3 n, Vec3 u, Vec3 v, Color c) {
    // Index of the face's first vertex, taken before its corners are added. The second face has b
    // = 4 and the triangles 4, 5, 6 and 4, 6, 7.
    auto b = static_cast<uint32_t>(m->vertices.size());
    Vec3 center = n * 0.5f;
    // Faces share no corners, since each needs its own normal and colour: 24 vertices in all. The
    // top face's first corner is (-0.5, 0.5, -0.5).
    for (Vec2 k : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)})
      m->vertices.push_back({center + u * (0.5f * k.x) + v * (0.5f * k.y), n, c});
    m->indices.insert(m->indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  };
  face({0, 1, 0}, {0, 0, 1}, {1, 0, 0}, top);
  face({0, -1, 0}, {1, 0, 0}, {0, 0, 1}, sides);
  face({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, sides);
  face({-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, sides);
  face({0, 0, 1}, {1, 0, 0}, {0, 1, 0}, sides);
  face({0, 0, -1}, {0, 1, 0}, {1, 0, 0}, sides);
  m->ComputeBounds();
  return m;
}

std::shared_ptr<Image32> TwoToneImage(int size, Vec4 upper, Vec4 lower) {
  auto img = std::make_shared<Image32>();
  img->width = img->height = size;
  img->rgba.resize(static_cast<size_t>(size * size * 4));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Row 0 is the top. Size 16 gives rows 0 to 7 `upper`; an odd size gives the extra row to
      // `lower`.
      const Vec4& c = y < size / 2 ? upper : lower;
      // The cast drops fractions, so channels should be whole numbers from 0 to 255.
      for (int k = 0; k < 4; ++k)
        img->rgba[static_cast<size_t>((y * size + x) * 4 + k)] = static_cast<uint8_t>(c[k]);
    }
  return img;
}
