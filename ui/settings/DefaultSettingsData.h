#pragma once
// The designers' settings data: the defaults and limits a new settings
// record takes (DefaultSettingsData), the graphics presets offered on phones
// (MobileGraphicsSettingsPreset) and the camera effects the post-processing
// switch turns on and off (PostProcessProfile). The values are content:
// data/settings/DefaultSettingsData.json and MobileGraphicsPresets.json; the
// initial values below are what a file that leaves a value out gets.

#include <memory>
#include <string>
#include <vector>

#include "core/persistence/JsonMapping.h"
#include "core/persistence/records/DifficultyTier.h"
#include "core/persistence/records/SettingsData.h"

// One graphics preset offered on phones.
class MobileGraphicsSettingsPreset {
 public:
  std::string Name;
  // Also the text key of its display name.
  std::string Id = "preset_id";
  // Factor on the last screen resolution the engine lists.
  float ResolutionPercentage = 1.0f;
  bool PostProcessingEnabled = false;
  bool VSyncEnabled = false;
};

VORNAK_JSON_RECORD(MobileGraphicsSettingsPreset, Name, Id, ResolutionPercentage, PostProcessingEnabled, VSyncEnabled)

// One camera effect of a post-processing profile.
class PostProcessEffect {
 public:
  std::string Name;
  bool active = true;
};

VORNAK_JSON_RECORD(PostProcessEffect, Name, active)

// A set of camera effects; the renderer draws an effect only while it is active.
class PostProcessProfile {
 public:
  std::string Name;
  std::vector<PostProcessEffect> Effects;

  // False for an effect the profile does not hold.
  bool IsEffectActive(std::string_view effect) const {
    for (const PostProcessEffect& e : Effects)
      if (e.Name == effect) return e.active;
    return false;
  }
};

VORNAK_JSON_RECORD(PostProcessProfile, Name, Effects)

class DefaultSettingsData {
 public:
  float MinMouseSensitivity = 1.0f;
  float MaxMouseSensitivity = 1.0f;
  float DefaultMouseSensitivity = 1.0f;
  float MinControllerSensitivity = 0.1f;
  float MaxControllerSensitivity = 2.0f;
  float DefaultControllerSensitivity = 1.0f;
  float MinTouchScreenSensitivity = 0.1f;
  float MaxTouchScreenSensitivity = 2.0f;
  float DefaultTouchScreenSensitivity = 1.0f;
  float MinTouchScreenBowAimSensitivity = 0.1f;
  float MaxTouchScreenBowAimSensitivity = 4.0f;
  float DefaultTouchScreenBowAimSensitivity = 0.7f;
  float MinGyroSensitivity = 0.1f;
  float MaxGyroSensitivity = 2.0f;
  float DefaultGyroSensitivity = 1.0f;
  bool DefaultInvertMouse = false;
  bool DefaultEqualLookRatio = false;
  bool DefaultInvertController = false;
  bool DefaultSubtitles = false;
  bool DefaultVoiceChat = false;
  float DefaultSoundVolume = 1.0f;
  float DefaultMusicVolume = 1.0f;
  float DefaultCommentatorVolume = 1.0f;
  CrossNetworkEnabledState DefaultCrossNetworkPlayEnabled = CrossNetworkEnabledState::Uninitialized;
  int DefaultMaxTwitchSpawnsPerEnemyType = 0;
  DifficultyTier DefaultMinTierForTwitchSpawnPerEnemyType = DifficultyTier::None;
  int DefaultMaxTwitchEnemiesPerPlayerPerRound = 0;
  int DefaultTwitchSpawnsAddedPerDifficultyTier = 0;
  int DefaultTwitchSpawnsStartNumber = 0;
  float MaxEnemyMovementSpeed = 2.0f;
  float MinEnemyMovementSpeed = 0.0f;
  float MaxEnemyAttackSpeed = 2.0f;
  float MinEnemyAtttackSpeed = 0.0f;
  float DefaultEnemyMovementSpeed = 0.6f;
  float DefaultEnemyAttackSpeed = 0.6f;
  bool DefaultPostProcessingEnabled = false;
  std::vector<std::shared_ptr<PostProcessProfile>> PostProcessProfiles;
  WorkshopinEndlessPolicy DefaultWorkshopinEndlessPolicy = WorkshopinEndlessPolicy::OnlyWorkshop;
  float UIScale = 1.0f;
  float UIScaleTablet = 0.5f;
  float MinUIScale = 0.1f;
  float MaxUIScale = 1.0f;
  // The Id of the preset a new record takes on phones; empty for none.
  std::string DefaultGraphicsPresetId;
  bool DefaultSlowMoDuringAttacksEnabled = true;

  // UIScaleTablet on a tablet, UIScale otherwise.
  float DefaultUIScaleTablet() const;
  // Within MinUIScale..MaxUIScale, both ends included.
  bool ValidateUIScale(float value) const { return value >= MinUIScale && value <= MaxUIScale; }

  // Reads data/settings/DefaultSettingsData.json; null (with a warning naming
  // the file) when it is missing or malformed.
  static std::shared_ptr<DefaultSettingsData> LoadFromContent();
  // Reads data/settings/MobileGraphicsPresets.json (a list, in offer order);
  // empty (with a warning) when it is missing or malformed.
  static std::vector<std::shared_ptr<MobileGraphicsSettingsPreset>> LoadPresetsFromContent();
};

VORNAK_JSON_RECORD(DefaultSettingsData, MinMouseSensitivity, MaxMouseSensitivity, DefaultMouseSensitivity,
                   MinControllerSensitivity, MaxControllerSensitivity, DefaultControllerSensitivity,
                   MinTouchScreenSensitivity, MaxTouchScreenSensitivity, DefaultTouchScreenSensitivity,
                   MinTouchScreenBowAimSensitivity, MaxTouchScreenBowAimSensitivity,
                   DefaultTouchScreenBowAimSensitivity, MinGyroSensitivity, MaxGyroSensitivity, DefaultGyroSensitivity,
                   DefaultInvertMouse, DefaultEqualLookRatio, DefaultInvertController, DefaultSubtitles,
                   DefaultVoiceChat, DefaultSoundVolume, DefaultMusicVolume, DefaultCommentatorVolume,
                   DefaultCrossNetworkPlayEnabled, DefaultMaxTwitchSpawnsPerEnemyType,
                   DefaultMinTierForTwitchSpawnPerEnemyType, DefaultMaxTwitchEnemiesPerPlayerPerRound,
                   DefaultTwitchSpawnsAddedPerDifficultyTier, DefaultTwitchSpawnsStartNumber, MaxEnemyMovementSpeed,
                   MinEnemyMovementSpeed, MaxEnemyAttackSpeed, MinEnemyAtttackSpeed, DefaultEnemyMovementSpeed,
                   DefaultEnemyAttackSpeed, DefaultPostProcessingEnabled, PostProcessProfiles,
                   DefaultWorkshopinEndlessPolicy, UIScale, UIScaleTablet, MinUIScale, MaxUIScale,
                   DefaultGraphicsPresetId, DefaultSlowMoDuringAttacksEnabled)
