#include "platform/app/InputRecorder.h"

#include <utility>

#include "platform/device/Log.h"

namespace tw {

namespace {
enum class RecordState { Off, Starting, On };

struct State {
  RecordState record = RecordState::Off;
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
  s.record = RecordState::Starting;
  s.recorded.clear();
  s.done = nullptr;
}

void InputRecorder::FinishAfterFrame(std::function<void(std::vector<RecordedFrame>)> done) {
  State& s = S();
  if (s.record == RecordState::Off) return;
  s.done = std::move(done);
}

void InputRecorder::Cancel() {
  State& s = S();
  s.record = RecordState::Off;
  s.recorded.clear();
  s.done = nullptr;
}

bool InputRecorder::Recording() {
  return S().record != RecordState::Off;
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
  Input::TakeQueued(s.takenPointers, s.takenKeys);
  bool pressed = false;
  for (const PointerInput& p : s.takenPointers) pressed = pressed || p.phase == PointerInput::Phase::Down;
  if (s.next >= s.playing.size()) {
    // Past the recording: the scene runs on untouched, the device still kept out.
    if (pressed && s.onTap) s.onTap();
    return dt;
  }
  const RecordedFrame& f = s.playing[s.next++];
  for (const PointerInput& p : f.pointers) Input::PushPointer(p);
  for (Key k : f.keys) Input::PushKey(k);
  Screen::SetFocused(f.focused);
  // Last: the handler may stop the playback.
  if (pressed && s.onTap) s.onTap();
  return f.dt;
}

void InputRecorder::AfterStep(float dt) {
  State& s = S();
  if (s.record == RecordState::Off) return;
  if (s.record == RecordState::Starting) {
    // The frame that built the scene: its input went to what came before.
    s.record = RecordState::On;
    if (!s.done) return;
  } else {
    RecordedFrame f;
    f.dt = dt;
    f.focused = Screen::Focused();
    f.pointers = Input::Pointers();
    f.keys = Input::KeysDown();
    s.recorded.push_back(std::move(f));
  }
  if (s.done) {
    auto done = std::move(s.done);
    std::vector<RecordedFrame> frames = std::move(s.recorded);
    s.record = RecordState::Off;
    s.recorded.clear();
    s.done = nullptr;
    done(std::move(frames));
  }
}

}  // namespace tw
