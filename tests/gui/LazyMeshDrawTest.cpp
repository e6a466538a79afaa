// A model made when first drawn is drawn complete: the frame is the frame of the same model built
// at once, and not the empty sea.
#include <gtest/gtest.h>

#include "art/ArtLibrary.h"
#include "gui/GuiFixture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Renderers.h"

using namespace tw;

namespace {

class LazyMeshDrawTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    if (!backend) return;
    RenderSettings::Current().drawWater = false;
    RenderSettings::Current().fog = false;
    TopCamera(2.5f, {0.1f, 0.2f, 0.3f, 1.f});
    holder = engine->CreateObject("Model");
    holder->transform.SetLocalRotation(QuatFromEuler({-60.f, 30.f, 0.f}));
    renderer = holder->AddComponent<MeshRenderer>();
  }
  GameObject* holder = nullptr;
  MeshRenderer* renderer = nullptr;
};

TEST_F(LazyMeshDrawTest, AModelMadeAtItsFirstDrawIsDrawnAsTheOneBuiltAtOnce) {
  if (!backend) GTEST_SKIP() << "no display";
  renderer->mesh = nullptr;
  const Shot empty = Frame();
  for (const char* name : {"Duck", "Lighthouse", "Chest", "Whirlpool", "PalmTree"}) {
    renderer->mesh = art::BuildModel(name);
    const Shot eager = Frame();
    const LazyMesh lazy(name, [name] { return art::BuildModel(name); });
    renderer->mesh = lazy;
    ASSERT_FALSE(lazy.Made()) << name;
    const Shot late = Frame();
    EXPECT_TRUE(lazy.Made()) << name;
    EXPECT_NE(eager.rgba, empty.rgba) << name << " drew nothing";
    EXPECT_EQ(late.rgba, eager.rgba) << name;
  }
}

}  // namespace
