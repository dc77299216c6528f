#pragma once
// Which game backend a run talks to, from its command line: `--backend=<url>`
// (or "offline"), and `--games-account=<name>`, the games-service account the
// player is signed in as on this machine. Without an address the window game
// runs the stand-in backend itself on a loopback port (its store in the data
// folder), starting match servers from the vornak-server program built or
// installed beside it, and the headless game stays offline.

#include <string>
#include <vector>

#include "app/common/ProgramOptions.h"

namespace vornak::app {

std::vector<ProgramOptions::Option> BackendOptions();

// Points the backend client (and the signed-in games service) where the
// options say; `runStandIn`: start the stand-in when no address is given.
// False with the reason when the stand-in cannot start.
bool ConfigureBackend(const ProgramOptions& options, bool runStandIn, std::string& error);
// Stops a stand-in started here (before exit).
void StopBackend();
// The match server program for a game program at `program`: vornak-server in
// the same folder (installed) or in the build folder's app/vornak-server/;
// "" when neither can be run.
std::string MatchServerProgramBeside(const std::string& program);

}  // namespace vornak::app
