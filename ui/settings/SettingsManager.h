#pragma once
// The owner of the player's one live settings record. At the start of the
// gameplay scene it loads the stored record (or makes a new one), repairs and
// migrates it, and applies what the engine carries (quality, resolution,
// vertical sync, post-processing, the longest frame step). Every other part
// of the game reads and writes settings through it; every change is saved at
// once through the data repository: its own file with a ".bak" copy on
// desktop flavours, the save container's settings slot on phones and
// consoles.
//
// Before Initialize there is no record: reads answer the record's constructor
// values (or the fallbacks named below) and writes are dropped.

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/persistence/records/SettingsData.h"
#include "engine/core/Event.h"
#include "ui/settings/DefaultSettingsData.h"

struct GameplayVariablesData;

class SettingsManager : public Singleton<SettingsManager> {
 public:
  static constexpr int MaxMigratedUpTo = 15;

  // Raised by SetUIScale with the new scale.
  engine::Event<float> OnUIScaleChanged;

  // Designers' data; read from the content folder by Initialize when unset.
  void SetDefaultSettings(std::shared_ptr<DefaultSettingsData> defaults) { _defaultSettings = std::move(defaults); }
  const DefaultSettingsData* DefaultSettings() const { return _defaultSettings.get(); }
  void SetMobileGraphicsPresets(std::vector<std::shared_ptr<MobileGraphicsSettingsPreset>> presets);
  const std::vector<std::shared_ptr<MobileGraphicsSettingsPreset>>& MobileGraphicsPresets() const {
    return _mobileGraphicsPresets;
  }
  void SetGameplayVariablesData(GameplayVariablesData* data) { _gameVarData = data; }

  // Start-up: load or make, repair, migrate, apply.
  void Initialize();
  bool IsInitialized() const { return _data != nullptr; }
  bool HadSettingsDataSaved() const { return _hadSettingsDataSaved; }
  // Clears the first, bow and jetpack tutorial flags.
  void ResetData();
  // The live record itself (none before Initialize).
  const SettingsData* Data() const { return _data.get(); }

  // Plain settings: the getter answers the field, the setter stores and saves.
  float GetMouseSensitivity() const { return data().MouseSensitivity; }
  void SetMouseSensitivity(float value) { set(&SettingsData::MouseSensitivity, value); }
  float GetControllerSensitivity() const { return data().ControllerSensitivity; }
  void SetControllerSensitivity(float value) { set(&SettingsData::ControllerSensitivity, value); }
  float GetTouchScreenSensitivity() const { return data().TouchScreenSensitivity; }
  void SetTouchScreenSensitivity(float value) { set(&SettingsData::TouchScreenSensitivity, value); }
  float GetTouchScreenBowAimSensitivity();
  void SetTouchScreenBowAimSensitivity(float value) { set(&SettingsData::TouchScreenBowAimSensitivity, value); }
  bool GetInvertMouse() const { return data().InvertMouse; }
  void SetInvertMouse(bool value) { set(&SettingsData::InvertMouse, value); }
  bool GetEqualLookRatio() const { return data().EqualLookRatio; }
  void SetEqualLookRatio(bool value) { set(&SettingsData::EqualLookRatio, value); }
  bool GetInvertController() const { return data().InvertController; }
  void SetInvertController(bool value) { set(&SettingsData::InvertController, value); }
  ::GyroscopeWorkMode GetGyroscopeWorkMode() const { return data().GyroscopeWorkMode; }
  void SetGyroscopeWorkMode(::GyroscopeWorkMode value) { set(&SettingsData::GyroscopeWorkMode, value); }
  bool IsGyroInverted() const { return data().IsGyroInverted; }
  void SetGyroInverted(bool value) { set(&SettingsData::IsGyroInverted, value); }
  float GetGyroSensitivity() const { return data().GyroSensitivity; }
  void SetGyroSensitivity(float value) { set(&SettingsData::GyroSensitivity, value); }
  bool ShouldShowSubtitles() const { return data().ShowSubtitles; }
  void SetShouldShowSubtitles(bool value) { set(&SettingsData::ShowSubtitles, value); }
  bool IsVoiceChatEnabled() const { return data().VoiceChat; }
  void SetVoiceChatEnabled(bool value) { set(&SettingsData::VoiceChat, value); }
  bool ShouldHideGameUI() const { return data().HideGameUI; }
  void SetHideGameUI(bool value) { set(&SettingsData::HideGameUI, value); }
  int GetStoryDifficultyIndex() const { return data().StoryDifficultyIndex; }
  void SetStoryDifficultyIndex(int value) { set(&SettingsData::StoryDifficultyIndex, value); }
  int GetEmoteVoiceID() const { return data().EmoteVoiceID; }
  void SetEmoteVoiceID(int value) { set(&SettingsData::EmoteVoiceID, value); }
  float GetEmotePitchAdjustment() const { return data().EmotePitchAdjustment; }
  void SetEmotePitchAdjustment(float value) { set(&SettingsData::EmotePitchAdjustment, value); }
  // The record's own list; none when absent.
  std::vector<std::string>* GetSelectedEmoteIDs();
  void SetSelectedEmoteIDs(std::vector<std::string> ids);
  int GetTwitchSpawnsAddedPerDifficultyPerTier() const { return data().TwitchSpawnsAddedPerDifficultyTier; }
  void SetTwitchSpawnsAddedPerDifficultyTier(int value) {
    set(&SettingsData::TwitchSpawnsAddedPerDifficultyTier, value);
  }
  int GetTwitchSpawnsStartNumber() const { return data().TwitchSpawnsStartNumber; }
  void SetTwitchSpawnsStartNumber(int value) { set(&SettingsData::TwitchSpawnsStartNumber, value); }
  bool AreEmotesMuted() const { return data().MuteTwitchEmotes; }
  void SetMuteEmotes(bool value) { set(&SettingsData::MuteTwitchEmotes, value); }
  WorkshopinEndlessPolicy GetWorkshopInEndlessPolicy() const { return data().WorkshopInEndlessPolicy; }
  void SetWorkshopInEndlessPolicy(WorkshopinEndlessPolicy value) { set(&SettingsData::WorkshopInEndlessPolicy, value); }
  ::PreferredRegion GetPreferredRegion() const { return data().PreferredRegion; }
  void SetPreferredRegion(::PreferredRegion value) { set(&SettingsData::PreferredRegion, value); }
  // The record's own object; none when absent.
  ::ControllerConfig* GetControllerConfig() const { return _data ? _data->ControllerConfig.get() : nullptr; }
  // The same object as shared by the record (none when absent).
  std::shared_ptr<::ControllerConfig> GetSharedControllerConfig() const {
    return _data ? _data->ControllerConfig : nullptr;
  }
  void SetControllerConfig(std::shared_ptr<::ControllerConfig> config);
  ::GarbageSettings GetGarbageSettings() const { return data().GarbageSettings; }
  void SetGarbageSettings(::GarbageSettings value) { set(&SettingsData::GarbageSettings, value); }
  bool GetPlayerPushesGarbage() const { return data().PlayerPushesGarbage; }
  void SetPlayerPushesGarbage(bool value) { set(&SettingsData::PlayerPushesGarbage, value); }
  bool GetCustomCoopChallengesUseFriendlyFire() const { return data().CustomCoopChallengesUseFriendlyFire; }
  void SetCustomCoopChallengesUseFriendlyFire(bool value) {
    set(&SettingsData::CustomCoopChallengesUseFriendlyFire, value);
  }
  int GetMultiplayerCharacterModelIndex() const { return data().MultiplayerCharacterModelIndex; }
  void SetMultiplayerCharacterModelIndex(int value) { set(&SettingsData::MultiplayerCharacterModelIndex, value); }
  int GetMultiplayerFavColorIndex() const { return data().MultiplayerFavColorIndex; }
  void SetMultiplayerFavColorIndex(int value) { set(&SettingsData::MultiplayerFavColorIndex, value); }
  // The record's language; none (and a warning) without a record.
  std::optional<std::string> GetCurrentLanguageID() const;
  void SetCurrentLanguageID(const std::string& code) { set(&SettingsData::UILanguageID, code); }
  std::optional<std::string> GetLastLanguageID() const { return data().LastUILanguageID; }
  void SetLastLanguageID(const std::string& code) { set(&SettingsData::LastUILanguageID, code); }
  float GetEnemyMovementSpeed() const { return data().EnemyMovementSpeedScale; }
  void SetEnemyMovementSpeed(float value) { set(&SettingsData::EnemyMovementSpeedScale, value); }
  float GetEnemyAttackSpeed() const { return data().EnemyAttackSpeedScale; }
  void SetEnemyAttackSpeed(float value) { set(&SettingsData::EnemyAttackSpeedScale, value); }
  bool GetPostProcessingEnabled() const { return data().PostProcessingEnabled; }
  bool GetSlowMoDuringAttacksEnabled() const { return data().SlowMoDuringAttacksEnabled; }
  std::optional<std::string> GetLastSeenTikTok() const { return data().LastSeenTikTok; }
  // Saves only when the link differs from the stored one.
  void SetLastSeenTikTok(const std::string& link);
  bool HasMigratedFrom05() const { return data().HasMigratedFrom05; }
  void SetMigratedFrom05() { set(&SettingsData::HasMigratedFrom05, true); }
  void SetForceRelayConnection(bool value) { set(&SettingsData::ForceRelayConnection, value); }
  // True only on the experimental branch with the flag set.
  bool GetForceRelayConnection() const;

  // Has-seen flags: the question answers the field, the marker sets it and saves.
  bool HasSentFeedback() const { return data().HasSentFeedback; }
  void SetHasSentFeedback() { set(&SettingsData::HasSentFeedback, true); }
  bool HasSeenPrivacyPolicyArrow() const { return data().HasSeenPrivacyPolicyArrow; }
  void SetHasSeenPrivacyPolicyArrow() { set(&SettingsData::HasSeenPrivacyPolicyArrow, true); }
  bool HasSeenTutorialOverlay() const { return data().HasSeenTutorialOverlay; }
  void MarkTutorialOverlaySeen() { set(&SettingsData::HasSeenTutorialOverlay, true); }
  bool HasPlayedStoryTutorial() const { return data().HasPlayedStoryTutorial; }
  void MarkStoryTutorialCompleted() { set(&SettingsData::HasPlayedStoryTutorial, true); }
  bool HasSeenTutorialOverlayBow() const { return data().HasSeenTutorialOverlayBow; }
  void MarkTutorialOverlayBowSeen() { set(&SettingsData::HasSeenTutorialOverlayBow, true); }
  bool HasSeenJetpackTutorial() const { return data().HasSeenTutorialOverlayJetpack; }
  void MarkTutorialOverlayJetpackSeen() { set(&SettingsData::HasSeenTutorialOverlayJetpack, true); }
  bool HasSeenKickTutorial() const { return data().HasSeenTutorialOverlayKick; }
  void MarkTutorialOverlayKickSeen() { set(&SettingsData::HasSeenTutorialOverlayKick, true); }
  bool HasSeenHammerTutorial() const { return data().HasSeenTutorialOverlayHammer; }
  void MarkTutorialOverlayHammerSeen() { set(&SettingsData::HasSeenTutorialOverlayHammer, true); }
  bool HasSeenFlameBreathTutorial() const { return data().HasSeenTutorialOverlayFlameBreath; }
  void MarkTutorialOverlayFlameBreathSeen() { set(&SettingsData::HasSeenTutorialOverlayFlameBreath, true); }
  bool HasSeenAimTimeTutorial() const { return data().HasSeenTutorialOverlayAimTime; }
  void MarkTutorialOverlayAimTimeSeen() { set(&SettingsData::HasSeenTutorialOverlayAimTime, true); }
  bool HasCompletedAttributionSurvey() const { return data().HasCompletedAttributionSurvey; }
  void MarkAttributionSurveyCompleted() { set(&SettingsData::HasCompletedAttributionSurvey, true); }
  // True on every flavour but PS4, where the player must accept the agreement.
  bool GetReadEULA() const;
  void SetReadEULA() { set(&SettingsData::HasReadEULA, true); }

  // Volumes: store, save, then tell the audio manager through the event bus.
  float GetSoundVolume() const { return data().SoundVolume; }
  float GetMusicVolume() const { return data().MusicVolume; }
  float GetCommentatorVolume() const { return data().CommentatorVolume; }
  void SetSoundVolume(float volume);
  void SetMusicVolume(float volume);
  void SetCommentatorVolume(float volume);

  // The stored scale, reset (not saved) to the device default when outside the allowed range.
  float GetUIScale();
  void SetUIScale(float value);
  bool GetTapToLockOnEnabled() const { return _data == nullptr || _data->TapToLockOnEnabled; }
  void SetTapToLockOnEnabled(bool value);
  bool GetShowAutoAimToggle() const { return _data == nullptr || _data->ShowAutoAimToggle; }
  void SetShowAutoAimToggle(bool value);
  bool AreDevLiveNotificationsEnabled() const { return _data != nullptr && !_data->DisableDevLiveNotifications; }
  void SetDevLiveNotificationsEnabled(bool enabled);
  bool GetVsyncOn() const;
  void SetVsyncOn(bool value);
  bool GetUseSkinInSingleplayer() const { return false; }
  // Ignores the value: the skin is never used in single player.
  void SetUseSkinInSingleplayer(bool);

  // Audience spawn tables of the streaming mode.
  int GetMaxNumTwitchEnemiesPerRound(const std::string& enemySpawnID) const;
  void SetMaxNumTwitchEnemiesPerRound(const std::string& enemySpawnID, int value);
  DifficultyTier GetMinTierForTwitchEnemy(const std::string& enemySpawnID) const;
  void SetMinTierForTwitchEnemy(const std::string& enemySpawnID, DifficultyTier tier);

  bool SupportsWorkshopLevelsInEndlessMode() const {
    return data().WorkshopInEndlessPolicy != WorkshopinEndlessPolicy::NoWorkshop;
  }
  DifficultyLevel GetStoryDifficultyLevel() const { return static_cast<DifficultyLevel>(data().StoryDifficultyIndex); }
  // "Normal", "Hard" or "Insane"; the number for any other value.
  std::string GetStoryDifficultyString() const;

  // Cross-network play.
  CrossNetworkEnabledState GetCachedMultiplayerCrossNetworkPlayEnabled() const;
  // A task that has already completed with the cached answer.
  std::future<CrossNetworkEnabledState> GetMultiplayerCrossNetworkPlayEnabledAsync() const;
  void GetMultiplayerCrossNetworkPlayEnabled(const std::function<void(CrossNetworkEnabledState)>& callback) const;
  void SetMultiplayerCrossNetworkPlayEnabled(bool enabled);

  // The multiplayer warning the title screen shows once.
  bool HasSeenMultiplayerWarningMessage(const std::string& messageID) const;
  double GetDaysSinceSeenMultiplayerWarningMessage() const;
  void MarkMultiplayerWarningSeen(const std::string& messageID);
  // The current UTC time in 100-nanosecond ticks since 0001-01-01.
  static std::int64_t UtcNowTicks();

  // Applied by the engine.
  void SetQuality(int index);
  void SetResolution(int width, int height);
  void SetPostProcessingEnabled(bool enabled);
  void SetSlowMoDuringAttacksEnabled(bool enabled);
  void SetTouchControlsLayout(const TouchControlsLayoutData* layout);
  TouchControlsLayoutData* GetTouchControlsLayout() const { return _data ? _data->TouchControlsLayout.get() : nullptr; }
  void SetMaximumDeltaTime();

  // Graphics presets of phones.
  std::shared_ptr<MobileGraphicsSettingsPreset> GetCurrentGraphicsPreset() const;
  void SetCurrentGraphicsPreset(const std::shared_ptr<MobileGraphicsSettingsPreset>& preset);
  bool TryGetMobileGraphicsPreset(std::shared_ptr<MobileGraphicsSettingsPreset>& preset, const std::string& id) const;
  void ApplyMobileGraphicsPreset(const MobileGraphicsSettingsPreset& preset);
  int GetSavedQualityIndex() const;

  // Dropdown options, translated at every call.
  std::vector<std::string> GetDifficultyOptions() const;
  std::vector<std::string> GetGyroSensitivityOptions() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  template <class M, class V>
  void set(M SettingsData::*field, V value) {
    if (!_data) return;
    (*_data).*field = std::move(value);
    saveData();
  }
  const SettingsData& data() const;
  const DefaultSettingsData& defaults() const;
  float deviceDefaultUIScale() const { return defaults().DefaultUIScaleTablet(); }

  void saveData();
  std::shared_ptr<SettingsData> findStoredRecord();
  void createNewRecord();
  void repairLoadedRecord();
  void runLegacySteps();
  void applyVsync() const;
  void checkSmallScreen();
  void refreshActiveScreenResolution();
  void setSwitchHardcodedSettings();
  void setVolume(float SettingsData::*field, float volume, const char* eventName);

  std::shared_ptr<DefaultSettingsData> _defaultSettings;
  GameplayVariablesData* _gameVarData = nullptr;
  std::vector<std::shared_ptr<MobileGraphicsSettingsPreset>> _mobileGraphicsPresets;
  bool _loadedPresets = false;
  std::shared_ptr<SettingsData> _data;
  int _screenWidthLastFrame = 0;
  int _screenHeightLastFrame = 0;
  bool _hadSettingsDataSaved = false;
  // While Initialize runs, saves are gathered into one at its end.
  bool _deferSaves = false;
  bool _saveDeferred = false;
  // A save the repository holds back until the player answers the reset offer.
  bool _heldSavePending = false;
};
