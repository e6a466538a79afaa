#include "game/Game.h"
#include "match/MatchCues.h"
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
  // Headless with neither a script nor a frame count: one Classic match, started from the home
  // screen as a player would, with its 130 s of game time.
  if (options.headless && options.script.empty() && options.frames < 0)
    options.scriptText = "wait 4\ntap Canvas/ClassicMode\nwait 126\nquit\n";
  // The boot scene loads the profile and moves on to the home screen.
  return tw::App::Run(options, RegisterGame, scenes::kBoot);
}
