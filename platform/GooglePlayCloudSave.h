#pragma once
// The part of the save container that the cloud slot keeps: eight members
// (game datas, high scores, challenges, settings with the touch layout inside,
// the two custom-game settings, the story progress, the achievements) and a
// ninth, the separate touch layout, which is always written empty and ignored
// when read. Its bytes are a binary object stream (BinaryObjectStream) with
// this record as the root.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/persistence/SaveDataContainer.h"
#include "core/persistence/records/TouchControlsLayoutData.h"

struct GooglePlayCloudSave {
  SaveDataContainer::GameDataMap GamesData;
  SaveDataContainer::HighScoreMap HighScoresData;
  SaveDataContainer::ChallengeMap ChallengesData;
  std::shared_ptr<::SettingsData> SettingsData;
  Multiplayer1v1CustomGameSettings MultiPlayerCustomGameSettings;
  ::CoopCustomGameSettings CoopCustomGameSettings;
  MetagameData MetaGameData;
  ::GameplayAchievementsData GameplayAchievementsData;
  std::shared_ptr<::TouchControlsLayoutData> TouchControlsLayoutData;

  GooglePlayCloudSave() = default;
  explicit GooglePlayCloudSave(const SaveDataContainer& container);

  // A container with the constructor's defaults and the eight members; the
  // settings go through their setter, which stamps the container's update time.
  std::shared_ptr<SaveDataContainer> CreateSaveDataContainer() const;

  // None gives none. Encoding and decoding errors (BinaryObjectStreamError,
  // JsonReadError) pass to the caller.
  static std::optional<std::vector<std::uint8_t>> ToByteArray(const GooglePlayCloudSave* payload);
  static std::optional<GooglePlayCloudSave> FromByteArray(const std::vector<std::uint8_t>* bytes);
};
