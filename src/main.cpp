#include "game/Game.h"
#include "platform/app/App.h"
#include "services/SceneNames.h"

int main(int argc, char** argv) {
  tw::AppOptions options;
  int exitCode = 0;
  if (!tw::App::ParseCommandLine(argc, argv, options, exitCode)) return exitCode;
  // The boot scene loads the profile and moves on to the home screen.
  return tw::App::Run(options, RegisterGame, scenes::kBoot);
}
