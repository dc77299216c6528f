#pragma once
// The two escaped humans of the third chapter, each rebuilt as a robot: one
// is the player's, the other fights beside it and copies the emotes of the
// robots around it. The manager spawns either human in their favourite
// colour with their stored upgrades and a name tag, respawns a missing one,
// says whether a robot is one of the two and destroys both at a level's
// clean-up. It also hangs the plain "Ally" tag over allies of other kinds
// (from level spawners and the summon-ally ability).
//
// The robots belong to the scene like every robot; the two references only
// point at them, and a destroyed robot reads as missing.
#include <map>
#include <string>

#include "core/PooledTemplate.h"
#include "core/Singleton.h"
#include "core/persistence/records/UpgradeType.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

class Character;
class EmoteDefinition;
class FirstPersonMover;
class HumanFactSet;
class OutsideArenaSpawnPoint;
struct EscapedHumanData;

class PlayerAllyManager : public Singleton<PlayerAllyManager> {
 public:
  // Name tags, each carrying a StoryAllyNameTag.
  PooledTemplate StoryAllyNameTagPool;
  // The wait of ScheduleRespawnOfAlly, in seconds.
  float TimeBeforeAllyRespawn = 5.0f;
  // Colour of the plain "Ally" tags.
  engine::Color LevelEditorAllyNameTagColor{0.35f, 1.0f, 0.45f, 1.0f};

  // Subscribes the emote mirroring, once.
  void Initialize();

  // Spawns one escaped human at the point, or at the level's initial point
  // for that human when none is given. The main player takes the player's
  // robot; the other is an ally (no player input, no camera). Null when the
  // level has no point for the human (an error is logged) or this peer may
  // not spawn players.
  FirstPersonMover* SpawnPreviousHuman(bool isFirstHuman, bool isMainPlayer, OutsideArenaSpawnPoint* spawnPoint);
  // Respawns the one missing human at the point and builds it there; with
  // both or neither missing nothing happens.
  void RespawnAllyAt(OutsideArenaSpawnPoint* outsideArenaSpawnPoint);
  // The missing human comes back TimeBeforeAllyRespawn seconds from now.
  void ScheduleRespawnOfAlly();

  bool IsFirstEscapedHuman(const Character* character) const;
  bool IsSecondHumanAlive() const;
  // One of the two humans, but not the main player. False without a manager.
  static bool IsStoryModeAlly(const Character* character);
  // The first human's full name for the first human's robot, else the
  // second human's.
  std::string GetHumanFullName(const FirstPersonMover* playerCharacter) const;
  // The robot's upgrades become a copy of its human's stored ones, so what
  // happens to the robot never writes into the stored progress.
  void RefreshPlayerUpgrades(FirstPersonMover* humanCharacter);
  // The second human's mind has moved into this robot.
  void SetSecondHumanAndCreateNametag(FirstPersonMover* firstPersonMover);
  // Destroys both humans' robots, except in modes that keep detached robots.
  void DestroyAllPlayerAllies();
  // The plain "Ally" tag over the robot; none while a cutscene runs. Without
  // a manager the robot is only marked as tagged.
  static void CreateLevelEditorAllyNameTag(Character* playerCharacter);

  FirstPersonMover* GetFirstHuman() const { return _firstHuman.get(); }
  FirstPersonMover* GetSecondHuman() const { return _secondHuman.get(); }
  float GetTimeToRespawnAlly() const { return _timeToRespawnAlly; }

 protected:
  // A manager given no tag pool takes the game's own name tags.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void createStoryAllyNameTag(Character* playerCharacter, const HumanFactSet& humanFacts);
  void onCharacterPlayedEmote(FirstPersonMover* character);
  engine::Routine mirrorEmoteLater(std::string emoteID);
  static EscapedHumanData* escapedHumanData(bool isFirstHuman);
  static bool isMissingOrDead(const FirstPersonMover* human);

  float _timeToRespawnAlly = -1.0f;
  engine::Ref<FirstPersonMover> _firstHuman;
  engine::Ref<FirstPersonMover> _secondHuman;
  bool _hasAddedEventListeners = false;
  // The copies the two humans' robots read their upgrades from.
  std::map<UpgradeType, int> _firstHumanUpgrades;
  std::map<UpgradeType, int> _secondHumanUpgrades;
};
