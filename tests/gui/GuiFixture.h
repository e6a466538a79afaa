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
  // The colour alone, 0..255 per channel (-1 outside the shot).
  tw::Vec3 Rgb(int x, int y) const { return tw::Vec3(At(x, y)); }
};

// Whether a display is set; window tests skip without one.
bool HasDisplay();
// Opens a window of the given size with the render settings reset and attaches it to `engine`; null
// when no window opens.
std::unique_ptr<tw::Backend> OpenWindow(tw::Engine& engine, int width, int height);
// Saves a screenshot to `file`, making its folder first.
bool SaveScreenshot(tw::Backend& backend, const std::string& file);
// Saves a screenshot to `file` (making its folder), shows the frame, and reads the file back; an
// empty shot when the screenshot fails.
Shot TakeShot(tw::Backend& backend, const std::string& file);
// A kept screenshot's path: "<folder>/<what>-<language>.png", with "-<height>" before ".png" for a
// window not 1280 tall.
std::string ScreenFile(const std::string& folder, const std::string& what, const std::string& language,
                       int height);

// Every drawn text under `root` that is shown: its glyphs exist and its laid-out size fits its box.
void ExpectTextsFit(tw::GameObject& root, const std::string& language);
// Rectangles that sit side by side on the screen must not overlap.
void ExpectApart(tw::Engine& engine, const std::vector<std::string>& paths);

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

// A fixture for the game's own screens: a window Width() (720 unless overridden) wide and Height()
// tall (skipped without a display) attached to the scene, a fresh profile in a preference store of
// its own, and English again afterwards. A derived SetUp returns at once when this one skipped or
// failed.
class ScreenFixture : public SceneFixture {
 protected:
  virtual int Width() const { return 720; }
  virtual int Height() const = 0;
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<tw::Backend> backend;
};

// A unit cube: top face `top`, the other faces `sides`; wound clockwise seen from outside.
tw::MeshPtr TestCube(tw::Color top, tw::Color sides);
// An image whose upper half is `upper` and lower half `lower` (straight alpha).
std::shared_ptr<tw::Image32> TwoToneImage(int size, tw::Vec4 upper, tw::Vec4 lower);
