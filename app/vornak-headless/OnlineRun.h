#pragma once
// What `--online=<kind>` does: once the game stands at the title screen it
// asks for an online game of that kind (RandomDuel, RandomBattleRoyale, ...)
// as the title's button would, and prints one line "online: <state>" for each
// state the matchmaking goes through ("PingingRegions" ... "Connected"), the
// measured regions, and the error text of a failed attempt. A kind that
// creates a private match prints its invite code ("online: invite code
// <code>"); one that joins a private match takes the code from
// `--invite-code`. Given a script of the player's hands (`--input`), it goes
// on into the match once connected, as the script plays, and tells what the
// match does until it is over, the connection is lost or the script ends:
// every line the commentators start ("online: commentary <sequence>") and
//   - a duel: each step ("online: duel SelectingUpgrades" ... "online: duel
//     MatchSettled"), then its winner and "online: settled <winner>, rematch
//     <asked>/2";
//   - co-op: the host's settings as the server took them, the waiting room,
//     each round's start, each level won and the team's loss;
//   - last bot standing: the start countdown's seconds, each stage, every
//     robot a transport bot grabs and lets down, each upgrade drop's statuses
//     and who claims it, the final zone, each player's placement and the
//     winner.

#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "modes/GameFlow1v1Manager.h"
#include "online/GameRequestType.h"
#include "online/MultiplayerMatchmakingManager.h"

namespace engine {
class GameObject;
}

namespace vornak::headless {

class OnlineRun {
 public:
  // `followMatch`: go on into the match once connected, as its script plays.
  OnlineRun(std::FILE* out, GameRequestType kind, bool followMatch = false)
      : _out(out), _kind(kind), _followMatch(followMatch) {}
  ~OnlineRun();
  OnlineRun(const OnlineRun&) = delete;
  OnlineRun& operator=(const OnlineRun&) = delete;
  // The kind named by `text`; nullopt for no kind of that name.
  static std::optional<GameRequestType> ParseKind(const std::string& text);
  // The name a duel's step is printed under ("MatchSettled").
  static const char* DuelProgressName(MatchProgress1v1 progress);

  void Poll();
  // The script of the player's hands has played to its end: a match still on is left there.
  void ScriptEnded();
  bool ended() const { return _ended; }
  bool connected() const { return _connected; }
  // Connected and, when following the match, the match seen over (a duel settled, a co-op team's loss, a last
  // bot standing settled).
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
  bool _inviteCodeShown = false;
  bool _listensToSpeech = false;
  bool _hasSentCoopSettings = false;
  std::optional<MultiplayerConnectionState> _shown;

  // What has been told of the match, to tell only its changes.
  std::optional<MatchProgress1v1> _shownProgress;
  std::map<std::string, int> _told;
  std::map<const void*, int> _shownDrops;
  std::map<const void*, std::string> _shownCarried;

  void followMatch();
  void followDuel();
  void followCoop();
  void followBattleRoyale();
  void tellPlacements();
  // Prints "online: <what>" when `key`'s value differs from the one told last; true when it did.
  bool tellChange(const std::string& key, int value, const std::string& what);
  void onSpeechSequenceStarted(engine::GameObject* sender);
};

}  // namespace vornak::headless
