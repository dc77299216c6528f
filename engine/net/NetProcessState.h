#pragma once
// What the networking package keeps for the whole process beyond one session
// (the active session, the environment setup, the protocol tokens) is cleared
// here once a process's sessions are shut down, so the next start (the next
// test, benchmark or headless run in the same process) begins from nothing.
//
//   server.Shutdown();
//   client.Shutdown();
//   engine::net::ClearProcessNetworkState();

namespace engine::net {

class NetworkModule;

// No active session, no environment setup, no protocol tokens. Call after
// every session of the process has shut down.
void ClearProcessNetworkState();

// Shuts the module's session down, takes the module out of the running
// engine's frame loop (when one runs) and clears the process state.
void StopNetworkModule(NetworkModule& module);

}  // namespace engine::net
