#pragma once
// A scene fixture with the real window backend attached (skipped without a display): frames are
// drawn by the GL renderer and read back through the backend's screenshot.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Backend.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"
#include "support/SceneFixture.h"

struct Shot {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows from the top
  // The pixel at screen coordinates (origin lower-left, like pointer positions), 0..255 per channel.
  tw::Vec4 At(int x, int y) const;
  bool Near(int x, int y, tw::Vec4 expected, float tolerance = 6.f) const;
};

// Makes every library loaded so far stay until the process ends. The GL driver is loaded with each
// window and unloaded with it; what it allocated once for itself then looks leaked, in a library the
// leak checker can no longer name. Kept loaded, its memory stays reachable. A global test environment
// of the window tests does this once with a first window; fixtures may call it again after theirs.
void KeepLibrariesLoaded();

class GuiFixture : public SceneFixture {
 protected:
  static constexpr int kWidth = 240;
  static constexpr int kHeight = 320;

  void SetUp() override;
  void TearDown() override;

  // Steps one frame (drawing it) and reads the frame back through a PNG screenshot.
  Shot Frame();
  // A camera above the origin looking straight down, with +z towards the top of the screen.
  tw::GameObject* TopCamera(float height, tw::Color clear);

  std::unique_ptr<tw::Backend> backend;
};

// A unit cube: top face `top`, the other faces `sides`; wound clockwise seen from outside.
tw::MeshPtr TestCube(tw::Color top, tw::Color sides);
// An image whose upper half is `upper` and lower half `lower` (straight alpha).
std::shared_ptr<tw::Image32> TwoToneImage(int size, tw::Vec4 upper, tw::Vec4 lower);
