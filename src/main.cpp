#include "game/Game.h"
#include "platform/app/App.h"
#include "profile/LocalData.h"

int main(int argc, char** argv) {
  tw::AppOptions options;
  int exitCode = 0;
  if (!tw::App::ParseCommandLine(argc, argv, options, exitCode)) return exitCode;
  return tw::App::Run(
      options,
      [] {
        LocalData::GameInit();
        RegisterGame();
      },
      "Main");
}
