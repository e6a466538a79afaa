/*
 * Checks how queued pointer and wheel events turn into the state a frame can read. Input is
 * static, so each test clears it first, then pushes events and calls BeginFrame before it reads
 * touches or wheel. Several events pushed before one BeginFrame count together, and a finished
 * touch stays readable for one frame before it is dropped.
 */
#include <gtest/gtest.h>

#include "platform/device/Input.h"

using tw::Input;
using tw::PointerInput;
using tw::Touch;

namespace {

void Push(PointerInput::Phase phase, int id, tw::Vec2 at) {
  Input::PushPointer({phase, id, at});
}

TEST(InputTouches, FollowPointersThroughTheirPhasesFrameByFrame) {
  Input::Clear();
  Push(PointerInput::Phase::Down, 1, {10.f, 10.f});
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Began);

  Push(PointerInput::Phase::Move, 1, {15.f, 10.f});
  Push(PointerInput::Phase::Move, 1, {25.f, 12.f});
  Push(PointerInput::Phase::Down, 2, {100.f, 10.f});
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Moved);
  // Both moves fall in one frame and add up: from (10, 10) to (25, 12) gives (15, 2).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, tw::Vec2(15.f, 2.f));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).phase, Touch::Phase::Began);

  Push(PointerInput::Phase::Up, 1, {25.f, 12.f});
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, Touch::Phase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, tw::Vec2(0.f));

  Push(PointerInput::Phase::Cancel, 2, {100.f, 10.f});
  Input::BeginFrame();
  // Finger 1 ended a frame ago and is gone, so finger 2 now sits at index 0.
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Canceled);
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Ended);  // out of range: a harmless ended touch
  Input::Clear();
}

TEST(InputTouches, TheWheelCountsForOneFrame) {
  Input::Clear();
  Input::PushWheel(1.f);
  Input::PushWheel(0.5f);
  Input::BeginFrame();
  EXPECT_EQ(Input::WheelDelta(), 1.5f);
  Input::BeginFrame();
  EXPECT_EQ(Input::WheelDelta(), 0.f);
}

}  // namespace
