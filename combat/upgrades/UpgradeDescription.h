#pragma once
// One level of one upgrade in the catalogue: what it costs, what it needs
// first, where it is offered, where its icon sits in the radial menu, and (in
// the subclasses) the parameters that the robot, its weapons and its abilities
// read while the upgrade is owned. The catalogue's entries are components
// under the upgrade manager, made from data/upgrades/UpgradeDescriptions.json.

#include <memory>
#include <string>

#include "combat/upgrades/BlockReaction.h"
#include "core/persistence/records/MetagameData.h"
#include "core/persistence/records/UpgradeType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "voxels/bodyparts/FireType.h"

namespace engine {
class Sprite;
}
class FirstPersonMover;
struct FireSpreadDefinition;

class UpgradeDescription : public engine::Behaviour {
 public:
  ::UpgradeType UpgradeType = ::UpgradeType::None;
  int Level = 1;
  // Owned first; Requirement is also the icon's parent in the radial menu,
  // Requirement2 only draws an extra line.
  engine::Ref<UpgradeDescription> Requirement;
  engine::Ref<UpgradeDescription> Requirement2;
  // A challenge to complete first (empty: none).
  std::string RequiredChallengeID;
  // Story progress to reach first (P0_None: none).
  MetagameProgress RequiredMetagameProgress = MetagameProgress::P0_None;
  // Localisation key of the tooltip text while story progress locks it.
  std::string ProgressLockedMessage;
  std::shared_ptr<engine::Sprite> Icon;
  // Localisation keys.
  std::string UpgradeName;
  std::string Description;
  bool IsUpgradeVisible = true;
  bool HideInStoryMode = false;
  bool IsAvailableInDuels = false;
  bool IsAvailableInBattleRoyale = false;
  bool IsAvailableInCoop = false;
  bool IsAvailableOutsideArena = true;
  // Whether a kill with KillsAbsorbsUpgrades passes it on.
  bool CanBeTransferredInMultiplayer = true;
  // Order among siblings in the menu, higher first.
  float SortOrder = 0.0f;
  // Icon placement: degrees and menu units; the radius offset applies while
  // ApplyRadiusOffsetIfVisible is currently visible, or always without one.
  float AngleOffset = 0.0f;
  float RadiusOffset = 0.0f;
  engine::Ref<UpgradeDescription> ApplyRadiusOffsetIfVisible;
  // Bought again and again, each purchase one level more; MaxRepetitions of
  // 0 or less means no limit (MaxRepetitionsTwitch in the streaming mode
  // when above 0).
  bool IsRepeatable = false;
  int MaxRepetitions = 0;
  int MaxRepetitionsTwitch = 0;
  bool IsConsumable = false;
  // An unlimited repeatable upgrade may be toggled into a challenge's start upgrades.
  bool ConsumableSelectableForChallenge = false;
  int SkillPointCostDefault = 1;
  int SkillPointCostMultiplayer = 1;
  int SkillPointCostBattleRoyale = -1;
  // After a purchase the icon stays drawn as owned until the menu is rebuilt.
  bool MarkIconCompletedUntilnextUIRefresh = false;

  // Runs on the buying machine right after a single-player purchase.
  virtual void OnUpgradeCredited() {}
  // Runs on the server after it credited the upgrade to that player.
  virtual void OnUpgradeCreditedToServerInMultiplayer(const std::string& /*playFabID*/) {}
  // Whether the upgrade is offered in the current mode and situation.
  virtual bool IsUpgradeCurrentlyVisible() const;
  virtual bool IsCompatibleWithCharacter(FirstPersonMover* /*character*/) const { return true; }
  virtual bool IsUpgradeDisabledByLevel() const { return false; }

  // The price in the running mode: the battle-royale price when above 0 in
  // last-bot-standing, the multiplayer price in duels and last-bot-standing,
  // else the default price.
  int GetSkillPointCost() const;
  // MaxRepetitionsTwitch in the streaming mode when above 0, else
  // MaxRepetitions; 0 or less means unlimited.
  int GetMaxRepetitions() const;
  float GetAngleOffset() const { return AngleOffset; }
  // Descending SortOrder: negative when a's is greater, positive when smaller.
  static int CompareSortOrder(const UpgradeDescription* a, const UpgradeDescription* b);

  // The player's robot (may be none) that visibility asks about.
  static FirstPersonMover* GetPlayerRobot();
};

// A plain upgrade: only ownership and level matter (KickUnlock, BowUnlock, ...).
class PlainUpgrade : public UpgradeDescription {};

class SingleValueUpgrade : public UpgradeDescription {
 public:
  int Value = 0;
};

class SingleValueFloatUpgrade : public UpgradeDescription {
 public:
  float Value = 0.0f;
};

class AimTimeUpgrade : public UpgradeDescription {
 public:
  float NewTimeScale = 0.0f;
  float EnergyDrainPerSecond = 0.0f;
};

// Puts armour pieces on the robot.
class ArmorUpgrade : public UpgradeDescription {
 public:
  void OnUpgradeCredited() override;
  void OnUpgradeCreditedToServerInMultiplayer(const std::string& playFabID) override;
  // False without an armour manager; else true unless the robot already wears full armour.
  bool IsCompatibleWithCharacter(FirstPersonMover* character) const override;
};

class BlockProjectilesUpgrade : public UpgradeDescription {
 public:
  // Degrees of yaw from the robot's facing within which a projectile is deflected.
  float CoveredAngleFromCenter = 0.0f;
  bool DeflectAtNearestTarget = false;
};

class BlockSwordsUpgrade : public UpgradeDescription {
 public:
  float BlockAreaScale = 1.0f;
};

class ClawsUpgrade : public UpgradeDescription {};

// One more clone (consumable).
class CloneUpgrade : public UpgradeDescription {
 public:
  void OnUpgradeCredited() override;
  // Hidden in the story-cutscene form of the menu and when the mind passes to the killer.
  bool IsUpgradeCurrentlyVisible() const override;
  // In adventure levels: when there is no spawn point for the next clone.
  bool IsUpgradeDisabledByLevel() const override;
};

// One more shared clone for the co-op team (the server adds it).
class CoopCloneUpgrade : public UpgradeDescription {
 public:
  void OnUpgradeCreditedToServerInMultiplayer(const std::string& playFabID) override;
};

class DashUpgrade : public UpgradeDescription {
 public:
  float DashDistance = 0.0f;
  float DashSpeed = 0.0f;
  float EnergyCost = 0.0f;
  float CooldownTime = 0.0f;
};

// A dash that jumps: an upward velocity and the spin-kick legs animation.
class JumpDashUpgrade : public DashUpgrade {
 public:
  float VerticalVelocity = 0.0f;
};

class EMPUpgrade : public UpgradeDescription {
 public:
  float StunDuration = 0.0f;
};

class FireResistanceUpgrade : public UpgradeDescription {
 public:
  float SpreadMultiplier = 1.0f;
  // The voxel destruction radius of a fire projectile hitting the robot; -1 keeps it.
  int FlameBreathVoxelSpread = -1;
};

class FireUpgrade : public UpgradeDescription {
 public:
  ::FireType FireType = ::FireType::None;
  // The scene's fire definition of FireType, or none.
  const FireSpreadDefinition* GetFireSpreadDefinition() const;
};

class GrenadeUpgrade : public UpgradeDescription {
 public:
  float EnergyCost = 0.0f;
};

class JetpackUpgrade : public UpgradeDescription {
 public:
  float EnergyDrainPerSecond = 0.0f;
  float TravelVelocity = 0.0f;
  float TravelVelocityMultiplayer = 0.0f;
  float MinEnergyToActivate = 0.0f;
  float EnergyToDrain = 1.0f;
};

class PowerKickUpgrade : public UpgradeDescription {
 public:
  float StayDownTimeMultiplier = 1.0f;
  float PowerMultiplier = 1.0f;
  bool AutoAimForOtherEnemy = false;
  float AutoAimMaxDistance = 0.0f;
  float MaxAutoAimAngleY = 0.0f;
};

// A raptor to ride; the server builds it beside the player.
class RaptorMountUpgrade : public UpgradeDescription {
 public:
  // True unless the robot already rides another one.
  bool IsCompatibleWithCharacter(FirstPersonMover* character) const override;
  void OnUpgradeCreditedToServerInMultiplayer(const std::string& playFabID) override;
};

// A repair at the upgrade station (consumable); the station performs it.
class RepairUpgrade : public UpgradeDescription {
 public:
  // In the level editor always; elsewhere only for a robot with limb damage.
  bool IsCompatibleWithCharacter(FirstPersonMover* character) const override;
};

class ShieldSizeUpgrade : public UpgradeDescription {
 public:
  engine::Vector3 ShieldScale = engine::Vector3::one();
};

class SizeUpgrade : public UpgradeDescription {
 public:
  float PlayerScale = 1.0f;
  float MoveSpeedOverride = 0.0f;
  float JumpMultiplier = 1.0f;
};

class UnbalanceOpponentUpgrade : public UpgradeDescription {
 public:
  ::BlockReaction BlockReaction = ::BlockReaction::None;
  ::BlockReaction StrikeReaction = ::BlockReaction::None;
  float RecoveryMultiplier = 1.0f;
  float WaitBeforeRestore = 0.8f;
  bool ContinueStrike = false;
};

// The base of the ability upgrades: the robot builds one ability from the
// template per owned ability upgrade.
class AbilityUpgrade : public UpgradeDescription {
 public:
  // The registered name of the ability's object template.
  std::string AbilityTemplate;
};

class EnergyLaserUpgrade : public AbilityUpgrade {
 public:
  float LaserXRotationSpeedMultiplier = 1.0f;
  float MaxRotationSpeed = 0.0f;
  float EnergyCost = 0.0f;
};

class FlameBreathUpgrade : public AbilityUpgrade {
 public:
  float ParticlesPerSecond = 0.0f;
  float ConeAngleOffset = 0.0f;
  float EnergyDrainPerSecond = 0.0f;
  float MinEnergy = 0.0f;
};

class GiveArmorUpgrade : public AbilityUpgrade {
 public:
  float EnergyCost = 0.0f;
};

class ShootDownArrowsUpgrade : public AbilityUpgrade {};

class SummonAllyUpgrade : public AbilityUpgrade {
 public:
  float EnergyCost = 0.0f;
  int MaxEnemies = 0;
};
