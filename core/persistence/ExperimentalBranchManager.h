#pragma once
// The switches of a build published on the experimental branch for testers,
// and a few switches every build reads. Saved data of an experimental build
// lives in its own folders.

#include <string>

#include "core/Singleton.h"
#include "core/persistence/GameplayVariablesData.h"

class ExperimentalBranchManager : public Singleton<ExperimentalBranchManager> {
 public:
  bool IsExperimentalBranch = false;
  bool ShowChapter5 = false;
  bool UseGameye = false;
  bool UseCustomMatchmaker = true;
  std::string Debug_OverrideConnectID;
  bool DisableArpu = false;
  // The assistant robot shows no adverts.
  bool DisableMobileAds = false;

  // Whether the running build is on the experimental branch (false with no
  // manager in the scene).
  static bool IsExperimentalBranchBuild() {
    const ExperimentalBranchManager* manager = Instance();
    return manager != nullptr && manager->IsExperimentalBranch;
  }

  // The tuning record of aiming: the manager's, else the shared record
  // (both are the one of GameplayVariablesData::Shared unless a test swaps it).
  static GameplayVariablesData& GameVarData() {
    ExperimentalBranchManager* manager = Instance();
    return manager != nullptr && manager->_gameVarData != nullptr ? *manager->_gameVarData
                                                                  : GameplayVariablesData::Shared();
  }
  static bool MobileMultiplayerEnabled() { return false; }

  GameplayVariablesData* _gameVarData = &GameplayVariablesData::Shared();
};
