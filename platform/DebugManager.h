#pragma once
// The developers' scene singleton: switches other parts of the game read
// (set in the editor; with no DebugManager in the scene every switch reads as
// off), the cheat actions behind the debug menu, the keypad tournament
// commands of custom last-bot-standing matches, and a dedicated server's
// debug lines mirrored to every client once an admin turned them on.

#include <string>

#include "core/Singleton.h"
#include "core/persistence/records/EnemyType.h"
#include "core/persistence/records/UpgradeType.h"

class DebugManager : public Singleton<DebugManager> {
 public:
  // Robots turn instantly to their aim instead of smoothing the rotation.
  bool DisableRotationSmoothing = false;
  // Body parts paint their joint voxels when they start: the parent side of
  // each child joint red, their own side of the parent joint green.
  bool ShowBodyPartSeams = false;
  // The game's interface stays hidden (touch controls, the energy bar).
  bool HideUI = false;

  // Every living enemy robot that is active in the scene dies, with no killer.
  void KillAllEnemies();
  void KillPlayer();
  // The living enemy closest to the player dies by the player's hand.
  void KillClosestEnemy();
  void MakePlayInvulnerable();
  // The first living character not on the player's team joins it.
  void MakeOneEnemyBeOnPlayerTeam();
  void CreateClone();
  // One more skill point spent at once on the first upgrade of that type and
  // level, shown for the purchase even where it is hidden; nothing is bought
  // when no upgrade matches.
  void debugAddUpgrade(UpgradeType upgradeType, int level);
  // Every object of the scene leaves its sections and its move group, in the
  // scene and in its placed object's saved values; logs the counts.
  void removeAllSectionsAndMoveGroups();

  // Server: while server logging is on, the line goes to every client's log
  // (unreliable); otherwise nothing.
  void TryLogServerDebugMessage(const std::string& message) const;
  // At most one line per rounded second of game time.
  void TryLogServerDebugMessageThrottled(const std::string& message);
  // Turns server logging on and says so to the clients.
  void EnableServerLogging();
  bool IsServerLoggingEnabled() const { return _isServerLoggingEnabled; }
  // Dedicated server: an enemy 5 units in front of that player, looking at
  // him, its AI started a second later.
  void SpawnEnemyFromAdminCommand(EnemyType enemyType, const std::string& requestedByPlayfabID);

  static bool IsShowBodyPartSeamsOn() {
    const DebugManager* debug = Instance();
    return debug != nullptr && debug->ShowBodyPartSeams;
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool _isServerLoggingEnabled = false;
  int _lastThrottledServerDebugMessageSeconds = 0;
};
