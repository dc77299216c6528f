#pragma once
// What `--online=<kind>` does: once the game stands at the title screen it
// asks for an online game of that kind (RandomDuel, RandomBattleRoyale, ...)
// as the title's button would, and prints one line "online: <state>" for each
// state the matchmaking goes through ("PingingRegions" ... "Connected"), the
// measured regions, and the error text of a failed attempt.

#include <cstdio>
#include <optional>
#include <string>

#include "online/GameRequestType.h"
#include "online/MultiplayerMatchmakingManager.h"

namespace vornak::headless {

class OnlineRun {
 public:
  OnlineRun(std::FILE* out, GameRequestType kind) : _out(out), _kind(kind) {}
  // The kind named by `text`; nullopt for no kind of that name.
  static std::optional<GameRequestType> ParseKind(const std::string& text);

  void Poll();
  bool ended() const { return _ended; }
  bool connected() const { return _connected; }

 private:
  std::FILE* _out;
  GameRequestType _kind;
  bool _asked = false;
  bool _ended = false;
  bool _connected = false;
  bool _pingsShown = false;
  std::optional<MultiplayerConnectionState> _shown;
};

}  // namespace vornak::headless
