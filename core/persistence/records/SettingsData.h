/*
 * Holds the player's settings as plain public members and describes them to the JSON layer. The
 * defaults live in the member initialisers of SettingsData; JsonRecordTraits hands a visitor each
 * stored member's key and member pointer, then the place for unknown ones. A new setting therefore
 * needs two edits, the member and its entry in that list: a member left out of the list still
 * compiles but never reaches the visitor. The input-mapping preferences and the touch layout hang
 * off the record by shared pointers that start null.
 */
#pragma once
// The player's settings and has-seen flags: one record per player, saved
// whole after every change. Its members are written in the order below under
// their own names; a member the stored text lacks keeps the value the
// constructor gives it, which is what the migrations of an older record rely
// on. Members written by a newer build are kept and written back unchanged.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/persistence/JsonMapping.h"
#include "core/persistence/records/DifficultyTier.h"
#include "core/persistence/records/GarbageSettings.h"
#include "core/persistence/records/TouchControlsLayoutData.h"

// SettingsData has a member of this same name, so the class writes the type as
// ::GyroscopeWorkMode. The initialiser can drop the leading :: because name lookup before a ::
// ignores data members.
enum class GyroscopeWorkMode { Disable = 0, WhenAimingBow = 1, AlwaysOn = 2 };

enum class CrossNetworkEnabledState { Uninitialized = 0, Enabled = 1, Disabled = 2 };

// Spelt with a small "in", unlike the member WorkshopInEndlessPolicy, so the two names do not
// clash and the member needs no :: before its type.
enum class WorkshopinEndlessPolicy { OnlyWorkshop = 0, NoWorkshop = 1, BothWorkshopAndNormalLevels = 2 };

enum class PreferredRegion {
  Auto = 0,
  USEast = 1,
  Australia = 2,
  Brazil = 3,
  EUWest = 4,
  Japan = 5,
  AsiaEast = 6,
  USWest = 7,
  EUEast = 8,
};

enum class DifficultyLevel { Normal = 0, Hard = 1, Insane = 2 };

// The input-mapping preferences the input layer saves with the settings.
class ControllerConfig {
 public:
  std::map<std::string, std::string> InputMapKeyValuePrefs;
};

VORNAK_JSON_RECORD(ControllerConfig, InputMapKeyValuePrefs)

#ifndef VORNAK_BUILD_FLAVOUR
#define VORNAK_BUILD_FLAVOUR 0
#endif

class SettingsData {
 public:
  // The Xbox One flavour (build-flavour number 5) asks the player about
  // cross-network play; every other flavour starts with it on.
  static constexpr CrossNetworkEnabledState InitialCrossNetworkState =
      VORNAK_BUILD_FLAVOUR == 5 ? CrossNetworkEnabledState::Uninitialized : CrossNetworkEnabledState::Enabled;

  float MouseSensitivity = 0.4f;
  float ControllerSensitivity = 0.0f;
  float TouchScreenSensitivity = 0.7f;
  float TouchScreenBowAimSensitivity = 0.7f;
  bool InvertMouse = false;
  bool EqualLookRatio = false;
  bool InvertController = false;
  float GyroSensitivity = 0.0f;
  bool IsGyroInverted = false;
  ::GyroscopeWorkMode GyroscopeWorkMode = GyroscopeWorkMode::WhenAimingBow;
  // No value means that no name is stored, which is distinct from an empty string.
  std::optional<std::string> QualityName;
  // Null until set. Copying a SettingsData copies only the pointer, so both copies then share one
  // ControllerConfig and a change through either shows in both.
  std::shared_ptr<::ControllerConfig> ControllerConfig;
  float SoundVolume = 1.0f;
  float MusicVolume = 1.0f;
  float CommentatorVolume = 1.0f;
  bool ShowSubtitles = true;
  bool VoiceChat = true;
  int StoryDifficultyIndex = 0;
  float EnemyMovementSpeedScale = 1.0f;
  float EnemyAttackSpeedScale = 1.0f;
  float TimeScale = 1.0f;
  // The flags start false, so a flag added later reads as "not seen" in an older record that lacks
  // it.
  bool HasSeenPrivacyPolicyArrow = false;
  bool HasSentFeedback = false;
  bool HasPlayedStoryTutorial = false;
  bool HasSeenTutorialOverlay = false;
  bool HasSeenTutorialOverlayBow = false;
  bool HasSeenTutorialOverlayJetpack = false;
  bool HasSeenTutorialOverlayKick = false;
  bool HasSeenTutorialOverlayHammer = false;
  bool HasSeenTutorialOverlayFlameBreath = false;
  bool HasSeenTutorialOverlayAimTime = false;
  bool HasCompletedAttributionSurvey = false;
  std::optional<std::string> LastSeenTikTok;
  // UTC, in 100-nanosecond ticks since 0001-01-01.
  std::int64_t DateSeenMultiplayerWarningTicks = 0;
  std::optional<std::string> LastSeenMultiplayerWarningMessageID;
  // Starts as a present but empty map, not as no value. Both states are possible, so test the
  // optional before dereferencing it; the same goes for the tier map below.
  std::optional<std::map<std::string, int>> MaxTwitchEnemiesPerRound = std::map<std::string, int>{};
  std::optional<std::map<std::string, DifficultyTier>> MinTierForTwitchEnemySpawns =
      std::map<std::string, DifficultyTier>{};
  int MaxTwitchEnemiesPerPlayerPerRound = 0;
  int TwitchSpawnsAddedPerDifficultyTier = 0;
  int TwitchSpawnsStartNumber = 0;
  WorkshopinEndlessPolicy WorkshopInEndlessPolicy = WorkshopinEndlessPolicy::OnlyWorkshop;
  bool DisableDevLiveNotifications = false;
  bool MuteTwitchEmotes = false;
  bool HideGameUI = false;
  ::PreferredRegion PreferredRegion = PreferredRegion::Auto;
  ::GarbageSettings GarbageSettings = GarbageSettings::KeepAllGarbage;
  bool PlayerPushesGarbage = false;
  bool PostProcessingEnabled = true;
  // Starts with no value, unlike the Twitch maps above, so "never chosen" can be told from an
  // empty choice.
  std::optional<std::vector<std::string>> SelectedEmotes;
  int EmoteVoiceID = 0;
  float EmotePitchAdjustment = 0.0f;
  bool CustomCoopChallengesUseFriendlyFire = false;
  int MultiplayerCharacterModelIndex = 0;
  int MultiplayerFavColorIndex = 0;
  // Depends on the build only until a stored value replaces it: flavour 5 starts at Uninitialized,
  // while the fallback flavour 0 starts at Enabled.
  CrossNetworkEnabledState MultiplayerCrossNetworkPlayEnabled = InitialCrossNetworkState;
  std::optional<std::string> UILanguageID;
  std::optional<std::string> LastUILanguageID;
  bool HasReadEULA = false;
  bool VsyncOn = false;
  int HasMigratedUpTo = 0;
  bool ForceRelayConnection = false;
  std::string MobileGraphicsSettingsPresetId = "preset_fast";
  bool SlowMoDuringAttacksEnabled = true;
  bool TapToLockOnEnabled = true;
  bool ShowAutoAimToggle = true;
  float UIScale = 1.0f;
  // Shared between copies of the record like ControllerConfig; TouchControlsLayoutData::Clone
  // gives a separate layout to edit.
  std::shared_ptr<TouchControlsLayoutData> TouchControlsLayout;
  // HasMigratedFrom08 and HasMigratedFrom080 are two separate members with separate keys, so
  // neither can stand in for the other.
  bool HasMigratedFrom04 = false;
  bool HasMigratedFrom05 = false;
  bool HasMigratedFrom08 = false;
  bool HasMigratedFrom080 = false;

  // Members of the stored text that this build does not know.
  OrderedJson UnknownMembers = OrderedJson::object();

  // The multiplayer skin is never used in single player; not stored.
  bool UseSkinInSingleplayer() const { return false; }
};

// Makes the key from the member's own name: UIScale becomes v.field("UIScale",
// &SettingsData::UIScale);. Renaming a member thus renames its key, and the old key in saved text
// then counts as unknown. The semicolon belongs to the macro, so the expansions follow one another
// as statements.
#define VORNAK_SETTINGS_FIELD_(Type, member) v.field(#member, &Type::member);

template <>
struct JsonRecordTraits<SettingsData> {
  static constexpr std::string_view name = "SettingsData";
  template <class V>
  static void members(V& v) {
    // The order here, not the order of declaration, is the order in which the visitor gets the
    // members. unknownMembers comes last, once every known key has been named.
    VORNAK_JSON_FOR_EACH(
        VORNAK_SETTINGS_FIELD_, SettingsData, MouseSensitivity, ControllerSensitivity, TouchScreenSensitivity,
        TouchScreenBowAimSensitivity, InvertMouse, EqualLookRatio, InvertController, GyroSensitivity, IsGyroInverted,
        GyroscopeWorkMode, QualityName, ControllerConfig, SoundVolume, MusicVolume, CommentatorVolume, ShowSubtitles,
        VoiceChat, StoryDifficultyIndex, EnemyMovementSpeedScale, EnemyAttackSpeedScale, TimeScale,
        HasSeenPrivacyPolicyArrow, HasSentFeedback, HasPlayedStoryTutorial, HasSeenTutorialOverlay,
        HasSeenTutorialOverlayBow, HasSeenTutorialOverlayJetpack, HasSeenTutorialOverlayKick,
        HasSeenTutorialOverlayHammer, HasSeenTutorialOverlayFlameBreath, HasSeenTutorialOverlayAimTime,
        HasCompletedAttributionSurvey, LastSeenTikTok, DateSeenMultiplayerWarningTicks,
        LastSeenMultiplayerWarningMessageID, MaxTwitchEnemiesPerRound, MinTierForTwitchEnemySpawns,
        MaxTwitchEnemiesPerPlayerPerRound, TwitchSpawnsAddedPerDifficultyTier, TwitchSpawnsStartNumber,
        WorkshopInEndlessPolicy, DisableDevLiveNotifications, MuteTwitchEmotes, HideGameUI, PreferredRegion,
        GarbageSettings, PlayerPushesGarbage, PostProcessingEnabled, SelectedEmotes, EmoteVoiceID, EmotePitchAdjustment,
        CustomCoopChallengesUseFriendlyFire, MultiplayerCharacterModelIndex, MultiplayerFavColorIndex,
        MultiplayerCrossNetworkPlayEnabled, UILanguageID, LastUILanguageID, HasReadEULA, VsyncOn, HasMigratedUpTo,
        ForceRelayConnection, MobileGraphicsSettingsPresetId, SlowMoDuringAttacksEnabled, TapToLockOnEnabled,
        ShowAutoAimToggle, UIScale, TouchControlsLayout, HasMigratedFrom04, HasMigratedFrom05, HasMigratedFrom08,
        HasMigratedFrom080)
    v.unknownMembers(&SettingsData::UnknownMembers);
  }
};

#undef VORNAK_SETTINGS_FIELD_
