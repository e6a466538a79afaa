#include <iostream>

#include "game/Game.h"
#include "match/MatchCues.h"
#include "match/Replay.h"
#include "platform/app/App.h"
#include "services/SceneNames.h"

int main(int argc, char** argv) {
  tw::AppOptions options;
  int exitCode = 0;
  tw::App::SetCuesCheck([](const std::string& list) -> std::string {
    MatchCues cues;
    std::string unknown;
    if (MatchCues::Parse(list, cues, &unknown)) return "";
    return "unknown cue '" + unknown + "'; the choices: all, none, or a list of " + MatchCues::Names() +
           " (each may start with '-')";
  });
  if (!tw::App::ParseCommandLine(argc, argv, options, exitCode)) return exitCode;
  if (!options.replay.empty()) {
    // The recording says how its match was played: the autopilot's touches are in it.
    ReplayFile file;
    std::string why;
    if (Replay::Read(options.replay, file, &why) != Replay::Load::Ok) {
      std::cerr << "--replay: " << options.replay << " cannot be played: " << why << std::endl;
      return 2;
    }
    options.seed = file.seed;
    options.seedGiven = file.seedKnown;
    options.autopilot = false;
    // Touches land where they did only on a screen of the same size.
    options.width = file.width;
    options.height = file.height;
    return tw::App::Run(
        options,
        [file] {
          RegisterGame();
          Replay::StartFromHome(file);
        },
        scenes::kBoot);
  }
  // Headless with neither a script nor a frame count: one Classic match, started from the home
  // screen as a player would, with its 130 s of game time.
  if (options.headless && options.script.empty() && options.frames < 0)
    options.scriptText = "wait 4\ntap Canvas/ClassicMode\nwait 126\nquit\n";
  // The boot scene loads the profile and moves on to the home screen.
  return tw::App::Run(options, RegisterGame, scenes::kBoot);
}
