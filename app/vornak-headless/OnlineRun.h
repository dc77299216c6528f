#pragma once
// What `--online=<kind>` does: once the game stands at the title screen it
// asks for an online game of that kind (RandomDuel, RandomBattleRoyale, ...)
// as the title's button would, and prints one line "online: <state>" for each
// state the matchmaking goes through ("PingingRegions" ... "Connected"), the
// measured regions, and the error text of a failed attempt. Given a script
// of the player's hands (`--input`), it goes on into the match once
// connected: the script plays on and each step of a duel is printed ("online:
// duel SelectingUpgrades" ... "online: duel MatchSettled", then its winner)
// until the duel is settled, the connection is lost or the script ends.

#include <cstdio>
#include <optional>
#include <string>

#include "modes/GameFlow1v1Manager.h"
#include "online/GameRequestType.h"
#include "online/MultiplayerMatchmakingManager.h"

namespace vornak::headless {

class OnlineRun {
 public:
  // `followMatch`: go on into the match once connected, as its script plays.
  OnlineRun(std::FILE* out, GameRequestType kind, bool followMatch = false)
      : _out(out), _kind(kind), _followMatch(followMatch) {}
  // The kind named by `text`; nullopt for no kind of that name.
  static std::optional<GameRequestType> ParseKind(const std::string& text);
  // The name a duel's step is printed under ("MatchSettled").
  static const char* DuelProgressName(MatchProgress1v1 progress);

  void Poll();
  // The script of the player's hands has played to its end: a match still on is left there.
  void ScriptEnded();
  bool ended() const { return _ended; }
  bool connected() const { return _connected; }
  // Connected and, when following the match, the duel seen settled.
  bool succeeded() const { return _connected && (!_followMatch || _settled); }

 private:
  std::FILE* _out;
  GameRequestType _kind;
  bool _asked = false;
  bool _ended = false;
  bool _connected = false;
  bool _followMatch;
  bool _settled = false;
  bool _pingsShown = false;
  std::optional<MultiplayerConnectionState> _shown;
  std::optional<MatchProgress1v1> _shownProgress;

  void followMatch();
};

}  // namespace vornak::headless
