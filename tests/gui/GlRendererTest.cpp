// The GL renderer through the real window: frames are drawn by the engine's drawing step and read
// back from screenshots. Every case runs on a desktop GL 3.3 context and on a GLSL ES 3.00 one.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gui/GuiFixture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"

using namespace tw;

namespace {

class GlRendererTest : public GuiFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    if (GetParam())
      setenv("TW_GLES", "1", 1);
    else
      unsetenv("TW_GLES");
    GuiFixture::SetUp();
    // Exact colours: no sea, no fog unless a case asks for them.
    RenderSettings::Current().drawWater = false;
    RenderSettings::Current().fog = false;
  }
  void TearDown() override {
    GuiFixture::TearDown();
    unsetenv("TW_GLES");
  }

  std::shared_ptr<Material> Unlit(Color c) {
    auto m = std::make_shared<Material>();
    m->color = c;
    m->unlit = true;
    return m;
  }
  Vec2 ScreenOf(Vec3 world) { return Vec2(Camera::Main()->WorldToScreen(world)); }

  // An interface rectangle under `parent`, anchored at the parent's lower-left corner.
  GameObject* Rect(Transform* parent, const char* name, Vec2 position, Vec2 size) {
    GameObject* go = engine->CreateObject(name, parent);
    go->transform.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    go->transform.SetPivot({0.f, 0.f});
    go->transform.SetSizeDelta(size);
    go->transform.SetAnchoredPosition(position);
    return go;
  }
};

TEST_P(GlRendererTest, MeshesOfOneMeshAreOneInstancedDrawOverTheClearColour) {
  TopCamera(10.f, {0.1f, 0.2f, 0.3f, 1.f});
  MeshPtr cube = TestCube({1.f, 0.f, 0.f, 1.f}, {0.f, 0.f, 1.f, 1.f});
  GameObject* center = engine->CreateObject("Center");
  auto* r = center->AddComponent<MeshRenderer>();
  r->mesh = cube;
  r->material = Unlit({1.f, 1.f, 1.f, 1.f});
  center->transform.SetLocalScale(Vec3(2.f));
  // Many more of the same mesh, lit and tinted, in a row across the lower part of the view, and one
  // far outside it that culling must drop.
  for (int i = 0; i < 150; ++i) {
    GameObject* go = engine->CreateObject("Row");
    auto* ri = go->AddComponent<MeshRenderer>();
    ri->mesh = cube;
    ri->tint = {0.3f, 1.f, 1.f, 1.f};
    go->transform.SetPosition({-2.5f + 0.033f * static_cast<float>(i), 0.f, -3.f});
    go->transform.SetLocalScale(Vec3(0.2f));
  }
  engine->CreateObject("Far")->AddComponent<MeshRenderer>()->mesh = cube;
  engine->FindObject("Far")->transform.SetPosition({1000.f, 0.f, 0.f});

  Shot shot = Frame();
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.height, kHeight);
  // The top face (red, unlit) faces the camera: culling keeps it and drops the blue bottom.
  EXPECT_TRUE(shot.Near(kWidth / 2, kHeight / 2, {255, 0, 0, 255})) << shot.At(kWidth / 2, kHeight / 2).r;
  EXPECT_TRUE(shot.Near(2, kHeight - 3, {25.5f, 51, 76.5f, 255}));
  Vec2 row = ScreenOf({0.f, 0.1f, -3.f});
  Vec4 rowPixel = shot.At(static_cast<int>(row.x), static_cast<int>(row.y));
  // Red times the tint, lit: about a third of full red.
  EXPECT_GT(rowPixel.r, 50.f);
  EXPECT_LT(rowPixel.r, 130.f);
  EXPECT_LT(rowPixel.g, 10.f);
  const RenderStats& stats = RenderStats::Last();
  EXPECT_EQ(stats.meshInstances, 151);
  EXPECT_EQ(stats.worldDrawCalls, 1);
}

TEST_P(GlRendererTest, FlatSpritesLieOnTheGroundTopTowardsPlusZAndBlendPremultiplied) {
  TopCamera(10.f, {0.f, 0.f, 0.f, 1.f});
  auto sprite = std::make_shared<Sprite>();
  sprite->image = TwoToneImage(16, {0, 255, 0, 255}, {0, 0, 255, 255});
  GameObject* flat = engine->CreateObject("Skin");
  auto* sr = flat->AddComponent<SpriteRenderer>();
  sr->sprite = sprite;
  sr->size = {4.f, 4.f};
  flat->transform.SetPosition({-2.f, 0.f, 0.f});
  auto glass = std::make_shared<Sprite>();
  glass->image = TwoToneImage(4, {255, 0, 0, 128}, {255, 0, 0, 128});
  GameObject* half = engine->CreateObject("Glass");
  auto* hr = half->AddComponent<SpriteRenderer>();
  hr->sprite = glass;
  hr->size = {2.f, 2.f};
  half->transform.SetPosition({2.f, 0.f, 0.f});

  Shot shot = Frame();
  Vec2 upper = ScreenOf({-2.f, 0.f, 1.f}), lower = ScreenOf({-2.f, 0.f, -1.f}),
       mid = ScreenOf({2.f, 0.f, 0.f});
  ASSERT_GT(upper.y, lower.y);
  EXPECT_TRUE(shot.Near(static_cast<int>(upper.x), static_cast<int>(upper.y), {0, 255, 0, 255}));
  EXPECT_TRUE(shot.Near(static_cast<int>(lower.x), static_cast<int>(lower.y), {0, 0, 255, 255}));
  // Half-transparent red over black: half red, not a dark or a full red.
  EXPECT_TRUE(shot.Near(static_cast<int>(mid.x), static_cast<int>(mid.y), {128, 0, 0, 255}, 8.f));
  EXPECT_EQ(RenderStats::Last().sprites, 2);
}

TEST_P(GlRendererTest, InterfaceDrawsImagesTextGroupOpacityAndMasks) {
  TopCamera(10.f, {0.f, 0.f, 0.f, 1.f});
  GameObject* canvas = engine->CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  Transform* root = &canvas->transform;
  const float px = static_cast<float>(kHeight) / Canvas::kReferenceHeight;  // pixels per unit

  Rect(root, "Corner", {0.f, 0.f}, Vec2(60.f / px))->AddComponent<Image>()->color = {1.f, 0.5f, 0.f, 1.f};
  GameObject* faded = Rect(root, "Faded", {0.f, 80.f / px}, Vec2(40.f / px));
  faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
  faded->AddComponent<Image>();
  GameObject* mask = Rect(root, "Mask", {120.f / px, 20.f / px}, Vec2(60.f / px));
  mask->AddComponent<RectMask2D>();
  GameObject* big = Rect(&mask->transform, "Big", {-60.f / px, -20.f / px}, Vec2(200.f / px));
  big->AddComponent<Image>()->color = {0.f, 1.f, 0.f, 1.f};
  GameObject* label = Rect(root, "Label", {0.f, 200.f / px}, {240.f / px, 100.f / px});
  auto* text = label->AddComponent<Text>();
  text->SetText("WWWW");
  text->fontSize = static_cast<int>(40.f / px);
  text->alignment = TextAnchor::MiddleCenter;

  Shot shot = Frame();
  EXPECT_TRUE(shot.Near(30, 30, {255, 127.5f, 0, 255}, 3.f));
  EXPECT_TRUE(shot.Near(20, 100, {127.5f, 127.5f, 127.5f, 255}, 3.f));
  EXPECT_TRUE(shot.Near(150, 50, {0, 255, 0, 255}));  // inside the mask
  EXPECT_TRUE(shot.Near(100, 50, {0, 0, 0, 255}));    // the big image, clipped away
  EXPECT_TRUE(shot.Near(150, 100, {0, 0, 0, 255}));
  int lit = 0, stray = 0;
  for (int y = 150; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      bool white = shot.At(x, y).r > 128.f;
      bool inBox = y >= 200 && y < 300;
      lit += white && inBox;
      stray += white && !inBox;
    }
  EXPECT_GT(lit, 400);  // four big glyphs
  EXPECT_EQ(stray, 0);
}

// Interface alone: the still background is kept as a picture and copied, the moving parts above it
// drawn; every frame must be the same, pixel for pixel, as drawing everything, and the picture must
// follow a background that changes and a world that appears.
TEST_P(GlRendererTest, KeptStillInterfaceGivesTheSamePixelsAsDrawingIt) {
  GameObject* canvas = engine->CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  Transform* root = &canvas->transform;
  const float px = static_cast<float>(kHeight) / Canvas::kReferenceHeight;
  auto backdrop = std::make_shared<Sprite>();
  backdrop->image = TwoToneImage(8, {40, 90, 200, 255}, {230, 160, 20, 255});
  GameObject* back = Rect(root, "Back", {0.f, 0.f}, Vec2(kWidth, kHeight) / px);
  auto* backImage = back->AddComponent<Image>();
  backImage->sprite = backdrop;
  auto glass = std::make_shared<Sprite>();
  glass->image = TwoToneImage(4, {255, 255, 255, 100}, {0, 80, 0, 200});
  GameObject* mover = Rect(root, "Mover", {0.f, 0.f}, Vec2(50.f / px));
  mover->AddComponent<Image>()->sprite = glass;
  GameObject* label = Rect(root, "Label", {0.f, 200.f / px}, {240.f / px, 100.f / px});
  auto* text = label->AddComponent<Text>();
  text->SetText("Ab");
  text->fontSize = static_cast<int>(40.f / px);
  GameObject* camera = TopCamera(10.f, {0.2f, 0.1f, 0.3f, 1.f});

  // What changes before each frame: the mover walks; at 4 the background's colour changes; at 6
  // a camera (a world beneath) appears.
  auto prepare = [&](int frame) {
    mover->transform.SetAnchoredPosition(
        Vec2(10.f * static_cast<float>(frame), 7.f * static_cast<float>(frame)) / px);
    backImage->color = frame >= 4 ? Color(0.8f, 1.f, 0.9f, 1.f) : Color(1.f);
    camera->SetActive(frame >= 6);
  };
  const int frames = 8;
  std::vector<Shot> kept, drawn;
  std::vector<int> keptRuns;
  for (int i = 0; i < frames; ++i) {
    prepare(i);
    kept.push_back(Frame());
    keptRuns.push_back(RenderStats::Last().keptRuns);
  }
  RenderSettings::Current().keepStillInterface = false;
  for (int i = 0; i < frames; ++i) {
    prepare(i);
    drawn.push_back(Frame());
    EXPECT_EQ(RenderStats::Last().keptRuns, 0);
  }
  for (int i = 0; i < frames; ++i) {
    ASSERT_EQ(kept[i].rgba.size(), drawn[i].rgba.size());
    EXPECT_TRUE(kept[i].rgba == drawn[i].rgba) << "frame " << i;
  }
  // Kept from the second frame of a still background, dropped for the frame it changes, then kept
  // again; never under a world.
  EXPECT_EQ(keptRuns, (std::vector<int>{0, 1, 1, 1, 0, 1, 0, 0}));
}

TEST_P(GlRendererTest, AMeshNamedWaterBecomesTheAnimatedSea) {
  RenderSettings::Current().drawWater = true;
  TopCamera(20.f, {0.f, 0.f, 0.f, 1.f});
  Shot plain = Frame();
  Vec4 sea = plain.At(kWidth / 2, kHeight / 2);
  EXPECT_GT(sea.g, sea.r + 60.f);  // the default turquoise

  auto water = std::make_shared<Mesh>(*TestCube(Color(1.f), Color(1.f)));
  water->name = "Water";
  GameObject* go = engine->CreateObject("Water");
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = water;
  r->material = Unlit({1.f, 0.1f, 0.1f, 1.f});
  go->transform.SetPosition({0.f, 0.5f, 0.f});
  Shot red = Frame();
  Vec4 c = red.At(kWidth / 2, kHeight / 2);
  EXPECT_GT(c.r, c.g + 100.f);
  EXPECT_EQ(RenderStats::Last().meshInstances, 0);  // not drawn as a cube
}

INSTANTIATE_TEST_SUITE_P(Contexts, GlRendererTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "GlEs" : "DesktopGl";
                         });

}  // namespace
