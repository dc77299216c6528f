#pragma once
// Challenges exported by the challenge editor, played from their folder: the
// editor asks for a playtest and returns to the main menu; the scene start
// turns the exported data into a challenge with its own level list and
// starts it through the challenge manager. A won challenge-editor playtest
// marks the played version of the edited challenge beaten. This build has
// no workshop: workshop challenges cannot be started.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "flow/levels/LevelDescription.h"

struct ExportedChallengeData;

class WorkshopChallengeManager : public Singleton<WorkshopChallengeManager> {
 public:
  static constexpr std::string_view ChallengeEditorPlaytestChallengeID = "ChallengeEditorPlaytest";
  static constexpr const char* ExportedDataFileName = "ExportedChallengeData.json";
  using LevelList = std::vector<std::shared_ptr<LevelDescription>>;

  // Set by the challenge editor's playtest button before it returns to the main menu.
  static void SetAfterSceneLoadPlaytestPath(const std::string& folder, const std::string& originalChallengeID);
  static bool HasAfterSceneLoadPlaytest() { return !_playtestAfterSceneLoadPath.empty(); }
  // The exported folder the pending playtest plays (empty without one).
  static const std::string& GetAfterSceneLoadPlaytestPath() { return _playtestAfterSceneLoadPath; }
  // Starts the pending playtest and forgets it; false when it was refused.
  bool StartAfterSceneLoadPlaytest();
  // False (nothing started) when the folder's data cannot be read, names
  // values this build does not know, or was exported by a newer version.
  bool StartExportedChallenge(const std::string& folder, const std::string& challengeID, bool resetGameData);
  // The playtest was won: the edited challenge's played version is beaten.
  void MarkChallengePlaytestAsCompleted();

  bool IsWorkshopChallenge() const { return _challengeLevels.has_value(); }
  const std::optional<LevelList>& GetWorkshopChallengeLevels() const { return _challengeLevels; }
  std::shared_ptr<SteamWorkshopItem> GetCurrentChallengeWorkshopItem() const { return _steamWorkshopItem; }
  bool StartChallengeFromWorkshop(const std::shared_ptr<SteamWorkshopItem>&) { return false; }
  // The current challenge is a challenge-editor playtest (false without one).
  static bool IsWorkshopChallengePlaytest();

  // Class-wide forms: false without a manager.
  static bool IsWorkshopChallengeLoaded() {
    const WorkshopChallengeManager* manager = Instance();
    return manager != nullptr && manager->IsWorkshopChallenge();
  }

  // The level descriptions of an exported challenge's folder.
  static LevelList BuildChallengeLevels(const ExportedChallengeData& data, const std::string& folder,
                                        const std::string& challengeID);

 private:
  static inline std::string _playtestAfterSceneLoadPath;
  static inline std::string _originalChallengeID;
  std::optional<LevelList> _challengeLevels;
  std::shared_ptr<SteamWorkshopItem> _steamWorkshopItem;
};
