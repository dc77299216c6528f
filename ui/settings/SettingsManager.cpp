/*
 * Loads, repairs and applies the player's settings at start-up, then serves reads and writes on
 * that one record. Initialize either builds a record from the designers' defaults or takes the
 * stored one through repair, legacy steps and the version cascade, and then pushes the result to
 * the engine. Setters change the record in memory and end in saveData, the one place that hands it
 * to the repository; a save held back there is retried from Update. Designers' data and the
 * gameplay variables pointer need to be set before Initialize to take part in start-up.
 */
#include "ui/settings/SettingsManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/DelegateScheduler.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "core/persistence/GameplayVariablesData.h"
#include "engine/Log.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "modes/EmoteManager.h"
#include "platform/AnalyticsManager.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/settings/SettingsDataMigrations.h"
#include "ui/text/LocalizationManager.h"

namespace {

// Used for loading, for storing and for asking about a held save, so the three must share it. With
// another key, records already stored would no longer be found.
constexpr const char* SettingsKey = "SettingsData";
// 100-nanosecond ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UnixEpochTicks = 621355968000000000LL;
// 24 * 60 * 60 seconds of 10,000,000 ticks each. It is a double so that part days survive the
// division: 432,000,000,000 ticks give 0.5.
constexpr double TicksPerDay = 864000000000.0;

// The editor counts as desktop even when its build target is a console or a phone.
bool isDesktopFlavour() {
  return !GameVersionManager::IsConsoleOrMobileBuild() || GameVersionManager::IsEngineEditor();
}

}  // namespace

void SettingsManager::Awake() {
  Singleton<SettingsManager>::Awake();
  // Start values for the comparison in Update. With the fields' initial 0, the first full-screen
  // frame would count as a size change.
  _screenWidthLastFrame = engine::Screen::width();
  _screenHeightLastFrame = engine::Screen::height();
}

// The flag is set for an empty list too, so handing one in before Initialize keeps the presets
// from being read from content.
void SettingsManager::SetMobileGraphicsPresets(std::vector<std::shared_ptr<MobileGraphicsSettingsPreset>> presets) {
  _mobileGraphicsPresets = std::move(presets);
  _loadedPresets = true;
}

// Lets getters work without a null check. The reference points into the live record once there is
// one, so a later write shows through it.
const SettingsData& SettingsManager::data() const {
  static const SettingsData constructed;
  return _data ? *_data : constructed;
}

const DefaultSettingsData& SettingsManager::defaults() const {
  static const DefaultSettingsData initial;
  return _defaultSettings ? *_defaultSettings : initial;
}

// ---------------------------------------------------------------- start-up

void SettingsManager::Initialize() {
  // Defaults and presets come first because both branches below use them: a new record copies the
  // defaults, a loaded one is repaired from them, and phones look up their preset in the list.
  if (!_defaultSettings) _defaultSettings = DefaultSettingsData::LoadFromContent();
  if (!_loadedPresets) SetMobileGraphicsPresets(DefaultSettingsData::LoadPresetsFromContent());

  // Many of the steps below ask for a save. While this flag is up saveData only notes the request,
  // and one write follows near the end.
  _deferSaves = true;
  _saveDeferred = false;
  // Null stands for a missing repository as well as for a load that returned false; either way a
  // new record is made.
  std::shared_ptr<SettingsData> stored = findStoredRecord();
  if (!stored) {
    createNewRecord();
  } else {
    _data = std::move(stored);
    _hadSettingsDataSaved = true;
    // Members of a newer build are kept only for a record of a newer build.
    if (_data->HasMigratedUpTo <= MaxMigratedUpTo) _data->UnknownMembers = OrderedJson::object();
    // The quality level is set before applyVsync runs further down, the same order as in
    // SetQuality, so the player's vertical sync choice is applied last.
    if constexpr (!GameVersionManager::IsConsoleOrMobileBuild()) {
      engine::QualitySettings::SetQualityLevel(GetSavedQualityIndex());
    }
    // Applying the preset also writes its post-processing and vertical sync values into the
    // record, so the calls further down work with the preset's values and not the loaded ones.
    if constexpr (GameVersionManager::IsMobileBuild()) {
      std::shared_ptr<MobileGraphicsSettingsPreset> preset;
      if (TryGetMobileGraphicsPreset(preset, _data->MobileGraphicsSettingsPresetId)) SetCurrentGraphicsPreset(preset);
    }
    // Repair goes first so that both spawn tables and a controller config exist by the time the
    // later steps work on the record.
    repairLoadedRecord();
    runLegacySteps();
    SettingsDataMigrations::RunVersionCascade(
        *_data, {defaults(), GameVersionManager::IsMobileBuild(), [] { SpeechAudioManager::ClearPlayCounts(); }});
    saveData();
  }

  if (const LocalizationManager* loc = LocalizationManager::Instance()) {
    // Catches a language that is unset or no longer offered, for a new record as well as a loaded
    // one. Without a localization manager the field stays as it is.
    if (!_data->UILanguageID || !loc->IsValidLanguage(*_data->UILanguageID)) {
      AnalyticsManager::LogNonCrashingError("UILanguageID was not valid after init.",
                                            "System language: " + loc->GetSystemLanguageCode().value_or("") +
                                                ", _data.UILanguageID " + _data->UILanguageID.value_or("") +
                                                ", _data.LastUILanguageID " + _data->LastUILanguageID.value_or(""));
      _data->UILanguageID = loc->GetDefaultLanguageID();
      saveData();
    }
  }
  applyVsync();
  if (DelegateScheduler* scheduler = DelegateScheduler::Instance()) {
    scheduler->Schedule(engine::Delegate<void()>::Bind(this, &SettingsManager::checkSmallScreen), 1.0f);
  }
  // Taken again because a phone preset may have asked for another resolution above.
  _screenWidthLastFrame = engine::Screen::width();
  _screenHeightLastFrame = engine::Screen::height();
  if constexpr (GameVersionManager::IsSwitchBuild()) setSwitchHardcodedSettings();
  // Both calls pass the record's own value back in. The record does not change, but the effect
  // profiles and the gameplay variables receive the setting.
  SetPostProcessingEnabled(_data->PostProcessingEnabled);
  SetSlowMoDuringAttacksEnabled(_data->SlowMoDuringAttacksEnabled);

  // The flag must drop before the call, or saveData would only note the request again. Each branch
  // above has asked for at least one save.
  _deferSaves = false;
  if (_saveDeferred) saveData();
  // Follows the save above, so that this start's changes can be part of the container when it is
  // written.
  if (DataRepository::IsUsingContainerMode()) {
    if (DataRepository* repo = DataRepository::Instance()) repo->SaveDataContainer();
  }
  SetMaximumDeltaTime();
}

std::shared_ptr<SettingsData> SettingsManager::findStoredRecord() {
  DataRepository* repo = DataRepository::Instance();
  if (repo == nullptr) return nullptr;
  // Loading goes into a separate object that is dropped on failure, so half-read values never
  // reach the live record.
  auto record = std::make_shared<SettingsData>();
  if (!repo->LoadRecord(SettingsKey, *record)) return nullptr;
  return record;
}

void SettingsManager::createNewRecord() {
  const DefaultSettingsData& d = defaults();
  // The live pointer is set at the start because the preset code and saveData, both called from
  // here, do nothing without a record.
  _data = std::make_shared<SettingsData>();
  SettingsData& s = *_data;
  s.MouseSensitivity = d.DefaultMouseSensitivity;
  s.InvertMouse = d.DefaultInvertMouse;
  s.EqualLookRatio = d.DefaultEqualLookRatio;
  s.TouchScreenSensitivity = d.DefaultTouchScreenSensitivity;
  s.TouchScreenBowAimSensitivity = d.DefaultTouchScreenBowAimSensitivity;
  s.GyroSensitivity = d.DefaultGyroSensitivity;
  s.ControllerSensitivity = d.DefaultControllerSensitivity;
  s.InvertController = d.DefaultInvertController;
  SettingsDataMigrations::ClampSensitivities(s, d);
  const std::vector<std::string>& qualities = engine::QualitySettings::names();
  const int level = engine::QualitySettings::GetQualityLevel();
  // With a level outside the list the name stays unset, and GetSavedQualityIndex then falls back
  // to the last level.
  if (level >= 0 && level < static_cast<int>(qualities.size())) s.QualityName = qualities[level];
  s.ShowSubtitles = d.DefaultSubtitles;
  s.VoiceChat = d.DefaultVoiceChat;
  s.SoundVolume = d.DefaultSoundVolume;
  s.MusicVolume = d.DefaultMusicVolume;
  s.CommentatorVolume = d.DefaultCommentatorVolume;
  SettingsDataMigrations::NewSpawnTables(s);
  s.ControllerConfig = std::make_shared<::ControllerConfig>();
  s.WorkshopInEndlessPolicy = d.DefaultWorkshopinEndlessPolicy;
  s.HasSeenPrivacyPolicyArrow = true;
  // A new record already holds current values, so these flags and HasMigratedUpTo are set as
  // finished; otherwise the next start would run runLegacySteps over it and overwrite, for
  // example, the commentator volume.
  s.HasMigratedFrom04 = true;
  s.HasMigratedFrom05 = true;
  s.HasMigratedFrom08 = true;
  s.HasMigratedFrom080 = true;
  s.MaxTwitchEnemiesPerPlayerPerRound = d.DefaultMaxTwitchEnemiesPerPlayerPerRound;
  s.TwitchSpawnsAddedPerDifficultyTier = d.DefaultTwitchSpawnsAddedPerDifficultyTier;
  s.TwitchSpawnsStartNumber = d.DefaultTwitchSpawnsStartNumber;
  // Xbox starts with a third state, so that no choice yet can be told apart from on and off.
  s.MultiplayerCrossNetworkPlayEnabled =
      GameVersionManager::IsXboxOneBuild() ? CrossNetworkEnabledState::Uninitialized : d.DefaultCrossNetworkPlayEnabled;
  s.HasMigratedUpTo = MaxMigratedUpTo;
  if (const EmoteManager* emotes = EmoteManager::Instance()) {
    s.SelectedEmotes = emotes->GetDefaultSelectedEmoteIDs();
    s.EmoteVoiceID = emotes->GetRandomVoiceID();
    s.EmotePitchAdjustment = emotes->PitchLimits.GetRandomValue();
  }
  s.CustomCoopChallengesUseFriendlyFire = true;
  if (const LocalizationManager* loc = LocalizationManager::Instance()) {
    s.UILanguageID = loc->GetLanguageBasedOnSystemLanguage(std::nullopt);
    // Remembered so that repairLoadedRecord can notice at a later start that the system language
    // has changed.
    s.LastUILanguageID = loc->GetSystemLanguageCode();
  }
  s.VsyncOn = !GameVersionManager::IsMobileBuild();
  s.EnemyMovementSpeedScale = d.DefaultEnemyMovementSpeed;
  s.EnemyAttackSpeedScale = d.DefaultEnemyAttackSpeed;
  s.PostProcessingEnabled = d.DefaultPostProcessingEnabled;
  s.SlowMoDuringAttacksEnabled = d.DefaultSlowMoDuringAttacksEnabled;
  s.UIScale = deviceDefaultUIScale();
  // Has to stay below the vertical sync and post-processing lines above, because the preset writes
  // both fields and its values are meant to remain in the record.
  if constexpr (GameVersionManager::IsMobileBuild()) {
    std::shared_ptr<MobileGraphicsSettingsPreset> preset;
    if (TryGetMobileGraphicsPreset(preset, d.DefaultGraphicsPresetId)) SetCurrentGraphicsPreset(preset);
  }
  saveData();
}

void SettingsManager::repairLoadedRecord() {
  SettingsData& s = *_data;
  SettingsDataMigrations::ClampSensitivities(s, defaults());
  // Only an absent table is rebuilt; one that is present but empty is left alone. The base entries
  // go in first and the steps that build on them follow in ascending order.
  if (!s.MaxTwitchEnemiesPerRound) {
    s.MaxTwitchEnemiesPerRound.emplace();
    SettingsDataMigrations::BaseEntries(s, SettingsDataMigrations::Tables::MaxPerRound);
    SettingsDataMigrations::TableStep1(s, SettingsDataMigrations::Tables::MaxPerRound);
  }
  if (!s.MinTierForTwitchEnemySpawns) {
    s.MinTierForTwitchEnemySpawns.emplace();
    SettingsDataMigrations::BaseEntries(s, SettingsDataMigrations::Tables::MinTier);
    SettingsDataMigrations::FlameRaptorStep(s);
    SettingsDataMigrations::TableStep1(s);
    SettingsDataMigrations::TableStep3(s);
    SettingsDataMigrations::TableStep5(s);
  }
  if (!s.ControllerConfig) s.ControllerConfig = std::make_shared<::ControllerConfig>();
  // Zero counts as unset here, so a stored 0 comes back as the default after the next start.
  if (s.MaxTwitchEnemiesPerPlayerPerRound == 0) {
    s.MaxTwitchEnemiesPerPlayerPerRound = defaults().DefaultMaxTwitchEnemiesPerPlayerPerRound;
  }
  if (const EmoteManager* emotes = EmoteManager::Instance()) {
    // The order of the tests matters: the list is read only once it is known to exist. One failed
    // validity check replaces the whole selection, not just single entries.
    if (!s.SelectedEmotes || s.SelectedEmotes->empty() || !emotes->AreEmotesValid(*s.SelectedEmotes)) {
      s.SelectedEmotes = emotes->GetDefaultSelectedEmoteIDs();
      saveData();
    }
    // Voice numbers start at 1, so anything lower means none was chosen. The pitch is drawn
    // together with the voice and replaces the stored pitch.
    if (s.EmoteVoiceID < 1) {
      s.EmoteVoiceID = emotes->GetRandomVoiceID();
      s.EmotePitchAdjustment = emotes->PitchLimits.GetRandomValue();
      saveData();
    }
  }
  if (const LocalizationManager* loc = LocalizationManager::Instance()) {
    const std::optional<std::string> system = loc->GetSystemLanguageCode();
    // The UI language follows the system only when the system language differs from the remembered
    // one. If "en" was remembered and the system now reports "de", the UI moves to "de" if that is
    // a valid language. While the system stays at "en", a language picked by the player is kept.
    // If the system reports none, only the remembered value is cleared.
    if (system != s.LastUILanguageID) {
      s.LastUILanguageID = system;
      if (system && loc->IsValidLanguage(*system)) s.UILanguageID = system;
      saveData();
    }
  }
}

// Each step runs once per record, because it sets its own flag. The 05 flag is not handled here;
// SetMigratedFrom05 sets it.
void SettingsManager::runLegacySteps() {
  SettingsData& s = *_data;
  if (!s.HasMigratedFrom04) {
    s.CommentatorVolume = defaults().DefaultCommentatorVolume;
    s.HasMigratedFrom04 = true;
    saveData();
  }
  if (!s.HasMigratedFrom08) {
    SettingsDataMigrations::FlameRaptorStep(s);
    s.HasMigratedFrom08 = true;
    saveData();
  }
  if (!s.HasMigratedFrom080) {
    s.WorkshopInEndlessPolicy = defaults().DefaultWorkshopinEndlessPolicy;
    s.HasMigratedFrom080 = true;
    saveData();
  }
}

void SettingsManager::ResetData() {
  if (!_data) return;
  _data->HasSeenTutorialOverlay = false;
  _data->HasSeenTutorialOverlayBow = false;
  _data->HasSeenTutorialOverlayJetpack = false;
  saveData();
}

// ---------------------------------------------------------------- saving

void SettingsManager::saveData() {
  if (!_data) return;
  // Returns before the repository is touched, so requests made during Initialize cost nothing but
  // this note.
  if (_deferSaves) {
    _saveDeferred = true;
    return;
  }
  engine::Debug::Log("saveData");
  DataRepository* repo = DataRepository::Instance();
  if (repo == nullptr) return;
  // True only when the store failed because the repository still waits for the player's answer.
  // Any other failure is not retried, and a later successful store clears the flag.
  _heldSavePending = !repo->StoreRecord(*_data, SettingsKey) && repo->IsAwaitingResetAnswer(SettingsKey);
}

void SettingsManager::Update() {
  if (_heldSavePending) {
    const DataRepository* repo = DataRepository::Instance();
    if (repo == nullptr) {
      _heldSavePending = false;
    } else if (!repo->IsAwaitingResetAnswer(SettingsKey)) {
      // Cleared before the call, since saveData raises it again if the store is held once more.
      // The record is written as it stands now, so all changes made during the wait go out in one
      // save.
      _heldSavePending = false;
      saveData();
    }
  }
  // The remembered size is not updated while windowed. On the return to full screen the comparison
  // is therefore with the size from before, and a difference is picked up then.
  if (!engine::Screen::fullScreen()) return;
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  if (width == _screenWidthLastFrame && height == _screenHeightLastFrame) return;
  refreshActiveScreenResolution();
  // Read afresh instead of reusing width and height, because the refresh may have changed the size
  // and the next frame would see another difference.
  _screenWidthLastFrame = engine::Screen::width();
  _screenHeightLastFrame = engine::Screen::height();
}

// ---------------------------------------------------------------- settings with their own logic

std::vector<std::string>* SettingsManager::GetSelectedEmoteIDs() {
  // Points into the record itself. Edits made through it change the live settings at once but
  // reach storage only with the next save.
  return _data && _data->SelectedEmotes ? &*_data->SelectedEmotes : nullptr;
}

void SettingsManager::SetSelectedEmoteIDs(std::vector<std::string> ids) {
  set(&SettingsData::SelectedEmotes, std::optional<std::vector<std::string>>(std::move(ids)));
}

void SettingsManager::SetControllerConfig(std::shared_ptr<::ControllerConfig> config) {
  set(&SettingsData::ControllerConfig, std::move(config));
}

std::optional<std::string> SettingsManager::GetCurrentLanguageID() const {
  // Checks the record directly instead of going through data(), whose fallback would hide that the
  // call came too early.
  if (!_data) {
    engine::Debug::LogWarning("_data is null; Check if settings data is intialized correctly");
    return std::nullopt;
  }
  return _data->UILanguageID;
}

void SettingsManager::SetLastSeenTikTok(const std::string& link) {
  // An absent stored link is unequal to any string, so the first link is saved even if it is
  // empty.
  if (!_data || _data->LastSeenTikTok == link) return;
  _data->LastSeenTikTok = link;
  saveData();
}

bool SettingsManager::GetForceRelayConnection() const {
  // The stored flag can be set on any build but has no effect outside the experimental branch.
  return ExperimentalBranchManager::IsExperimentalBranchBuild() && data().ForceRelayConnection;
}

bool SettingsManager::GetReadEULA() const { return !GameVersionManager::IsPS4Build() || data().HasReadEULA; }

// The event goes out after the field is written, so a listener that asks the getter hears the new
// volume.
void SettingsManager::setVolume(float SettingsData::*field, float volume, const char* eventName) {
  if (!_data) return;
  (*_data).*field = volume;
  saveData();
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}

void SettingsManager::SetSoundVolume(float volume) {
  setVolume(&SettingsData::SoundVolume, volume, GlobalEvents::SoundVolumeChanged);
}
void SettingsManager::SetMusicVolume(float volume) {
  setVolume(&SettingsData::MusicVolume, volume, GlobalEvents::MusicVolumeChanged);
}
void SettingsManager::SetCommentatorVolume(float volume) {
  setVolume(&SettingsData::CommentatorVolume, volume, GlobalEvents::CommentatorVolumeChanged);
}

float SettingsManager::GetTouchScreenBowAimSensitivity() {
  // A value up to 0.001 counts as unset, which is why this getter is not const. The replacement is
  // made in memory only and is stored with the next save; 0.7 serves when there are no designers'
  // data.
  if (_data && _data->TouchScreenBowAimSensitivity <= 0.001f) {
    _data->TouchScreenBowAimSensitivity =
        _defaultSettings ? _defaultSettings->DefaultTouchScreenBowAimSensitivity : 0.7f;
  }
  return data().TouchScreenBowAimSensitivity;
}

float SettingsManager::GetUIScale() {
  if (!_data) return deviceDefaultUIScale();
  if (!defaults().ValidateUIScale(_data->UIScale)) _data->UIScale = deviceDefaultUIScale();
  return _data->UIScale;
}

void SettingsManager::SetUIScale(float value) {
  if (!_data) return;
  // Stored and announced as given; the range check sits in GetUIScale. Listeners run before the
  // save but already find the new scale in the record.
  _data->UIScale = value;
  if (OnUIScaleChanged.listenerCount() > 0) OnUIScaleChanged.Invoke(value);
  saveData();
}

void SettingsManager::SetTapToLockOnEnabled(bool value) { set(&SettingsData::TapToLockOnEnabled, value); }

void SettingsManager::SetShowAutoAimToggle(bool value) { set(&SettingsData::ShowAutoAimToggle, value); }

void SettingsManager::SetDevLiveNotificationsEnabled(bool enabled) {
  if (!_data) return;
  // The record holds the opposite of the argument: false in the field means notifications are on.
  _data->DisableDevLiveNotifications = !enabled;
  saveData();
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->Dispatch(GlobalEvents::DevIsLiveSettingChanged);
  }
}

// Phones answer false whatever the record says, although a preset may have stored true there.
bool SettingsManager::GetVsyncOn() const { return !GameVersionManager::IsMobileBuild() && data().VsyncOn; }

void SettingsManager::SetVsyncOn(bool value) {
  if (!_data) return;
  _data->VsyncOn = value;
  saveData();
  applyVsync();
}

void SettingsManager::SetUseSkinInSingleplayer(bool) { saveData(); }

int SettingsManager::GetMaxNumTwitchEnemiesPerRound(const std::string& enemySpawnID) const {
  const auto& table = data().MaxTwitchEnemiesPerRound;
  // The default covers a missing table and a missing entry alike. A stored 0 is an entry and is
  // returned as 0.
  if (table) {
    const auto found = table->find(enemySpawnID);
    if (found != table->end()) return found->second;
  }
  return defaults().DefaultMaxTwitchSpawnsPerEnemyType;
}

void SettingsManager::SetMaxNumTwitchEnemiesPerRound(const std::string& enemySpawnID, int value) {
  if (!_data) return;
  // The table may be absent, and an optional must hold a map before it can be indexed.
  if (!_data->MaxTwitchEnemiesPerRound) _data->MaxTwitchEnemiesPerRound.emplace();
  (*_data->MaxTwitchEnemiesPerRound)[enemySpawnID] = value;
  saveData();
}

DifficultyTier SettingsManager::GetMinTierForTwitchEnemy(const std::string& enemySpawnID) const {
  const auto& table = data().MinTierForTwitchEnemySpawns;
  if (table) {
    const auto found = table->find(enemySpawnID);
    if (found != table->end()) return found->second;
  }
  return defaults().DefaultMinTierForTwitchSpawnPerEnemyType;
}

void SettingsManager::SetMinTierForTwitchEnemy(const std::string& enemySpawnID, DifficultyTier tier) {
  if (!_data) return;
  if (!_data->MinTierForTwitchEnemySpawns) _data->MinTierForTwitchEnemySpawns.emplace();
  (*_data->MinTierForTwitchEnemySpawns)[enemySpawnID] = tier;
  saveData();
}

// These names are plain English in any UI language, unlike the translated texts of
// GetDifficultyOptions.
std::string SettingsManager::GetStoryDifficultyString() const {
  switch (GetStoryDifficultyLevel()) {
    case DifficultyLevel::Normal: return "Normal";
    case DifficultyLevel::Hard: return "Hard";
    case DifficultyLevel::Insane: return "Insane";
  }
  return std::to_string(data().StoryDifficultyIndex);
}

CrossNetworkEnabledState SettingsManager::GetCachedMultiplayerCrossNetworkPlayEnabled() const {
  // Desktop and Switch are always enabled, whatever is stored. Elsewhere the stored state is
  // returned, which can also be Uninitialized.
  if (!GameVersionManager::IsConsoleOrMobileBuild() || GameVersionManager::IsSwitchBuild()) {
    return CrossNetworkEnabledState::Enabled;
  }
  return data().MultiplayerCrossNetworkPlayEnabled;
}

std::future<CrossNetworkEnabledState> SettingsManager::GetMultiplayerCrossNetworkPlayEnabledAsync() const {
  // No thread is started. The result, or the exception, is placed in the promise before the future
  // is handed out, so waiting on it returns at once, and the future stays valid after the promise
  // is gone.
  std::promise<CrossNetworkEnabledState> promise;
  try {
    promise.set_value(GetCachedMultiplayerCrossNetworkPlayEnabled());
  } catch (...) {
    promise.set_exception(std::current_exception());
  }
  return promise.get_future();
}

void SettingsManager::GetMultiplayerCrossNetworkPlayEnabled(
    const std::function<void(CrossNetworkEnabledState)>& callback) const {
  // The callback runs before this method returns, on the caller's thread; an empty one is skipped.
  if (callback) callback(GetCachedMultiplayerCrossNetworkPlayEnabled());
}

void SettingsManager::SetMultiplayerCrossNetworkPlayEnabled(bool enabled) {
  set(&SettingsData::MultiplayerCrossNetworkPlayEnabled,
      enabled ? CrossNetworkEnabledState::Enabled : CrossNetworkEnabledState::Disabled);
}

bool SettingsManager::HasSeenMultiplayerWarningMessage(const std::string& messageID) const {
  return data().LastSeenMultiplayerWarningMessageID == messageID;
}

double SettingsManager::GetDaysSinceSeenMultiplayerWarningMessage() const {
  // A warning seen 36 hours ago gives 1,296,000,000,000 / 864,000,000,000 = 1.5. A clock set back
  // since then gives a negative number.
  return static_cast<double>(UtcNowTicks() - data().DateSeenMultiplayerWarningTicks) / TicksPerDay;
}

void SettingsManager::MarkMultiplayerWarningSeen(const std::string& messageID) {
  if (!_data) return;
  _data->LastSeenMultiplayerWarningMessageID = messageID;
  _data->DateSeenMultiplayerWarningTicks = UtcNowTicks();
  saveData();
}

std::int64_t SettingsManager::UtcNowTicks() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  // Relies on system_clock counting from 1970-01-01. Nanoseconds divided by 100 are ticks, so one
  // second after that date gives 621355968010000000.
  return UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

// ---------------------------------------------------------------- engine-applied

int SettingsManager::GetSavedQualityIndex() const {
  const std::vector<std::string>& names = engine::QualitySettings::names();
  const std::optional<std::string>& wanted = data().QualityName;
  // The record keeps the level's name, not its position, so reordering the levels does not change
  // the player's choice. An unset or unknown name selects the last level: index 2 of three, or -1
  // when the list is empty.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (wanted && names[i] == *wanted) return static_cast<int>(i);
  return static_cast<int>(names.size()) - 1;
}

void SettingsManager::SetQuality(int index) {
  const std::vector<std::string>& names = engine::QualitySettings::names();
  // A missing record and an index out of range are both refused here, with the same warning,
  // before anything is changed.
  if (!_data || index < 0 || index >= static_cast<int>(names.size())) {
    engine::Debug::LogWarning("[SettingsManager] No quality level {}", index);
    return;
  }
  _data->QualityName = names[index];
  saveData();
  engine::QualitySettings::SetQualityLevel(index, true);
  // Applied again after the level, so the player's vertical sync choice holds whatever the new
  // level brings.
  applyVsync();
}

void SettingsManager::SetResolution(int width, int height) {
  // The longer side always becomes the width, so 1080 x 1920 is requested as 1920 x 1080.
  engine::Screen::SetResolution(std::max(width, height), std::min(width, height), engine::Screen::fullScreen());
}

void SettingsManager::applyVsync() const {
  if (!isDesktopFlavour()) return;
  engine::QualitySettings::SetVSyncCount(data().VsyncOn ? 1 : 0);
}

void SettingsManager::SetPostProcessingEnabled(bool enabled) {
  // The profiles are shared objects, so the switch shows wherever they are used. It happens even
  // without a record; only storing the flag is dropped then.
  for (const std::shared_ptr<PostProcessProfile>& profile : defaults().PostProcessProfiles) {
    if (!profile) continue;
    for (PostProcessEffect& effect : profile->Effects) effect.active = enabled;
  }
  set(&SettingsData::PostProcessingEnabled, enabled);
}

void SettingsManager::SetSlowMoDuringAttacksEnabled(bool enabled) {
  if (!_data) return;
  _data->SlowMoDuringAttacksEnabled = enabled;
  // The pointer is not owned and must stay valid while it is set here. Variables handed in after
  // Initialize get the value only at the next call.
  if (_gameVarData != nullptr) _gameVarData->SetSlowMoOnAttack(enabled);
  saveData();
}

// The record takes a clone, so the caller keeps its own layout and may go on changing it. Null
// removes the stored layout.
void SettingsManager::SetTouchControlsLayout(const TouchControlsLayoutData* layout) {
  set(&SettingsData::TouchControlsLayout, layout ? layout->Clone() : nullptr);
}

void SettingsManager::SetMaximumDeltaTime() {
  // A frame that took 0.3 s counts as at most 0.05 s on consoles and 0.16 s elsewhere, so the game
  // slows down instead of jumping ahead.
  engine::Time::SetMaximumDeltaTime(GameVersionManager::IsConsoleBuild() ? 0.05f : 0.16f);
}

void SettingsManager::checkSmallScreen() {
  // One tiny side is enough: a 3 x 900 window is also reset to 640 x 480.
  if (engine::Screen::width() < 5 || engine::Screen::height() < 5) {
    engine::Screen::SetResolution(640, 480, engine::Screen::fullScreen());
  }
}

void SettingsManager::refreshActiveScreenResolution() {
  if (GameVersionManager::IsMobileBuild()) return;
  SetResolution(engine::Screen::width(), engine::Screen::height());
}

// Runs at each Switch start and overwrites both stored values, so a different choice lasts only
// until the next start. Initialize calls it while saves are deferred, which merges the two saves
// into one.
void SettingsManager::setSwitchHardcodedSettings() {
  if (!_data) return;
  _data->MultiplayerCrossNetworkPlayEnabled = CrossNetworkEnabledState::Enabled;
  saveData();
  _data->GarbageSettings = GarbageSettings::RemoveSomeGarbage;
  saveData();
  engine::Debug::Log("SetSwitchHardcodedSettings, Quality = " + std::to_string(GetSavedQualityIndex()));
}

// ---------------------------------------------------------------- graphics presets

bool SettingsManager::TryGetMobileGraphicsPreset(std::shared_ptr<MobileGraphicsSettingsPreset>& preset,
                                                 const std::string& id) const {
  // Cleared first, so a caller that ignores the result, as GetCurrentGraphicsPreset does, gets
  // null for an unknown ID. If two presets share an ID, the first one wins.
  preset = nullptr;
  for (const std::shared_ptr<MobileGraphicsSettingsPreset>& candidate : _mobileGraphicsPresets) {
    if (candidate && candidate->Id == id) {
      preset = candidate;
      return true;
    }
  }
  return false;
}

std::shared_ptr<MobileGraphicsSettingsPreset> SettingsManager::GetCurrentGraphicsPreset() const {
  std::shared_ptr<MobileGraphicsSettingsPreset> preset;
  TryGetMobileGraphicsPreset(preset, data().MobileGraphicsSettingsPresetId);
  return preset;
}

void SettingsManager::SetCurrentGraphicsPreset(const std::shared_ptr<MobileGraphicsSettingsPreset>& preset) {
  if (!_data || !preset) return;
  // Set before the preset is applied, because the saves happen inside that call and must already
  // contain the new ID.
  _data->MobileGraphicsSettingsPresetId = preset->Id;
  ApplyMobileGraphicsPreset(*preset);
}

void SettingsManager::ApplyMobileGraphicsPreset(const MobileGraphicsSettingsPreset& preset) {
  const std::vector<engine::Resolution> resolutions = engine::Screen::resolutions();
  if (!resolutions.empty()) {
    // Scales the last listed resolution and not the current one, so applying a preset repeatedly
    // does not shrink the picture further. With 2400 x 1080 and 0.75 the result is 1800 x 810;
    // fractions are cut off.
    const engine::Resolution& last = resolutions.back();
    const int width = static_cast<int>(static_cast<float>(last.width) * preset.ResolutionPercentage);
    const int height = static_cast<int>(static_cast<float>(last.height) * preset.ResolutionPercentage);
    if (!GameVersionManager::IsGooglePlayPCBuild()) SetResolution(width, height);
  } else {
    engine::Debug::LogWarning("[{} error] This Platfom Screen.resolutions.Length is 0 or (Screen.resolutions == null)",
                              GameVersionManager::GetPlatformName());
  }
  // Both setters store as well as apply, so choosing a preset replaces the player's separate
  // choices for these two settings.
  SetPostProcessingEnabled(preset.PostProcessingEnabled);
  SetVsyncOn(preset.VSyncEnabled);
}

// ---------------------------------------------------------------- dropdown options

std::vector<std::string> SettingsManager::GetDifficultyOptions() const {
  // A dropdown reports a position, so changing the order of the entries changes what a chosen
  // position means.
  return {LocalizationManager::GetTranslatedString("Normal"), LocalizationManager::GetTranslatedString("Hard"),
          LocalizationManager::GetTranslatedString("Insane")};
}

std::vector<std::string> SettingsManager::GetGyroSensitivityOptions() const {
  return {LocalizationManager::GetTranslatedString("Gyro Disabled"),
          LocalizationManager::GetTranslatedString("Gyro When Using Bow"),
          LocalizationManager::GetTranslatedString("Gyro Always On")};
}
