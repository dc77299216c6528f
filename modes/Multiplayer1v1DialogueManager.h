#pragma once
// The duel's commentary, on the server: the level's intro speech when the
// match starts, a line when a robot survives damage but loses its weapons
// or a leg, and a commentator line for every death of a player's robot,
// chosen from the clones left on both sides (first blood, the last clone,
// nobody with clones left, a comeback, the end of the match) and from how
// the robot died (a single strike, a one-legged killer, a head shot, a
// jetpack strike, a kick, a fire weapon and the kind of damage). The speech
// manager relays each line to the clients; a line the speech sheets lack
// plays nothing.

#include <map>
#include <string>

#include "core/Singleton.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace engine {
class Template;
}
class Character;

class Multiplayer1v1DialogueManager : public Singleton<Multiplayer1v1DialogueManager> {
 public:
  // The tuning of the scene object (data/templates/Multiplayer1v1DialogueManager.json).
  float DelayBeforeLevelIntro = 1.0f;
  float DelatBeforeKillCommentary = 0.5f;
  // Probabilities from 0 to 1 of the lines that are not always said.
  float ChanceToCommentOnFirstBlood = 0.5f;
  float ChanceToCommentOnLastClone = 0.5f;
  float ChanceToCommentNoClonesOpponentFull = 0.5f;
  // The draw the chances are compared with (0 to 1); tests fix it.
  float (*Draw)() = nullptr;

  static const engine::Template& MakeTemplate();

  // Server, on the duel's first progress beyond "not started": the level's
  // intro speech and the survival lines start; later calls do nothing.
  void OnMultiplayerMatchStartedServer();
  bool HasInitialized() const { return _hasInitialized; }
  // Server, once per death of a player's robot: the line for it, played
  // after DelatBeforeKillCommentary, queued behind a speaker who is talking.
  void CommentOnPlayerDeath(Character* killed);
  // The line CommentOnPlayerDeath plays for the death (its draws included);
  // empty when one of the two players' records is missing.
  std::string GetCommentForPlayerDeath(const Character* killed);

  // What the line of one death is chosen from.
  struct DeathFacts {
    DamageSourceType Source = DamageSourceType::None;
    // The killer as a humanoid robot, when there is one.
    bool HasKiller = false;
    int KillerAttackCount = 0;
    bool KillerHasLegDamage = false;
    bool KillerJetpackEngaged = false;
    // The killer holds the fire upgrade of the damage's weapon.
    bool KillerHasFireUpgrade = false;
    // The victim is a humanoid robot damaged on its head only / down from another's kick.
    bool VictimHeadOnlyDamaged = false;
    bool VictimDownFromKick = false;
    std::string VictimID;
    std::string OtherID;
    int VictimClones = 0;
    int OtherClones = 0;
    int StartClones = 0;
    bool Settled = false;
  };
  // The line for the death; remembers a player left without clones while
  // the other still has all of his.
  std::string ChooseLine(const DeathFacts& facts);

 protected:
  void OnDestroy() override;

 private:
  bool draw(float chance) const;
  void listen(bool on);
  void onSurvivedButLostAllWeapons();
  void onSurvivedButLostLeg();
  void onLevelSpawned() { _playerHasBeenClonelessWithOpponentFullOfClones.clear(); }

  bool _hasInitialized = false;
  bool _isListening = false;
  // Players who once had no clone left while the other still had all of his.
  std::map<std::string, bool> _playerHasBeenClonelessWithOpponentFullOfClones;
};
