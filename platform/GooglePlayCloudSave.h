#pragma once
// The part of the save container that the cloud slot keeps: eight members.
// Built from a container, and turned back into one that holds those eight and
// fresh values for the rest (play counts, editor data, advert state, the
// streaming members). The service's own encoding of it is the service's.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/persistence/SaveDataContainer.h"

struct GooglePlayCloudSave {
  SaveDataContainer::GameDataMap GamesData;
  SaveDataContainer::HighScoreMap HighScoresData;
  SaveDataContainer::ChallengeMap ChallengesData;
  std::shared_ptr<::SettingsData> SettingsData;
  Multiplayer1v1CustomGameSettings MultiPlayerCustomGameSettings;
  ::CoopCustomGameSettings CoopCustomGameSettings;
  MetagameData MetaGameData;
  ::GameplayAchievementsData GameplayAchievementsData;

  static GooglePlayCloudSave FromContainer(const SaveDataContainer& container) {
    GooglePlayCloudSave save;
    save.GamesData = container.GetGameDatas();
    save.HighScoresData = container.GetHighScoreDatas();
    save.ChallengesData = container.GetChallengeData();
    save.SettingsData = container.GetSettingsData();
    save.MultiPlayerCustomGameSettings = container.GetMultiPlayerCustomGameSettings();
    save.CoopCustomGameSettings = container.GetCoopCustomGameSettings();
    save.MetaGameData = container.GetMetaGameData();
    save.GameplayAchievementsData = container.GetGameplayAchievementsData();
    return save;
  }

  std::shared_ptr<SaveDataContainer> ToSaveDataContainer() const {
    auto container = std::make_shared<SaveDataContainer>();
    container->SetGameDatas(GamesData);
    container->SetHighScoreDatas(HighScoresData);
    container->SetChallengeData(ChallengesData);
    container->SetSettingsData(SettingsData);
    container->SetMultiPlayerCustomGameSettings(MultiPlayerCustomGameSettings);
    container->SetCoopCustomGameSettings(CoopCustomGameSettings);
    container->SetMetaGameData(MetaGameData);
    container->SetGameplayAchievementsData(GameplayAchievementsData);
    return container;
  }
};
