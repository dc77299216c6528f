#pragma once
// The challenge editor's saved challenges ("LevelEditorData/ChallengeEditorData"
// on desktop, a member of the save container on phones and consoles). What
// is here so far: reading and saving the record, and the queries the level
// data manager makes about challenges that use a level (none until the
// challenge editor lists the levels of its challenges).

#include <optional>
#include <string>

#include "core/persistence/records/ChallengeEditorData.h"

class ChallengeEditorDataManager {
 public:
  static constexpr const char* SaveName = "LevelEditorData/ChallengeEditorData";

  // Takes the stored record as the current collection when the editor
  // starts; an empty collection when there is none or it cannot be read.
  static void Initialize() { _current = TryLoadChallengeEditorData().value_or(ChallengeEditorData()); }
  static const ChallengeEditorData& GetCurrent() { return _current; }

  // None when the record cannot be read.
  static std::optional<ChallengeEditorData> TryLoadChallengeEditorData();
  static bool SaveSpecifiedData(const ChallengeEditorData& data);

  // Whether a beaten challenge uses the level at that path.
  static bool DoAnyBeatenChallengesReference(const std::string& levelPath);
  // Raises the content version of every challenge that uses the level.
  static void BumpVersionInAllChallengesReferencing(const std::string& levelPath);

 private:
  static inline ChallengeEditorData _current;
};
