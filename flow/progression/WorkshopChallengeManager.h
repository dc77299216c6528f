#pragma once
// Challenges exported by the challenge editor and played from their folder.
//
// What is here so far: the running exported challenge's level list, whose
// presence makes the current challenge a workshop challenge, and the
// playtest test; exporting, starting and recording playtests come with the
// workshop code.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "flow/levels/LevelDescription.h"

class WorkshopChallengeManager : public Singleton<WorkshopChallengeManager> {
 public:
  static constexpr std::string_view ChallengeEditorPlaytestChallengeID = "ChallengeEditorPlaytest";

  bool IsWorkshopChallenge() const { return _challengeLevels.has_value(); }
  const std::optional<std::vector<std::shared_ptr<LevelDescription>>>& GetWorkshopChallengeLevels() const {
    return _challengeLevels;
  }
  void SetWorkshopChallengeLevels(std::optional<std::vector<std::shared_ptr<LevelDescription>>> levels) {
    _challengeLevels = std::move(levels);
  }
  // The current challenge is a challenge-editor playtest (false without one).
  static bool IsWorkshopChallengePlaytest();

  // Class-wide forms: false without a manager.
  static bool IsWorkshopChallengeLoaded() {
    const WorkshopChallengeManager* manager = Instance();
    return manager != nullptr && manager->IsWorkshopChallenge();
  }

 private:
  std::optional<std::vector<std::shared_ptr<LevelDescription>>> _challengeLevels;
};
