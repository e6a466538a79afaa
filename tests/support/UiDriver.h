#pragma once
// Drives the interface the way a finger and a keyboard would: pushes input events and steps the
// engine one frame per event, so that every press, move and release goes through the input step.
#include <string>

#include "platform/core/Engine.h"
#include "platform/device/Input.h"

namespace tw {

inline constexpr float kUiDriverFrame = 1.f / 60.f;

// The centre of an object's world rectangle in screen pixels.
Vec2 ScreenCentre(const GameObject& go);

// Taps the centre of the object at a scene path ("Canvas/Menu/PlayButton"); false (and a log line)
// when there is no such object.
bool TapPath(Engine& engine, const std::string& path, int pointerId = 0);
void TapScreen(Engine& engine, Vec2 screen, int pointerId = 0);
// Presses at `from`, moves in `steps` equal moves (a frame each) to `to`, and releases there
// when asked.
void DragScreen(Engine& engine, Vec2 from, Vec2 to, int steps, bool release = true, int pointerId = 0);
bool DragPath(Engine& engine, const std::string& path, Vec2 delta, int steps, bool release = true,
              int pointerId = 0);
void TypeText(Engine& engine, const std::string& utf8);
void PressKey(Engine& engine, Key key);

// Building blocks for interface tests: a root canvas, and a rectangle under a parent.
GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0);
GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 anchoredPosition, Vec2 size,
                     Vec2 anchorMin = {0.5f, 0.5f}, Vec2 anchorMax = {0.5f, 0.5f});

// Single events, queued for the next frame without stepping (to combine fingers in one frame).
void PushPointer(PointerInput::Phase phase, Vec2 screen, int pointerId = 0);

}  // namespace tw
