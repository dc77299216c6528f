#pragma once
// Which part this peer plays in the game's network session, in the words the
// combat rules use. A single-player game runs a local server; with no session
// at all (tools, some tests) the peer counts as a single-player game too.
#include "engine/net/NetSession.h"

struct NetworkRole {
  // A session with other peers: a server or a client, not single player.
  static bool IsNetworkedGame() { return engine::net::Network::IsRunning() && !engine::net::Network::IsSinglePlayer(); }
  static bool IsSinglePlayerGame() { return !IsNetworkedGame(); }
  static bool IsNetworkedServer() {
    return engine::net::Network::IsServer() && !engine::net::Network::IsSinglePlayer();
  }
  static bool IsNetworkedClient() { return engine::net::Network::IsClient(); }
};
