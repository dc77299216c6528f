#pragma once
// Who killed whom in an online match. The server, once initialised, decides
// every robot death: the killer is the humanoid robot that dealt the blow,
// or, for a robot that died lying down after a kick (a hazard, a fall), the
// robot that kicked it over; the killer's record counts the kill, kills in
// quick succession make a combo, and in last bot standing (once fighting has
// started) a killer holding the absorbing upgrade takes the victim's
// upgrades. Every client then hears of the kill in one MultiplayerKillEvent
// with both names as other players see them (an unnamed victim, an AI
// robot, reads "[" + its name + "]"), which each client passes on to the
// event bus ("MultiplayerKillEventReceived") for the feed, the list and
// spectating.

#include <map>
#include <string>

#include "core/NetGlobalEventListenerSingleton.h"
#include "net/schema/events/MultiplayerKillEvent.h"
#include "voxels/bodyparts/DamageSourceType.h"

class Character;

class MultiplayerKillsManager : public NetGlobalEventListenerSingleton<MultiplayerKillsManager> {
 public:
  // Longest gap in seconds between two kills by one player that still continues his combo.
  float MaxDoubleKillDelay = 3.0f;

  struct DoubleKillData {
    float LastKillTime = 0.0f;
    int ComboCount = 0;
  };

  // Server: deaths are decided from now on (once).
  void InitializeServer();
  // Server: one robot's death (the "CharacterKilled" listener). Returns the
  // combo count of the kill (0 without a counted killer).
  int onCharacterKilled(Character* deadCharacter);
  // Server: the victim's upgrades go to the killer when he holds the upgrade that absorbs them.
  static void transferUpgradesBetween(Character* deadCharacter, Character* killer);
  // The weapon a kill line shows: the damage source's name ("Sword",
  // "SpikeTrap"), after "kick >> " for a kicked victim.
  static std::string GetKillFeedWeaponDescription(DamageSourceType damageSourceType, bool wasKicked);
  // The combo state of a killer; none before his first kill.
  const DoubleKillData* GetDoubleKillData(const std::string& playFabID) const;

  // Every client: the kill goes on the event bus.
  void OnEvent(MultiplayerKillEvent& evnt) override;

 protected:
  void OnDestroy() override;

 private:
  bool _hasAddedEventListeners = false;
  std::map<std::string, DoubleKillData> _playfabIDToDouleKillData;
};
