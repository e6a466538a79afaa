#pragma once
// Plays a script of timed input and checks against the running game, so that end-to-end checks
// and demos drive the real game through its real input path. One command a line:
//   wait SECONDS            game time
//   frames N
//   tap PATH | tap X Y      PATH is a scene path ("Canvas/ClassicMode/GameOver/CoutinueButton");
//                           X Y are screen pixels from the top-left corner. A world object
//                           ("Island/Plot3") is tapped where the camera sees its collider's centre
//   pinch X Y FROM TO [SECONDS]
//                           two fingers centred on X Y, FROM pixels apart, move to TO pixels apart
//                           over SECONDS (0.3), then lift
//   wheel NOTCHES           mouse wheel; positive away from the user
//   drag PATH|X Y DX DY [SECONDS] [hold]
//                           drags by (DX, DY) pixels (DY down) over SECONDS (0.3), then releases,
//                           or keeps the finger down with "hold" until the next "release"
//   release
//   type TEXT               key presses: escape, enter, backspace
//   key NAME
//   print PATH              prints the element's text
//   value NAME              prints a named value (profile, player, ranking, whirlpools, ...)
//   expect PATH TEXT        the element's text must equal TEXT, or the run fails
//   expect-value NAME TEXT
//   set NAME VALUE          changes a named setting (mode Classic|Single, ...)
//   until NAME TEXT         holds the script until the named value holds TEXT as whole words
//                           (checked once a frame; fails after a minute of real time),
//                           e.g. "until ads onScreen=1"
//   load SCENE
//   screenshot FILE         a no-op without a window
//   quit
// Lines starting with # are comments. Any whitespace separates words. A line that is not one of the
// above, or whose numbers are not plain finite numbers in range (seconds and frames up to a day,
// pixels within a million, wheel notches within a thousand), stops the script before it starts.
// A script from a pipe or standard input is read line by line as it arrives, so that a program at
// the other end can answer what it reads; there a wrong line fails the run when it arrives.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/device/Input.h"

namespace tw {

class ScriptPlayer : public EngineSystem {
 public:
  explicit ScriptPlayer(Engine& engine) : _engine(engine) {}
  ~ScriptPlayer() override;
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  static constexpr size_t kMaxScriptBytes = 1u << 20;  // 1 MiB
  static constexpr size_t kMaxLineBytes = 4096;        // a typed text or a long path fits many times over
  // A regular file is read whole; a pipe, or "-" for standard input, is read as it arrives.
  bool LoadFile(const std::string& path);
  bool LoadText(const std::string& text);
  // Whether the frame waits for a streamed script's next line when the script has nothing else to
  // do (headless runs: the game only moves as the other end asks), or goes on and looks again next
  // frame (a window, which must keep drawing).
  void SetStreamBlocks(bool block) { _streamBlocks = block; }
  // True in a frame in which a streamed script had run out of lines and none had arrived.
  bool WaitingForInput() const { return _waitingForInput; }

  void OnInput() override;
  int Order() const override { return -100; }

  bool Finished() const {
    return _next >= _commands.size() && !StreamOpen() && !_dragActive && !_holding && !_pinchActive &&
           !_untilActive;
  }
  // Frames the script asks for at `fps` (its waits, drags and frame counts, and a few a command, and
  // the frames a window spent waiting for a streamed line): a run that goes far past it is stuck
  // (game time paused, say) and should end. -1 when the script waits on real time ("until"), which
  // has a deadline of its own. A streamed script's budget grows as its lines arrive.
  long long BudgetFrames(double fps) const;

  // Strict number reading for outside input: the whole text is a finite number within [lo, hi].
  static bool ParseNumber(const std::string& s, double lo, double hi, double& out);
  static bool ParseWhole(const std::string& s, long long lo, long long hi, long long& out);
  bool QuitRequested() const { return _quit; }
  int Failures() const { return _failures; }

  // Hooks the app fills in: reading an element's text and taking a screenshot.
  static std::function<std::optional<std::string>(GameObject*)> textReader;
  static std::function<bool(const std::string& file)> screenshot;
  // Where printed lines go (stdout by default).
  std::function<void(const std::string&)> output;

 private:
  // Share of a timed gesture done, 0 to 1, on unscaled time; a gesture of no length is done at once.
  double Progress(double start, float seconds) const;
  struct Command {
    std::vector<std::string> args;
    std::string rest;  // the line after the command word, as written
    std::string text;  // the whole line
    int line = 0;
  };
  bool Parse(const std::string& text);
  // Adds the command on one line of the script (numbered `n`); false, with a log line, when the line
  // is wrong. Blank and comment lines add nothing.
  bool AddLine(std::string line, int n);
  // A streamed script: the next command taken from what has arrived, reading more (waiting for it
  // when _streamBlocks) when no whole line is there. False when none is there yet or the stream is
  // over.
  bool FetchStreamCommand();
  bool TakeStreamLine(std::string& line);
  void ReadStream();
  void CloseStream();
  bool StreamOpen() const { return _streamFd >= 0 || !_streamBuffer.empty(); }
  static std::string Check(const Command& c);
  static void AddBudget(const Command& c, double& seconds, long long& frames);
  void RunCommand(const Command& c);
  void Print(const std::string& s);
  void Fail(const Command& c, const std::string& why);
  bool PointOf(const std::vector<std::string>& args, size_t& i, Vec2& screen);
  void PushPointer(PointerInput::Phase phase, Vec2 screen);

  Engine& _engine;
  std::vector<Command> _commands;
  size_t _next = 0;
  double _waitUntil = -1.0;
  unsigned long long _waitFrame = 0;
  bool _quit = false;
  int _failures = 0;
  double _budgetSeconds = 0.0;
  long long _budgetFrames = 0;

  // The stream: its descriptor (-1 once it ended), whether it is ours to close, and what arrived but
  // is not yet a command: at most two lines' bound, so memory stays bounded however long it runs.
  static constexpr size_t kStreamBufferBytes = 2 * kMaxLineBytes + 2;
  int _streamFd = -1;
  [[maybe_unused]] bool _streamOwned = false;  // (a page has no streams to close)
  bool _streamBlocks = true;
  bool _waitingForInput = false;
  std::string _streamBuffer;
  int _streamLines = 0;

  // A drag in progress: moves once a frame from `_from` to `_to`.
  bool _dragActive = false;
  bool _holding = false;
  bool _holdAfter = false;
  Vec2 _from{0.f}, _to{0.f}, _last{0.f};
  double _dragStart = 0.0;
  float _dragSeconds = 0.3f;
  bool _tapUpPending = false;
  // A pinch in progress: fingers 1 and 2 either side of `_pinchCentre`.
  bool _pinchActive = false;
  Vec2 _pinchCentre{0.f};
  float _pinchFrom = 0.f, _pinchTo = 0.f, _pinchSeconds = 0.3f, _pinchLast = 0.f;
  double _pinchStart = 0.0;
  void PushPinch(PointerInput::Phase phase, float apart);
  Vec2 _tapAt{0.f};

  static constexpr int kUntilGiveUpSeconds = 60;
  bool _untilActive = false;
  std::string _untilName, _untilPart;
  size_t _untilCommand = 0;
  std::chrono::steady_clock::time_point _untilDeadline;
};

}  // namespace tw
