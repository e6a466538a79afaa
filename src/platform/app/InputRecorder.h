#pragma once
// Frames of input as the run loop hands them to the engine: each frame's time step, whether the
// window had the focus, and the pointer and key events that reached the input layer (a person's or
// the autopilot's alike). Recording keeps them; playback puts them back in place of the device's,
// so a deterministic scene plays out again exactly.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/device/Input.h"

namespace tw {

struct RecordedFrame {
  float dt = 1.f / 60.f;  // the step the run loop passed to the engine
  bool focused = true;
  std::vector<PointerInput> pointers;
  std::vector<Key> keys;
};

class InputRecorder {
 public:
  // Records from the next frame the engine starts (a scene built inside a frame sees its first
  // input in the next one).
  static void Begin();
  // Ends the recording once the current frame has been recorded and hands the frames over.
  static void FinishAfterFrame(std::function<void(std::vector<RecordedFrame>)> done);
  static void Cancel();
  static bool Recording();

  // Plays frames back from the next frame on, `stepsPerFrame` engine steps to each frame drawn
  // (1 or more). While it plays the device's own pointers and keys never reach the engine: a press
  // of them calls `onTap` instead. After the last frame the playback ends and the device's input
  // flows again.
  static void Play(std::vector<RecordedFrame> frames, int stepsPerFrame, std::function<void()> onTap);
  static void StopPlaying();
  static bool Playing();
  static int StepsPerFrame();
  // Frames played so far and in all.
  static size_t Played();
  static size_t Total();

  // The run loop's side. Before a step: while playing, swaps the queued input for the recorded
  // frame's and returns its time step (else `dt`). After the step: records the frame.
  static float BeforeStep(float dt);
  static void AfterStep(float dt);
};

}  // namespace tw
