#pragma once
// The run loop: command line, the headless or windowed backend, the preference store in the
// per-user data directory, the script player, and frames until the run ends.
#include <cstdint>
#include <functional>
#include <string>

namespace tw {

struct AppOptions {
  bool headless = false;
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string dataDir;
  long frames = -1;  // stop after this many frames (headless default: until the script ends)
  std::string script;
  std::string scriptText;  // a script given as text, played when no --script is given
  std::string lang;
  std::string screenshot;
  float screenshotTime = 5.f;
  float fps = 60.f;  // headless frame rate
  int width = 720;
  int height = 1280;
  bool autopilot = false;
  // The autopilot's play: expert, or casual (a newcomer's).
  std::string autopilotStyle = "expert";
  std::string report;        // a JSON document per match is appended to this file
  std::string cues = "all";  // the match's helping cues that are on
  std::string ads;           // the simulated advert network's behaviour (see AdsSdkOptions)
  // How the match plays out: tuned (empty) or original.
  std::string rules;
  // A recorded match to play back; the game ends the run when it is done.
  std::string replay;
  // "YYYY-MM-DD" standing in for the device's date; empty: the clock's.
  std::string date;
};

class App {
 public:
  // Parses the command line; returns false (having printed help or an error) when the run should end
  // with `exitCode`.
  static bool ParseCommandLine(int argc, char** argv, AppOptions& options, int& exitCode);
  // The game's check of a --cues value, set before ParseCommandLine (the cues are the game's): empty
  // when the value is fine, else what is wrong, naming the choices.
  static void SetCuesCheck(std::function<std::string(const std::string&)> check);

  // Runs the app: `setup` registers the game's content once the engine exists, then `firstScene`
  // loads. Returns the process exit code.
  static int Run(const AppOptions& options, const std::function<void()>& setup,
                 const std::string& firstScene);

  // One frame of the run Run started: input, the engine's step, the frame on screen. False once the
  // run is over (window closed, frame count or script done, Quit). The desktop loop calls it until
  // then; the browser calls it from its animation callback.
  static bool Frame();

  static const AppOptions& Options();
  // Ends the run after the current frame.
  static void Quit();
};

}  // namespace tw
