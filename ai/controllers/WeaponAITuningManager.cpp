/*
 * Reads fighting values for sword, bow and hammer from dotted template keys and copies those of
 * the weapon in hand onto a swordsman AI. MakeTemplate runs ApplyValues on the object it builds,
 * so the records are filled before UpdateConfigForCurrentWeapon draws on them. The copies are by
 * value: a later ApplyValues reaches a robot only at its next update.
 */
#include "ai/controllers/WeaponAITuningManager.h"

#include <string>

#include "ai/controllers/AISwordsmanController.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "core/persistence/records/UpgradeType.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "robots/FirstPersonMover.h"

namespace {

MinMaxRange ReadRange(const engine::TemplateValues& v, const std::string& key) {
  return MinMaxRange{v.GetFloat(key + ".Min"), v.GetFloat(key + ".Max")};
}

// The prefix must end in a dot: with "SwordAITuning." the shortest wait is read from
// "SwordAITuning.WaitBetweenAttacks.Min".
MeleeWeaponAITuning ReadMelee(const engine::TemplateValues& v, const std::string& prefix) {
  MeleeWeaponAITuning t;
  t.WaitBetweenAttacks = ReadRange(v, prefix + "WaitBetweenAttacks");
  t.MaxRangeToAttack = v.GetFloat(prefix + "MaxRangeToAttack");
  t.RunForwardUntilRange = v.GetFloat(prefix + "RunForwardUntilRange");
  t.MaxRangeToAttackRiding = v.GetFloat(prefix + "MaxRangeToAttackRiding");
  t.KeepDistanceFromAllies = v.GetFloat(prefix + "KeepDistanceFromAllies");
  t.ClosestAllyRefreshInterval = v.GetFloat(prefix + "ClosestAllyRefreshInterval");
  t.ClosestAllyMoveAwayDuration = v.GetFloat(prefix + "ClosestAllyMoveAwayDuration");
  t.TimeToCommitToAttacks = v.GetFloat(prefix + "TimeToCommitToAttacks");
  return t;
}

}  // namespace

engine::Template WeaponAITuningManager::MakeTemplate() {
  return engine::Template("WeaponAITuningManager", [](engine::GameObject& root, const engine::TemplateValues& values) {
    root.AddComponent<WeaponAITuningManager>()->ApplyValues(values);
  });
}

void WeaponAITuningManager::ApplyValues(const engine::TemplateValues& v) {
  SwordAITuning = ReadMelee(v, "SwordAITuning.");
  BowAITuning.WaitBetweenAttacks = ReadRange(v, "BowAITuning.WaitBetweenAttacks");
  // Emptied first so that applying values twice does not mix old entries with new.
  HammerLevelAITunings.clear();
  for (int i = 0;; ++i) {
    const std::string prefix = "HammerLevelAITunings." + std::to_string(i) + ".";
    // The first index without a level ends the list, so entries numbered 0, 1 and 3 would load
    // only 0 and 1.
    if (!v.Has(prefix + "HammerLevel")) break;
    HammerLevelAITuning entry;
    entry.HammerLevel = v.GetInt(prefix + "HammerLevel");
    entry.MeleeWeaponAITuning = ReadMelee(v, prefix + "MeleeWeaponAITuning.");
    if (FindHammerLevel(entry.HammerLevel) != nullptr) {
      engine::Debug::LogWarning("WeaponAITuningManager: hammer level {} is tuned twice; the first entry is kept",
                                entry.HammerLevel);
      continue;
    }
    HammerLevelAITunings.push_back(entry);
  }
}

// The result points into the vector, so it must not be kept across a call to ApplyValues.
const HammerLevelAITuning* WeaponAITuningManager::FindHammerLevel(int hammerLevel) const {
  for (const HammerLevelAITuning& entry : HammerLevelAITunings)
    if (entry.HammerLevel == hammerLevel) return &entry;
  return nullptr;
}

void WeaponAITuningManager::UpdateConfigForCurrentWeapon(AISwordsmanController* controller) const {
  if (controller == nullptr) return;
  const auto* upgrades = controller->GetComponent<PlayerUpgradeCollection>();
  if (upgrades == nullptr) return;
  const auto* mover = controller->GetComponent<FirstPersonMover>();
  AISwordsmanController* target = mover != nullptr ? mover->GetComponent<AISwordsmanController>() : nullptr;
  if (target == nullptr) return;
  switch (mover->GetEquippedWeaponType()) {
    case WeaponType::Sword: ApplyWeaponTuning(target, SwordAITuning); break;
    case WeaponType::Bow: ApplyWeaponTuning(target, BowAITuning); break;
    case WeaponType::Hammer: {
      const HammerLevelAITuning* entry = FindHammerLevel(upgrades->GetUpgradeLevel(UpgradeType::Hammer));
      // A hammer level with no entry leaves the AI with the values it already had.
      if (entry != nullptr) ApplyWeaponTuning(target, entry->MeleeWeaponAITuning);
      break;
    }
    default: break;  // no spear tuning; other weapons keep what they have
  }
}

// Sets the wait alone: after a change from sword to bow, the melee ranges stay on the controller
// as they were.
void WeaponAITuningManager::ApplyWeaponTuning(AISwordsmanController* aiController, const WeaponAITuning& t) {
  aiController->WaitBetweenAttacks = t.WaitBetweenAttacks;
}

// Overload resolution picks this one for sword and hammer records; without it they would convert
// to the base type and only their waits would be copied.
void WeaponAITuningManager::ApplyWeaponTuning(AISwordsmanController* aiController, const MeleeWeaponAITuning& t) {
  aiController->WaitBetweenAttacks = t.WaitBetweenAttacks;
  aiController->MaxRangeToAttack = t.MaxRangeToAttack;
  aiController->RunForwardUntilRange = t.RunForwardUntilRange;
  aiController->MaxRangeToAttackRiding = t.MaxRangeToAttackRiding;
  aiController->KeepDistanceFromAllies = t.KeepDistanceFromAllies;
  aiController->ClosestAllyRefreshInterval = t.ClosestAllyRefreshInterval;
  aiController->ClosestAllyMoveAwayDuration = t.ClosestAllyMoveAwayDuration;
  aiController->TimeToCommitToAttacks = t.TimeToCommitToAttacks;
}
