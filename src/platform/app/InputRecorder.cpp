/*
 * Holds one process-wide state in which recording and playback are separate halves that can run at
 * once. Around an engine step, BeforeStep swaps queued device input for a recorded frame, and
 * AfterStep reads back what the input layer then reports.
 */
#include "platform/app/InputRecorder.h"

#include <utility>

#include "platform/core/Engine.h"

namespace tw {

namespace {
// Without an engine the count is 0, so a recording begun then keeps the steps counted above 0.
unsigned long long FrameNow() {
  return Engine::HasCurrent() ? Engine::Current().time.frameCount : 0;
}

struct State {
  bool record = false;
  unsigned long long after = 0;  // frames up to this one are not recorded
  std::vector<RecordedFrame> recorded;
  std::function<void(std::vector<RecordedFrame>)> done;

  std::vector<RecordedFrame> playing;
  size_t next = 0;
  bool play = false;
  int stepsPerFrame = 1;
  std::function<void()> onTap;
  // The step being recorded, read back from the input layer after it ran.
  std::vector<PointerInput> takenPointers;
  std::vector<Key> takenKeys;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void InputRecorder::Begin() {
  State& s = S();
  s.record = true;
  // Begun at count 41, a step still at 41 is skipped and 42 is the first one kept.
  s.after = FrameNow();
  s.recorded.clear();
  s.done = nullptr;
}

// When nothing is being recorded, `done` is dropped uncalled; a second call before the step ends
// replaces the first.
void InputRecorder::FinishAfterFrame(std::function<void(std::vector<RecordedFrame>)> done) {
  State& s = S();
  if (!s.record) return;
  s.done = std::move(done);
}

void InputRecorder::Cancel() {
  State& s = S();
  s.record = false;
  s.recorded.clear();
  s.done = nullptr;
}

bool InputRecorder::Recording() {
  return S().record;
}

void InputRecorder::Play(std::vector<RecordedFrame> frames, int stepsPerFrame, std::function<void()> onTap) {
  State& s = S();
  s.playing = std::move(frames);
  s.next = 0;
  s.play = true;
  s.stepsPerFrame = stepsPerFrame < 1 ? 1 : stepsPerFrame;
  s.onTap = std::move(onTap);
}

void InputRecorder::StopPlaying() {
  State& s = S();
  // Only a running playback has overridden the focus, so an idle call leaves it alone.
  if (s.play) Screen::SetFocused(true);  // the device's focus comes back with its input
  s.play = false;
  s.playing.clear();
  s.next = 0;
  s.stepsPerFrame = 1;
  s.onTap = nullptr;
}

bool InputRecorder::Playing() {
  return S().play;
}
int InputRecorder::StepsPerFrame() {
  return S().play ? S().stepsPerFrame : 1;
}
size_t InputRecorder::Played() {
  return S().next;
}
size_t InputRecorder::Total() {
  return S().playing.size();
}

float InputRecorder::BeforeStep(float dt) {
  State& s = S();
  if (!s.play) return dt;
  // The end shows one call late: with 3 frames, the fourth call stops playback and leaves the
  // device's queue untouched for that step.
  if (s.next >= s.playing.size()) {
    StopPlaying();
    return dt;
  }
  // Emptied even when unused, so device keys are discarded; several presses in one step still make
  // one `onTap` call.
  Input::TakeQueued(s.takenPointers, s.takenKeys);
  bool pressed = false;
  for (const PointerInput& p : s.takenPointers) pressed = pressed || p.phase == PointerInput::Phase::Down;
  const RecordedFrame& f = s.playing[s.next++];
  for (const PointerInput& p : f.pointers) Input::PushPointer(p);
  for (Key k : f.keys) Input::PushKey(k);
  Screen::SetFocused(f.focused);
  // Copied first, because StopPlaying clears the list that `f` refers into.
  const float step = f.dt;
  // Last: the handler may end the playback.
  if (pressed && s.onTap) s.onTap();
  return step;
}

void InputRecorder::AfterStep(float dt) {
  State& s = S();
  if (!s.record) return;
  // Begun inside this frame (the scene was built at its end): its input went to what came before.
  if (FrameNow() > s.after) {
    RecordedFrame f;
    f.dt = dt;
    f.focused = Screen::Focused();
    f.pointers = Input::Pointers();
    f.keys = Input::KeysDown();
    s.recorded.push_back(std::move(f));
  }
  if (s.done) {
    // State is moved out and reset before the call, so a recording begun by the callback is not
    // wiped afterwards.
    auto done = std::move(s.done);
    std::vector<RecordedFrame> frames = std::move(s.recorded);
    s.record = false;
    s.recorded.clear();
    s.done = nullptr;
    done(std::move(frames));
  }
}

}  // namespace tw
