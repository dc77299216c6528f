#pragma once
// The twenty kinds of gameplay achievement. Each listens, while its
// achievement is monitored, to the bus events named beside it and completes
// the achievement (or, for the weapon kills, counts it up) when the player
// has earned it; three also complete at start-up from older records.

#include <set>
#include <string>
#include <vector>

#include "core/persistence/records/DifficultyTier.h"
#include "core/persistence/records/EnemyCategory.h"
#include "core/persistence/records/EnemyType.h"
#include "core/persistence/records/MetagameData.h"
#include "core/persistence/records/SettingsData.h"
#include "core/persistence/records/UpgradeType.h"
#include "engine/math/Vector3.h"
#include "platform/GameplayAchievement.h"
#include "platform/SimpleAchievementEvent.h"
#include "voxels/bodyparts/DamageSourceType.h"

class Character;
class FirstPersonMover;
class UpgradeDescription;

// "LevelSpawned", "CharacterKilled", "LevelDefeated": a single-player level
// won without the player's team killing anyone.
class BeatLevelWithoutKillingAnyone : public GameplayAchievement {
 public:
  void Initialize() override;
  void addEventListeners() override;
  void removeEventListeners() override;
  void OnLevelSpawned() { _hasPlayerKilledAnyoneThisLevel = false; }
  void OnCharacterKilled(Character* killed);
  void OnLevelDefeated();
  void CheckAfterVictory();
  bool _hasPlayerKilledAnyoneThisLevel = false;
};

// "CurrentMetagameProgressChanged": a story stretch played at one difficulty.
class BeatStoryChaperOnDifficultyAchievement : public GameplayAchievement {
 public:
  DifficultyLevel TargetDifficulty = DifficultyLevel::Normal;
  MetagameProgress TriggerForMetagameProgress = MetagameProgress::P0_None;
  std::string LevelIDForLastMeasurement;
  void addEventListeners() override;
  void removeEventListeners() override;
  void OnProgressChanged();
  bool IsNewlyReached() const;
};

// "ChallengeCompleted".
class CompleteChallengeAchievement : public GameplayAchievement {
 public:
  std::string ChallengeID;
  void addEventListeners() override;
  void removeEventListeners() override;
  void TryMigrateOldAchievementToComplete() override;
  std::string GetRewardText() const override;
  void OnChallengeCompleted();
};

// "PlayerKilledWithNoClones": an endless run that ends after exactly that many won levels.
class DieInEndlessModeAchievement : public GameplayAchievement {
 public:
  int MatchesNumLevelsWon = 0;
  void addEventListeners() override;
  void removeEventListeners() override;
  void OnPlayerKilledWithNoClones();
};

// "CharacterPlayedEmote": an emote answering another player's within a time and a distance.
class EmoteResponseAchievement : public GameplayAchievement {
 public:
  std::vector<std::string> ValidEmoteIDs;
  float MaxDistance = 0.0f;
  float MaxTime = 0.0f;
  void addEventListeners() override;
  void removeEventListeners() override;
  void OnCharacterPlayedEmote(FirstPersonMover* robot);
  bool _lastEmoteWasOtherPlayer = false;
  bool _lastEmoteWasLocalPlayer = false;
  engine::Vector3 _lastEmotePosition;
  float _lastEmoteTime = 0.0f;
  bool _hasAnyoneEverEmoted = false;
};

// "WarCubeActivated" in story mode.
class FoundWarCubesAchievement : public GameplayAchievement {
 public:
  void addEventListeners() override;
  void removeEventListeners() override;
  void OnWarCubeActivated();
};

// "UpgradeCompleted", "GameRestarted", "MultiplayerUpgradesAwaitingServerConfirmationChanged".
class GetEveryUpgradeAchievement : public GameplayAchievement {
 public:
  void addEventListeners() override;
  void removeEventListeners() override;
  void OnUpgradeCompleted(UpgradeDescription* upgrade);
  void Check();
};

// "MultiplayerUpgradesAwaitingServerConfirmationChanged", "MultiplayerUpgradesUpdated" in co-op.
class GetRepeatableUpgradeAchievement : public GameplayAchievement {
 public:
  ::UpgradeType TargetUpgrade = ::UpgradeType::None;
  int TargetLevel = 1;
  void addEventListeners() override;
  void removeEventListeners() override;
  void Check();
};

// "PlayerAttackedGarbage", "CharacterKilled": distinct strikes on severed
// pieces by attacks that killed no robot, within a window each strike extends.
class HitGarbageOnGroundAchievement : public GameplayAchievement {
 public:
  int NumAttackIDsToTrigger = 1;
  float WaitBeforeResettingAttackIDs = 1.0f;
  void Initialize() override;
  void addEventListeners() override;
  void removeEventListeners() override;
  void OnPlayerAttackedGarbage(int attackID);
  void OnCharacterKilled(Character* killed);
  std::set<int> _attackIDsSeenRecenty;
  std::set<int> _attackIDsThatKilledEnemies;
  float _timeToForgetAttackIDs = -1.0f;
};

// "CharacterKilled": the main player kills the last living garbage robot.
class KillAllGarbageBotsAchievement : public GameplayAchievement {
 public:
  void addEventListeners() override;
  void removeEventListeners() override;
  void OnCharacterKilled(Character* killed);
};

// "CloneDestroyedByPlayer".
class KillCloneAchievement : public GameplayAchievement {
 public:
  void addEventListeners() override;
  void removeEventListeners() override;
  void OnCloneDestroyedByPlayer() { CompleteThisAchievement(false); }
};

// "CharacterKilled": each kill by the main player with one of the damage types counts one.
class KillEnemiesWithWeaponAchievement : public GameplayAchievement {
 public:
  std::vector<DamageSourceType> DamageTypes;
  EnemyCategory OnlyEnemyCategory = EnemyCategory::None;
  bool RequireJetpacking = false;
  void addEventListeners() override;
  void removeEventListeners() override;
  void OnCharacterKilled(Character* killed);
};

// "CharacterKilled": a kill while the main player and the victim are both clear of the ground.
class KillEnemyInMidAirAchievement : public GameplayAchievement {
 public:
  float DistanceAboveGround = 1.0f;
  std::vector<DamageSourceType> DamageTypes;
  void addEventListeners() override;
  void removeEventListeners() override;
  void OnCharacterKilled(Character* killed);
};

// "ConsciousnessTransferComplete": the player's mind moved into a robot of that type.
class MindTransferIntoEnemyAchievement : public GameplayAchievement {
 public:
  EnemyType TargetType = EnemyType::None;
  void addEventListeners() override;
  void removeEventListeners() override;
  void OnConsciousnessTransferComplete();
};

// "CharacterKilled": that many robots killed by one attack of the main player.
class OneAttackManyDeathsAchievement : public GameplayAchievement {
 public:
  int NumDeaths = 2;
  void Initialize() override;
  void addEventListeners() override;
  void removeEventListeners() override;
  void OnCharacterKilled(Character* killed);
  int _lastPlayerAttackID = -1;
  int _robotsKilledByLastAttackID = 0;
};

// "EndlessDifficultyShiftPresented": the endless tier presented is exactly the target.
class ReachEndlessModeTierAchievement : public GameplayAchievement {
 public:
  DifficultyTier TargetTier = DifficultyTier::None;
  bool IsCoopAchievement = false;
  void addEventListeners() override;
  void removeEventListeners() override;
  void TryMigrateOldAchievementToComplete() override;
  void OnDifficultyShiftPresented();
};

// "LocalPlayerEliminatedFromBattleRoyaleMatch" with one player left.
class SecondPlaceInLastBotStandingAchievement : public GameplayAchievement {
 public:
  void addEventListeners() override;
  void removeEventListeners() override;
  void OnEliminated();
};

// "SimpleAchivementEvent" with the target value.
class SimpleEventAchievement : public GameplayAchievement {
 public:
  SimpleAchievementEvent TargetEvent = SimpleAchievementEvent::None;
  void addEventListeners() override;
  void removeEventListeners() override;
  void OnSimpleEvent(SimpleAchievementEvent value);
};

// "LocalPlayerWonBattleRotyaleMatch" outside custom matches.
class WinLastBotStandingGame : public GameplayAchievement {
 public:
  void addEventListeners() override;
  void removeEventListeners() override;
  void TryMigrateOldAchievementToComplete() override;
  void OnWon();
};

// "LevelSpawned", "LevelDefeated", "CharacterKilled": levels won in a row
// that started and ended with a damaged leg.
class WinLevelWithOneLegAchievement : public GameplayAchievement {
 public:
  int NumLevels = 1;
  void Initialize() override;
  void addEventListeners() override;
  void removeEventListeners() override;
  void OnLevelSpawned();
  void OnLevelDefeated();
  void OnCharacterKilled(Character* killed);
  bool _playerStartedLevelWithOneLeg = false;
  int _levelsDefeated = 0;
};
