#pragma once
// The challenge editor's saved challenges: ordered lists of the player's own
// levels, each played at one of its difficulty configurations, with upgrade
// rules and gameplay modifiers. A challenge counts as beaten while its beaten
// version is at least its saved version; every edit that changes how it plays
// raises the saved version, so a won playtest holds only for what was played.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/persistence/JsonMapping.h"
#include "core/persistence/records/GameplayModifierType.h"
#include "core/persistence/records/UpgradeTypeAndLevel.h"

// One level of a challenge: its path under the levels folder ("/"-separated,
// no ".json"), the difficulty configuration it is played at and the dialogue
// tag played instead of the level's own (none when empty).
struct LevelAndDifficulty {
  LevelAndDifficulty() = default;
  explicit LevelAndDifficulty(std::string levelPath) : LevelPath(std::move(levelPath)) {}

  std::string LevelPath;
  std::int32_t DifficultyIndex = 0;
  std::optional<std::string> DialogueTagOverride;

  bool HasDialogueTagOverride() const { return DialogueTagOverride && !DialogueTagOverride->empty(); }
};

VORNAK_JSON_RECORD(LevelAndDifficulty, LevelPath, DifficultyIndex, DialogueTagOverride)

// One challenge of the editor.
struct LevelEditorChallengeData {
  // The GUID that names no challenge.
  static constexpr const char* EmptyGuid = "00000000-0000-0000-0000-000000000000";

  // The challenge's GUID in its hyphenated text form.
  std::string UniqueChallengeID = EmptyGuid;
  // The levels in play order.
  std::vector<LevelAndDifficulty> LevelsAndDifficulties;
  // Upgrades the challenge forbids.
  std::vector<UpgradeTypeAndLevel> DisabledUpgrades;
  // Normal start upgrades the challenge takes away.
  std::vector<UpgradeTypeAndLevel> RemovedFromStartUpgrades;
  // Upgrades the challenge adds at the start (for a repeatable one the level is the count).
  std::vector<UpgradeTypeAndLevel> AdditionalStartUpgrades;
  // The published workshop item; 0 while unpublished.
  std::uint64_t WorkshopUploadID = 0;
  std::optional<std::string> Title;
  std::optional<std::string> Description;
  std::int32_t SavedVersionNumber = 0;
  std::int32_t BeatenVersionNumber = -1;
  // Mind transfers allowed with the transfer-to-killer modifier.
  std::int32_t NumMindTransfers = 0;
  // None until the modifier dialog is first opened for the challenge.
  std::optional<std::vector<GameplayModifierType>> GameplayModifiers;
  bool IsAdventure = false;

  bool IsBeaten() const { return BeatenVersionNumber >= SavedVersionNumber; }
  void SetBeaten() { BeatenVersionNumber = SavedVersionNumber; }
  // Whether some entry plays the level at that path (exact comparison).
  bool References(const std::string& levelPath) const {
    for (const LevelAndDifficulty& level : LevelsAndDifficulties)
      if (level.LevelPath == levelPath) return true;
    return false;
  }
};

VORNAK_JSON_RECORD(LevelEditorChallengeData, UniqueChallengeID, LevelsAndDifficulties, DisabledUpgrades,
                   RemovedFromStartUpgrades, AdditionalStartUpgrades, WorkshopUploadID, Title, Description,
                   SavedVersionNumber, BeatenVersionNumber, NumMindTransfers, GameplayModifiers, IsAdventure)

using LevelEditorChallengeDataPtr = std::shared_ptr<LevelEditorChallengeData>;

// The stored collection: every challenge of both kinds in the order of
// creation, and which one the configuration screen showed last per kind.
struct ChallengeEditorData {
  std::string LastEditedArenaChallenge = LevelEditorChallengeData::EmptyGuid;
  std::string LastEditedAdventureChallenge = LevelEditorChallengeData::EmptyGuid;
  bool LastEditedAdventures = false;
  // Held by pointer: the screens keep a challenge by its identity.
  std::vector<LevelEditorChallengeDataPtr> Challenges;
};

VORNAK_JSON_RECORD(ChallengeEditorData, LastEditedArenaChallenge, LastEditedAdventureChallenge, LastEditedAdventures,
                   Challenges)
