#pragma once
// The challenge editor's collection of custom challenges while the editor
// runs: it loads and saves it ("LevelEditorData/ChallengeEditorData" on
// desktop, a member of the save container on phones and consoles), adds and
// removes challenges, keeps their levels' paths and versions in step with
// edits of the level files, checks a challenge before it is played and
// exports it into a folder the challenge mode plays from.
//
// Every change is saved at once. The load and save of a given collection
// work without the editor (the challenge playtest marks its challenge beaten
// after the editor is gone).

#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/persistence/records/ChallengeEditorData.h"

class ChallengeEditorDataManager : public Singleton<ChallengeEditorDataManager> {
 public:
  static constexpr const char* SaveName = "LevelEditorData/ChallengeEditorData";
  // Where older installations kept the record, directly under the data root.
  static constexpr const char* OldSaveName = "ChallengeEditorData";
  static constexpr const char* ExportedFolderPrefix = "ExportedChallenge-";

  // Takes the stored collection when the editor starts; an empty one when
  // there is none or it cannot be read.
  void Initialize();
  ChallengeEditorData& GetCurrent() { return _currentData; }
  const ChallengeEditorData& GetCurrent() const { return _currentData; }

  // The stored collection read afresh; none when it cannot be read.
  static std::optional<ChallengeEditorData> TryLoadChallengeEditorData();
  // Stores the given collection; false when nothing was stored.
  static bool SaveSpecifiedData(const ChallengeEditorData& data);
  bool SaveData() const { return SaveSpecifiedData(_currentData); }

  void AddChallenge(const LevelEditorChallengeDataPtr& challenge);
  // Removes that challenge object (by identity) and saves.
  void RemoveChallenge(const LevelEditorChallengeDataPtr& challenge);
  std::vector<LevelEditorChallengeDataPtr> GetArenaChallenges() const { return challengesOfKind(false); }
  std::vector<LevelEditorChallengeDataPtr> GetAdventuresChallenges() const { return challengesOfKind(true); }

  // A level file got a new path: every entry naming the old one names the
  // new one; versions stay.
  void RenameLevelInAllChallenges(const std::string& originalLevelPath, const std::string& newLevelPath);
  // Raises the version of every challenge that plays the level, once each.
  void BumpVersionInAllChallengesReferencing(const std::string& levelPath);
  // Whether a beaten challenge plays the level at that path.
  bool DoAnyBeatenChallengesReference(const std::string& levelPath) const;

  void SetLastEditedChallenge(const LevelEditorChallengeData& challenge);
  void SetLastEditedChallengeToAdventureType();
  const std::string& GetLastEditedChallengeID(bool isAdventureMode) const {
    return isAdventureMode ? _currentData.LastEditedAdventureChallenge : _currentData.LastEditedArenaChallenge;
  }
  bool WasLastEditingAdventureLevels() const { return _currentData.LastEditedAdventures; }

  // The first reason the challenge cannot be played, or none. Writes nothing
  // and never throws for a bad level.
  static std::optional<std::string> CheckChallengeForError(const LevelEditorChallengeData& challenge);
  // Writes the challenge into a new folder of the temporary cache and returns
  // its path (ending in "/"). Older exported folders go first, but the one a
  // pending playtest names. Throws when a level cannot be read or a file not
  // written, leaving no folder behind.
  static std::string CreateExportedChallengeFolder(const LevelEditorChallengeData& challenge);

 private:
  std::vector<LevelEditorChallengeDataPtr> challengesOfKind(bool isAdventure) const;
  static void deleteOlderExportedFolders();

  ChallengeEditorData _currentData;
};
