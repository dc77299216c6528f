/*
 * Declares the component behind the settings screen, plus the small record for one screen size.
 * The Ref members start empty and are filled from outside: the builder creates the controls,
 * stores them here and binds their change events to the On... handlers. Field types and handler
 * signatures are therefore a contract with the builder, and changing either means changing the
 * wiring there. At run time control changes and button clicks enter through those handlers, while
 * the private flags and times carry what one call must remember for the next.
 */
#pragma once
// The tabbed settings screen. Every control writes its setting through the
// settings manager the moment it changes (the manager saves at once), so
// nothing waits for the screen to close; closing only writes the save
// container on phones and consoles and sends a changed multiplayer robot
// choice to the server. Filling the controls on opening writes nothing back:
// the handlers ignore changes until the filling has ended.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// These types appear here only inside Ref members and as pointers, so their names are enough. Code
// that calls into them needs the full headers, as the builder does.
class LocalizedTextField;
class SettingsMenuTabButton;
class SettingsItemsVisibilityController;
class SettingsControllerTabNavigationSetter;
class SettingsGroup;

// A screen size offered by the settings screen: "<width> x <height>".
struct SettingsResolution {
  // Both sizes start at 0, so a record that was never filled reads "0 x 0"; one holding 1920 and
  // 1080 reads "1920 x 1080".
  int Width = 0;
  int Height = 0;
  std::string Description() const { return std::to_string(Width) + " x " + std::to_string(Height); }
};

class SettingsMenu : public engine::Behaviour {
 public:
  // A child of the object that carries this component, holding the title, tab bar and contents. It
  // can be switched off while the menu's own object stays active.
  engine::Ref<engine::GameObject> RootContainer;
  std::vector<engine::Ref<SettingsMenuTabButton>> TabButtons;
  // One of the entries in TabButtons, not an extra button. The builder takes the last tab it made.
  engine::Ref<SettingsMenuTabButton> LanguageTabButton;
  engine::Ref<SettingsItemsVisibilityController> ItemVisibilityController;
  engine::Ref<SettingsControllerTabNavigationSetter> TabNavigationSetter;
  // Runs parallel to TabButtons: the builder appends to both in the same loop, so entry i here is
  // the group of tab i. Keep the order and length of the two equal.
  std::vector<engine::Ref<SettingsGroup>> SettingsGroups;
  // The least time between two volume test sounds, in seconds.
  float MinWaitBetweenSoundTests = 0.5f;
  // Holds the localized text on the button's label, not the button itself, so it serves to change
  // the wording. Clicks arrive through OnAchievementsButtonPressed.
  engine::Ref<LocalizedTextField> AchievementsButton;
  engine::Ref<engine::GameObject> MultiplayerCrossNetworkConsoleInfoLabel;

  engine::Ref<engine::Toggle> InvertMouseToggle;
  engine::Ref<engine::Toggle> EqualLookRatioToggle;
  engine::Ref<engine::Slider> MouseSensitivitySlider;
  engine::Ref<engine::Toggle> InvertControllerToggle;
  engine::Ref<engine::Slider> ControllerSensitivitySlider;
  engine::Ref<engine::Slider> TouchScreenSensitivitySlider;
  engine::Ref<engine::Slider> TouchScreenBowAimSensitivitySlider;
  engine::Ref<engine::Toggle> TapToLockOnToggle;
  engine::Ref<engine::Toggle> ShowAutoAimToggle;
  engine::Ref<engine::Dropdown> GyroscopeWrokModeDropDown;
  engine::Ref<engine::Toggle> InvertGyroToggle;
  engine::Ref<engine::Slider> GyroSensitivitySlider;
  engine::Ref<engine::Slider> UIScaleSlider;
  engine::Ref<engine::Dropdown> ScreenResolutionDropDown;
  engine::Ref<engine::Dropdown> QualityDropDown;
  engine::Ref<engine::Dropdown> MobileGraphicsPresetsDropdown;
  engine::Ref<engine::Toggle> FullScreenToggle;
  engine::Ref<engine::Toggle> VsyncOnToggle;
  engine::Ref<engine::Toggle> HideGameUIToggle;
  engine::Ref<engine::Toggle> PostProcessingEnabled;
  engine::Ref<engine::Toggle> EnableSlowMoOnAttack;
  engine::Ref<engine::Slider> SoundVolume;
  engine::Ref<engine::Slider> MusicVolume;
  engine::Ref<engine::Slider> CommentatorsVolume;
  engine::Ref<engine::Toggle> SubtitlesToggle;
  engine::Ref<engine::Toggle> VoiceChatToggle;
  engine::Ref<engine::Toggle> DevIsLiveEnabledToggle;
  engine::Ref<engine::Toggle> MuteEmotesToggle;
  engine::Ref<engine::Dropdown> WorkshopLevelPolicyDropdown;
  engine::Ref<engine::Dropdown> StoryModeDifficultyDropDown;
  engine::Ref<engine::Dropdown> GarbageSettingsDropdown;
  engine::Ref<engine::Toggle> PlayerPushesGarbageToggle;
  // The builder gives both enemy speed sliders the range 0 to 2 and TimeScale 0.25 to 2, where its
  // other sliders run from 0 to 1. Their values are multiples rather than fractions.
  engine::Ref<engine::Slider> EnemyMovementSpeed;
  engine::Ref<engine::Slider> EnemyAttackSpeed;
  engine::Ref<engine::Slider> TimeScale;
  engine::Ref<engine::Dropdown> RegionDropdown;
  engine::Ref<engine::Toggle> MultiplayerCrossNetworkPlayToggle;
  engine::Ref<engine::Toggle> RelayToggle;
  engine::Ref<engine::Dropdown> MultiplayerCharacterModelDropdown;
  engine::Ref<engine::Dropdown> CustomizationCharacterModelDropdown;
  engine::Ref<engine::Dropdown> MultiplayerFavoriteColorDropdown;
  engine::Ref<engine::Dropdown> CustomizationFavoriteColorDropdown;
  engine::Ref<engine::Toggle> UseSkinInSinglePlayer;

  void Show();
  void Hide();
  void OnReturnToGameClicked();
  void OnResetGameDataClicked();
  void ShowContentsForTab(SettingsMenuTabButton* tab);
  void ShowContentsForLanguageTab();
  SettingsMenuTabButton* GetCurrentlySelectedTabButton() const;
  bool HasPopulatedSettings() const { return _hasPopulatedSettings; }
  // Refers to the menu's own list, so it is valid only while the menu lives and shows later
  // changes to that list. Copy it to keep a snapshot.
  const std::vector<SettingsResolution>& ResolutionOptions() const { return _uniqueResolutionOptions; }
  // Volume samples played since the screen was made.
  int SoundTestsPlayed() const { return _soundTestsPlayed; }

  // Handlers without a parameter are reached through small wrappers in the builder that drop the
  // event's value. Those taking a float, bool or int are bound to the event directly, so their
  // parameter type must match the control's event.
  void OnInvertMouseValueChanged();
  void OnEqualLookRatioChanged();
  void OnInvertControllerValueChanged();
  void OnGyroscopeWrokModeDropDownValueChanged();
  void OnInvertGyroValueChanged();
  void OnMouseSensitivityValueChanged();
  void OnControllerSensitivityValueChanged();
  void OnTouchScreenSensitivityValueChanged(float value);
  void OnTouchScreenBowAimSensitivityValueChanged(float value);
  void OnGyroSensitivityValueChanged();
  void OnUIScaleValueChanged();
  void OnScreenResolutionChanged();
  void OnQualityValueChanged();
  void OnVsyncValueChanged();
  void OnFullScreenToggleChanged();
  void OnHideGameUIToggleChanged();
  void OnSoundVolumeChanged();
  void OnMusicVolumeChanged();
  void OnCommentatorsVolumeChanged();
  void OnSubtitleValueChanged();
  void OnEnableVoiceChatValueChanged();
  void OnDevLiveToggleChanged();
  void OnMuteEmotesToggleChanged();
  void OnRegionDropdownChanged();
  void OnCrossNetworkPlayToggleChanged();
  void OnRelayToggleChanged();
  void OnWorkshopPolicyDropdownChanged();
  void OnStoryDifficultyDropdownChanged();
  void OnGarbageSettingsDropdownChanged();
  void OnPlayerPushesGarbageToggleChanged();
  void OnUseSkinInSinglePlayerToggleChanged();
  void OnEnemyMovementSpeedChanged(float value);
  void OnEnemyAttackSpeedChanged(float value);
  void OnTimeScaleChanged(float value);
  void OnPostProcessingEnabledChanged(bool value);
  void OnGraphicsPresetChanged(int index);
  void OnSlowMoDuringAttacksEnabledChanged(bool value);
  void OnTapToLockOnChanged(bool value);
  void OnShowAutoAimToggleChanged(bool value);
  void OnMultiplayerCharacterModelDropdownChanged();
  void OnMultiplayerFavColorDropdownChanged();
  void OnCustomizationCharacterModelDropdownChanged();
  void OnCustomizationFavColorDropdownChanged();
  void OnTwitchEnemyLimitButtonClicked();
  void OnAchievementsButtonPressed();
  void OnEditControlButtonClicked();
  void OnEditTouchControlsLayoutButtonClicked();
  void OnManageBlockedPlayersButtonClicked();
  void OnEmoteSettingsButtonClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void populateSettings();
  void refreshResolutionOptions();
  // Dragging a slider reports many changes in a row, which is why samples are spaced by
  // MinWaitBetweenSoundTests: at 0.5, a sample played at 10.0 s rules out another at 10.3 s.
  void tryPlaySoundTest(bool commentator);
  void hideContentWhile(std::function<bool()> isOpen, std::function<void()> onClosed);
  // Both callbacks are taken by value, so the routine has its own copies and does not lean on the
  // caller's temporaries. Anything they capture by reference must still outlive the wait.
  engine::Routine hideContentRoutine(std::function<bool()> isOpen, std::function<void()> onClosed);
  void stopListening();

  // The builder attaches the handlers long before the controls are filled, so they are already
  // live during the filling. This flag must stay false until the last control is set, or a value
  // being loaded could be taken for a player's change.
  bool _hasPopulatedSettings = false;
  bool _hasEverShownSettingsMenu = false;
  bool _hasAddedEventListeners = false;
  bool _hasMultiplayerCustomizationChanges = false;
  float _timeOpened = 0.0f;
  float _lastSoundVolumeTime = 0.0f;
  int _soundTestsPlayed = 0;
  std::vector<SettingsResolution> _uniqueResolutionOptions;
};
