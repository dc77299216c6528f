/*
 * Fills the settings screen's controls from the stored settings and writes each change the player
 * makes back, mostly through SettingsManager. Show activates the object and calls
 * populateSettings, which clears _hasPopulatedSettings while it fills the controls and sets it
 * again at the end; most change handlers return while it is clear, so filling does not count as
 * player input. A language change runs populateSettings again for as long as the menu is
 * listening, which lasts from Show until Hide or OnDestroy. Drop-downs are tied to their data by
 * position, so the order used for filling must match the order the handlers index. Buttons that
 * open another screen hide the content container in a routine until that screen closes.
 */
#include "ui/settings/SettingsMenu.h"

#include <algorithm>
#include <array>

#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/persistence/DataRepository.h"
#include "core/util/StringUtils.h"
#include "engine/Log.h"
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "flow/GameFlowManager.h"
#include "input/ControlMapper.h"
#include "input/InputManager.h"
#include "input/TouchControlsEditor.h"
#include "input/TouchControlsUI.h"
#include "modes/EmoteSettingsUI.h"
#include "online/BlockListSettingsUI.h"
#include "online/MultiplayerMatchManager.h"
#include "platform/AchievementProgressUI.h"
#include "robots/MultiplayerCharacterCustomizationManager.h"
#include "story/speech/SpeechAudioManager.h"
#include "streaming/TwitchEnemySettingsMenu.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/PreferredRegionUtils.h"
#include "ui/settings/SettingsGroup.h"
#include "ui/settings/SettingsItemsVisibilityController.h"
#include "ui/settings/SettingsManager.h"
#include "ui/settings/SettingsMenuTabButton.h"
#include "ui/text/LocalizationManager.h"
#include "ui/text/LocalizedTextField.h"

namespace {

// The workshop policies in the order the screen offers them.
constexpr std::array<WorkshopinEndlessPolicy, 3> kPolicyOrder = {WorkshopinEndlessPolicy::BothWorkshopAndNormalLevels,
                                                                 WorkshopinEndlessPolicy::OnlyWorkshop,
                                                                 WorkshopinEndlessPolicy::NoWorkshop};

// The returned text is not shown as it stands: populateSettings passes it through
// AddSpacesToCamelCasedString and uses the result as a translation key. Changing a string here
// therefore changes which translation is looked up.
const char* policyName(WorkshopinEndlessPolicy policy) {
  switch (policy) {
    case WorkshopinEndlessPolicy::OnlyWorkshop: return "OnlyWorkshop";
    case WorkshopinEndlessPolicy::NoWorkshop: return "NoWorkshop";
    case WorkshopinEndlessPolicy::BothWorkshopAndNormalLevels: return "BothWorkshopAndNormalLevels";
  }
  // Reached only by a value outside the three cases, for example one cast from a bad integer.
  return "";
}

// Either instance may be null, so callers test the result before using it.
SettingsManager* settings() { return SettingsManager::Instance(); }
GameUIRoot* uiRoot() { return GameUIRoot::Instance(); }

// Sets the limits before the value, so the value is applied against its own range and not the one
// the slider had before. A control that is not assigned is skipped, which lets one
// populateSettings serve layouts that lack some controls.
void fillSlider(const engine::Ref<engine::Slider>& slider, float min, float max, float value) {
  if (!slider) return;
  slider->SetMinValue(min);
  slider->SetMaxValue(max);
  slider->SetValue(value);
}

void fillToggle(const engine::Ref<engine::Toggle>& toggle, bool on) {
  if (toggle) toggle->SetIsOn(on);
}

// Replaces the whole list, since the menu is filled again on each Show and on each language
// change. The index goes in last because it refers to the new options; callers may pass -1 when
// nothing in the list matches.
void fillDropdown(const engine::Ref<engine::Dropdown>& dropdown, const std::vector<std::string>& options, int value) {
  if (!dropdown) return;
  dropdown->ClearOptions();
  dropdown->AddOptions(options);
  dropdown->SetValue(value);
}

// A null option becomes an empty text and is not dropped. Dropping it would shift the later
// entries, and the drop-down index would then point at a different model or colour in the
// customization manager.
std::vector<std::string> optionTexts(const MultiplayerCharacterCustomizationManager::Options& options) {
  std::vector<std::string> texts;
  texts.reserve(options.size());
  for (const auto& option : options) texts.push_back(option ? option->text : std::string());
  return texts;
}

}  // namespace

// Prepares what does not depend on stored values: the resolution list, the visibility of items and
// the navigation between them. Values are filled in later, by Show.
void SettingsMenu::Awake() {
  refreshResolutionOptions();
  // Hiding first: the navigation below skips the hidden controls.
  if (ItemVisibilityController) ItemVisibilityController->SetVisibility();
  if (TabNavigationSetter) TabNavigationSetter->InitializeSetter();
  for (const engine::Ref<SettingsGroup>& group : SettingsGroups)
    if (group) group->SetGroupNavigation();
}

// Stamps the opening time before filling, because OnScreenResolutionChanged measures from it.
// Filling also comes before the tab search, since the very first populateSettings is what selects
// a tab.
void SettingsMenu::Show() {
  _timeOpened = engine::Time::realtimeSinceStartup();
  gameObject()->SetActive(true);
  populateSettings();
  InputManager* input = InputManager::Instance();
  // With a controller in use, focus has to rest on something, so the selected tab becomes the
  // select target and is clicked in code to bring up its contents.
  if (input != nullptr && input->IsControllerActive()) {
    for (const engine::Ref<SettingsMenuTabButton>& tab : TabButtons) {
      if (!tab || !tab->IsSelected()) continue;
      input->SetControllerSelectTarget(tab->gameObject());
      tab->OnTabButtonClicked();
    }
  }
  // The flag keeps a second Show without a Hide between them from registering the callback twice.
  // If there is no event manager yet, the flag stays false and the next Show tries again.
  if (!_hasAddedEventListeners) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->AddEventListener(GlobalEvents::UILanguageChanged,
                               GlobalEventManager::Callback::Bind(this, &SettingsMenu::populateSettings));
      _hasAddedEventListeners = true;
    }
  }
}

// Copies the stored settings into the controls and can be run repeatedly. It serves both as the
// fill step of Show and as the language callback, which is why translated option lists are rebuilt
// here and not once in Awake.
void SettingsMenu::populateSettings() {
  // Cleared first so that change events raised by the fills below stop at the handlers' guard.
  // With no settings manager the method leaves at once and the flag stays false, so the guarded
  // handlers remain inactive.
  _hasPopulatedSettings = false;
  SettingsManager* manager = settings();
  if (manager == nullptr) return;
  const DefaultSettingsData* defaults = manager->DefaultSettings();
  // Stands in for the slider limits when the manager has no defaults. It is a local of the whole
  // method, so the reference d stays valid to the end whichever object it is bound to.
  const DefaultSettingsData fallback;
  const DefaultSettingsData& d = defaults != nullptr ? *defaults : fallback;
  // Runs once per menu object, on the first fill that finds a first tab. Later fills leave the
  // selection alone, so reopening the menu or changing the language keeps the player on the
  // current tab.
  if (!_hasEverShownSettingsMenu && !TabButtons.empty() && TabButtons.front()) {
    ShowContentsForTab(TabButtons.front().get());
    _hasEverShownSettingsMenu = true;
  }
  fillToggle(InvertMouseToggle, manager->GetInvertMouse());
  fillToggle(EqualLookRatioToggle, manager->GetEqualLookRatio());
  fillSlider(MouseSensitivitySlider, d.MinMouseSensitivity, d.MaxMouseSensitivity, manager->GetMouseSensitivity());
  fillSlider(ControllerSensitivitySlider, d.MinControllerSensitivity, d.MaxControllerSensitivity,
             manager->GetControllerSensitivity());
  fillSlider(TouchScreenSensitivitySlider, d.MinTouchScreenSensitivity, d.MaxTouchScreenSensitivity,
             manager->GetTouchScreenSensitivity());
  fillToggle(TapToLockOnToggle, manager->GetTapToLockOnEnabled());
  fillToggle(ShowAutoAimToggle, manager->GetShowAutoAimToggle());
  fillSlider(TouchScreenBowAimSensitivitySlider, d.MinTouchScreenBowAimSensitivity, d.MaxTouchScreenBowAimSensitivity,
             manager->GetTouchScreenBowAimSensitivity());

  fillToggle(InvertGyroToggle, manager->IsGyroInverted());
  fillSlider(GyroSensitivitySlider, d.MinGyroSensitivity, d.MaxGyroSensitivity, manager->GetGyroSensitivity());
  fillSlider(UIScaleSlider, d.MinUIScale, d.MaxUIScale, manager->GetUIScale());
  if (GyroscopeWrokModeDropDown) {
    // The index first, then the options, as the stored mode may lie beyond
    // an empty list.
    GyroscopeWrokModeDropDown->SetValue(static_cast<int>(manager->GetGyroscopeWorkMode()));
    GyroscopeWrokModeDropDown->ClearOptions();
    GyroscopeWrokModeDropDown->AddOptions(manager->GetGyroSensitivityOptions());
    GyroscopeWrokModeDropDown->SetValue(static_cast<int>(manager->GetGyroscopeWorkMode()));
  }

  fillToggle(RelayToggle, manager->GetForceRelayConnection());
  // Reads the resolutions again right before the drop-down is built from them.
  // OnScreenResolutionChanged looks its index up in this same list, so the two must have the same
  // entries in the same order.
  refreshResolutionOptions();
  if (!GameVersionManager::IsMobileBuild()) {
    if (ScreenResolutionDropDown) {
      std::vector<std::string> texts;
      int selected = -1;
      const int width = engine::Screen::width();
      const int height = engine::Screen::height();
      for (std::size_t i = 0; i < _uniqueResolutionOptions.size(); ++i) {
        texts.push_back(_uniqueResolutionOptions[i].Description());
        // Takes the first entry equal to the current screen size. With entries 1280x720 and
        // 1920x1080 and a 1920x1080 screen, selected becomes 1; a window of 1000x700 matches
        // neither and leaves it at -1.
        if (selected < 0 && _uniqueResolutionOptions[i].Width == width && _uniqueResolutionOptions[i].Height == height)
          selected = static_cast<int>(i);
      }
      fillDropdown(ScreenResolutionDropDown, texts, selected);
    }
    if (QualityDropDown) {
      std::vector<std::string> texts;
      // Entries keep the order of the engine's quality names, so the position doubles as the
      // quality level; OnQualityValueChanged passes it on unchanged.
      for (const std::string& name : engine::QualitySettings::names())
        texts.push_back(LocalizationManager::GetTranslatedString(name));
      fillDropdown(QualityDropDown, texts, engine::QualitySettings::GetQualityLevel());
    }
  }
  engine::Debug::Log("MobileGraphicsPresetsDropdown = {}", MobileGraphicsPresetsDropdown ? "True" : "False");
  if (MobileGraphicsPresetsDropdown) {
    std::vector<std::string> texts;
    int selected = -1;
    const auto current = manager->GetCurrentGraphicsPreset();
    const auto& presets = manager->MobileGraphicsPresets();
    for (std::size_t i = 0; i < presets.size(); ++i) {
      const std::string translated = presets[i] ? LocalizationManager::GetTranslatedString(presets[i]->Id) : "";
      // Shows the preset's own name when its Id has no translation. A null preset still adds a
      // blank entry, which keeps positions equal to those in MobileGraphicsPresets, where
      // OnGraphicsPresetChanged looks the index up.
      texts.push_back(translated.empty() && presets[i] ? presets[i]->Name : translated);
      if (presets[i] == current) selected = static_cast<int>(i);
    }
    fillDropdown(MobileGraphicsPresetsDropdown, texts, selected);
  }
  fillToggle(FullScreenToggle, engine::Screen::fullScreen());
  fillToggle(HideGameUIToggle, manager->ShouldHideGameUI());
  fillToggle(VsyncOnToggle, manager->GetVsyncOn());
  fillToggle(PostProcessingEnabled, manager->GetPostProcessingEnabled());

  // Starts the wait between test sounds anew, so a volume change made immediately after the menu
  // is filled stores the value without playing a sample.
  _lastSoundVolumeTime = engine::Time::realtimeSinceStartup();
  // On PS4 the button's text comes from a different localization key, swapped here on each fill.
  if (GameVersionManager::IsPS4Build() && AchievementsButton) AchievementsButton->ChangeIDAndTryLocalize("trophies!");

  fillSlider(SoundVolume, 0.0f, 1.0f, manager->GetSoundVolume());
  fillSlider(MusicVolume, 0.0f, 1.0f, manager->GetMusicVolume());
  fillSlider(CommentatorsVolume, 0.0f, 1.0f, manager->GetCommentatorVolume());
  fillToggle(SubtitlesToggle, manager->ShouldShowSubtitles());
  fillToggle(DevIsLiveEnabledToggle, manager->AreDevLiveNotificationsEnabled());
  fillToggle(MuteEmotesToggle, manager->AreEmotesMuted());

  if (WorkshopLevelPolicyDropdown) {
    std::vector<std::string> texts;
    // Falls back to the first entry, both kinds of levels, if the stored policy is not in the
    // table. The index is a position in kPolicyOrder and not the enum's number: a stored
    // NoWorkshop gives 2 here, and the handler turns 2 back into NoWorkshop through the same
    // table.
    int selected = 0;
    for (std::size_t i = 0; i < kPolicyOrder.size(); ++i) {
      texts.push_back(LocalizationManager::GetTranslatedString(
          StringUtils::AddSpacesToCamelCasedString(policyName(kPolicyOrder[i]))));
      if (kPolicyOrder[i] == manager->GetWorkshopInEndlessPolicy()) selected = static_cast<int>(i);
    }
    fillDropdown(WorkshopLevelPolicyDropdown, texts, selected);
  }

  if (RegionDropdown) {
    std::vector<std::string> texts;
    for (PreferredRegion region : PreferredRegionUtils::GetAvailableRegions())
      texts.emplace_back(PreferredRegionUtils::GetName(region));
    RegionDropdown->ClearOptions();
    RegionDropdown->AddOptions(texts);
    // Regions are matched by name, both here and in OnRegionDropdownChanged, so the list may hold
    // just the available ones in whatever order they come. If the stored region is not among them,
    // no index is set and the stored choice is left as it is.
    const std::string stored = PreferredRegionUtils::GetName(manager->GetPreferredRegion());
    const auto found = std::find(texts.begin(), texts.end(), stored);
    if (found != texts.end()) RegionDropdown->SetValue(static_cast<int>(found - texts.begin()));
  }

  fillToggle(EnableSlowMoOnAttack, manager->GetSlowMoDuringAttacksEnabled());
  fillDropdown(StoryModeDifficultyDropDown, manager->GetDifficultyOptions(), manager->GetStoryDifficultyIndex());
  if (GarbageSettingsDropdown) {
    // Translation starts from the options already in the drop-down. Without a localization manager
    // those are kept, and the index is still set below.
    if (const LocalizationManager* localization = LocalizationManager::Instance()) {
      GarbageSettingsDropdown->SetOptions(localization->GetTranslatedOptionData(*GarbageSettingsDropdown));
    }
    // Uses the enum's number as the position, and the handler casts it back, so the options must
    // be listed in the order of the GarbageSettings values.
    GarbageSettingsDropdown->SetValue(static_cast<int>(manager->GetGarbageSettings()));
  }
  fillToggle(PlayerPushesGarbageToggle, manager->GetPlayerPushesGarbage());

  // The multiplayer and the customization drop-downs are two views of one stored choice: each pair
  // gets the same texts and the same index. A change made in one shows in the other after the next
  // fill.
  if (const MultiplayerCharacterCustomizationManager* customization =
          MultiplayerCharacterCustomizationManager::Instance()) {
    const std::vector<std::string> models = optionTexts(customization->GetCharacterModelDropdownOptions(false));
    fillDropdown(MultiplayerCharacterModelDropdown, models, customization->GetDropdownIndex());
    fillDropdown(CustomizationCharacterModelDropdown, models, customization->GetDropdownIndex());
    const std::vector<std::string> colors = optionTexts(customization->GetColorDropdownOptions(true));
    fillDropdown(MultiplayerFavoriteColorDropdown, colors, customization->GetMultiplayerFavColorIndex());
    fillDropdown(CustomizationFavoriteColorDropdown, colors, customization->GetMultiplayerFavColorIndex());
  }
  fillToggle(UseSkinInSinglePlayer, false);

  // On Xbox One this step is skipped, so the toggle and its info label keep the state they already
  // have. Elsewhere the toggle is usable, and any cached state other than Enabled shows as off.
  if (!GameVersionManager::IsXboxOneBuild()) {
    if (MultiplayerCrossNetworkPlayToggle) {
      MultiplayerCrossNetworkPlayToggle->SetInteractable(true);
      MultiplayerCrossNetworkPlayToggle->SetIsOn(manager->GetCachedMultiplayerCrossNetworkPlayEnabled() ==
                                                 CrossNetworkEnabledState::Enabled);
    }
    if (MultiplayerCrossNetworkConsoleInfoLabel) MultiplayerCrossNetworkConsoleInfoLabel->SetActive(false);
  }
  // Set only after the last control is filled; from here on a change counts as the player's and is
  // written.
  _hasPopulatedSettings = true;
}

// Builds the list of sizes without repeats and leaves it empty on mobile. An engine can report one
// size several times, once per refresh rate: 1920x1080 at 60 Hz followed by 1920x1080 at 144 Hz
// gives one entry. Each size is compared with the last one kept, so this relies on equal sizes
// being next to each other.
void SettingsMenu::refreshResolutionOptions() {
  _uniqueResolutionOptions.clear();
  if (GameVersionManager::IsMobileBuild()) return;
  for (const engine::Resolution& resolution : engine::Screen::resolutions()) {
    if (!_uniqueResolutionOptions.empty() && _uniqueResolutionOptions.back().Width == resolution.width &&
        _uniqueResolutionOptions.back().Height == resolution.height)
      continue;
    _uniqueResolutionOptions.push_back({resolution.width, resolution.height});
  }
}

// May be called when the menu is already closed: the object is then just deactivated again, no
// save is made for it, and stopListening finds nothing to remove.
void SettingsMenu::Hide() {
  // Read before the object is deactivated, as afterwards it would be false in every case and the
  // save below would not happen.
  const bool wasOpen = gameObject()->activeInHierarchy();
  gameObject()->SetActive(false);
  if (GameUIRoot* root = uiRoot()) root->RefreshCursorEnabled();
  // On console and mobile builds, outside the editor, closing an open menu is the point at which
  // the data container is saved.
  if (GameVersionManager::IsConsoleOrMobileBuild() && !GameVersionManager::IsEngineEditor() && wasOpen) {
    if (DataRepository* repository = DataRepository::Instance()) repository->SaveDataContainer();
  }
  // Sends model and colour changes once, on closing, and not for each drop-down change. While no
  // client session is running the flag stays set, so a later Hide during one still sends them.
  if (_hasMultiplayerCustomizationChanges && engine::net::Network::IsRunning() && engine::net::Network::IsClient()) {
    MultiplayerMatchManager::SendClientCharacterCustomizationEvent();
    _hasMultiplayerCustomizationChanges = false;
  }
  stopListening();
}

// Covers destruction without a Hide before it; otherwise the event manager would keep a callback
// bound to a destroyed menu.
void SettingsMenu::OnDestroy() { stopListening(); }

// Safe to repeat: the flag is cleared on the first call and later calls return early. Removal
// builds its callback from the same object and method as Show did, so the two Bind calls must be
// kept in step.
void SettingsMenu::stopListening() {
  if (!_hasAddedEventListeners) return;
  _hasAddedEventListeners = false;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener(GlobalEvents::UILanguageChanged,
                                GlobalEventManager::Callback::Bind(this, &SettingsMenu::populateSettings));
  }
}

void SettingsMenu::OnReturnToGameClicked() {
  Hide();
  GameUIRoot* root = uiRoot();
  if (root != nullptr && root->TouchControlsUI) root->TouchControlsUI->Refresh();
}

// The reset runs before Hide, so any save that Hide makes comes after the progress was reset.
void SettingsMenu::OnResetGameDataClicked() {
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->ResetMetagameProgress();
  Hide();
}

// Switches everything off before switching one tab on, which leaves at most one tab selected and
// its content visible, even when tabs share a content object. Passing null ends with no tab
// selected.
void SettingsMenu::ShowContentsForTab(SettingsMenuTabButton* tab) {
  for (const engine::Ref<SettingsMenuTabButton>& button : TabButtons) {
    if (!button) continue;
    if (button->ContentToShow) button->ContentToShow->SetActive(false);
    button->SetSelected(false);
  }
  if (tab == nullptr) return;
  if (tab->ContentToShow) tab->ContentToShow->SetActive(true);
  tab->SetSelected(true);
}

void SettingsMenu::ShowContentsForLanguageTab() { ShowContentsForTab(LanguageTabButton.get()); }

// Returns the first selected tab in list order, or null if none is selected. The list keeps
// ownership.
SettingsMenuTabButton* SettingsMenu::GetCurrentlySelectedTabButton() const {
  for (const engine::Ref<SettingsMenuTabButton>& button : TabButtons)
    if (button && button->IsSelected()) return button.get();
  return nullptr;
}

// Plays a sample of the new volume, but not for every step of a slider drag. With a wait of 0.5 s
// and the last test at 10.0, a change at 10.5 stays silent and one at 10.6 plays and restarts the
// wait. The commentator slider gets a speech clip, so it is heard through the voice it adjusts.
void SettingsMenu::tryPlaySoundTest(bool commentator) {
  const float now = engine::Time::realtimeSinceStartup();
  if (now <= _lastSoundVolumeTime + MinWaitBetweenSoundTests) return;
  _lastSoundVolumeTime = now;
  ++_soundTestsPlayed;
  if (commentator) {
    if (SpeechAudioManager* speech = SpeechAudioManager::Instance()) speech->PlayOneOffAudioClip("VolumeRobotHello", 0);
    return;
  }
  const AudioLibrary* library = AudioLibrary::Instance();
  AudioManager* audio = AudioManager::Instance();
  if (library != nullptr && audio != nullptr) audio->PlayClipGlobal(&library->SoundVolumeTest, 0.0f, 1.0f, 0.0f);
}

// Each handler below writes through the settings manager, which saves; none
// writes while the controls are being filled.
#define SETTINGS_GUARD                   \
  SettingsManager* manager = settings(); \
  if (!_hasPopulatedSettings || manager == nullptr) return

// The guard used here and below declares the local named manager and may return from the handler.
// It expands to two statements, so it needs a line of its own in the handler's block and cannot
// follow an if without braces.
void SettingsMenu::OnInvertMouseValueChanged() {
  SETTINGS_GUARD;
  if (InvertMouseToggle) manager->SetInvertMouse(InvertMouseToggle->isOn());
}
void SettingsMenu::OnEqualLookRatioChanged() {
  SETTINGS_GUARD;
  if (EqualLookRatioToggle) manager->SetEqualLookRatio(EqualLookRatioToggle->isOn());
}
void SettingsMenu::OnInvertControllerValueChanged() {
  SETTINGS_GUARD;
  if (InvertControllerToggle) manager->SetInvertController(InvertControllerToggle->isOn());
}
// The drop-down position is cast straight to the enum, so GetGyroSensitivityOptions must list its
// entries in the order of the GyroscopeWorkMode values.
void SettingsMenu::OnGyroscopeWrokModeDropDownValueChanged() {
  SETTINGS_GUARD;
  if (GyroscopeWrokModeDropDown)
    manager->SetGyroscopeWorkMode(static_cast<GyroscopeWorkMode>(GyroscopeWrokModeDropDown->value()));
}
void SettingsMenu::OnInvertGyroValueChanged() {
  SETTINGS_GUARD;
  if (InvertGyroToggle) manager->SetGyroInverted(InvertGyroToggle->isOn());
}
void SettingsMenu::OnMouseSensitivityValueChanged() {
  SETTINGS_GUARD;
  if (MouseSensitivitySlider) manager->SetMouseSensitivity(MouseSensitivitySlider->value());
}
void SettingsMenu::OnControllerSensitivityValueChanged() {
  SETTINGS_GUARD;
  if (ControllerSensitivitySlider) manager->SetControllerSensitivity(ControllerSensitivitySlider->value());
}
// Handlers that receive the value as an argument use it directly and so need no check that the
// control exists.
void SettingsMenu::OnTouchScreenSensitivityValueChanged(float value) {
  SETTINGS_GUARD;
  manager->SetTouchScreenSensitivity(value);
}
void SettingsMenu::OnTouchScreenBowAimSensitivityValueChanged(float value) {
  SETTINGS_GUARD;
  manager->SetTouchScreenBowAimSensitivity(value);
}
void SettingsMenu::OnGyroSensitivityValueChanged() {
  SETTINGS_GUARD;
  if (GyroSensitivitySlider) manager->SetGyroSensitivity(GyroSensitivitySlider->value());
}
void SettingsMenu::OnUIScaleValueChanged() {
  SETTINGS_GUARD;
  if (UIScaleSlider) manager->SetUIScale(UIScaleSlider->value());
}
// Goes by the time since Show and not by the populated flag: with the menu opened at 10.0, a
// change at 10.05 is dropped and one at 10.2 is applied. The range check also turns away the -1
// used when no listed size matches the screen.
void SettingsMenu::OnScreenResolutionChanged() {
  // Filling the drop-down right after opening would otherwise apply a size.
  if (engine::Time::realtimeSinceStartup() - _timeOpened < 0.1f) return;
  SettingsManager* manager = settings();
  if (manager == nullptr || !ScreenResolutionDropDown) return;
  const int index = ScreenResolutionDropDown->value();
  if (index < 0 || index >= static_cast<int>(_uniqueResolutionOptions.size())) return;
  const SettingsResolution& resolution = _uniqueResolutionOptions[static_cast<std::size_t>(index)];
  manager->SetResolution(resolution.Width, resolution.Height);
}
void SettingsMenu::OnQualityValueChanged() {
  SETTINGS_GUARD;
  if (QualityDropDown) manager->SetQuality(QualityDropDown->value());
}
void SettingsMenu::OnVsyncValueChanged() {
  SETTINGS_GUARD;
  if (VsyncOnToggle) manager->SetVsyncOn(VsyncOnToggle->isOn());
}
// Goes directly to the engine's Screen, which is also where populateSettings reads the state from;
// the manager is needed only by the guard.
void SettingsMenu::OnFullScreenToggleChanged() {
  SETTINGS_GUARD;
  if (FullScreenToggle) engine::Screen::SetFullScreen(FullScreenToggle->isOn());
}
void SettingsMenu::OnHideGameUIToggleChanged() {
  SETTINGS_GUARD;
  if (HideGameUIToggle) manager->SetHideGameUI(HideGameUIToggle->isOn());
}
// Stores the volume before asking for the test, so the sample follows the new setting. The test
// may be held back by its wait, but the volume is written on every change.
void SettingsMenu::OnSoundVolumeChanged() {
  SETTINGS_GUARD;
  if (!SoundVolume) return;
  manager->SetSoundVolume(SoundVolume->value());
  tryPlaySoundTest(false);
}
void SettingsMenu::OnMusicVolumeChanged() {
  SETTINGS_GUARD;
  if (MusicVolume) manager->SetMusicVolume(MusicVolume->value());
}
void SettingsMenu::OnCommentatorsVolumeChanged() {
  SETTINGS_GUARD;
  if (!CommentatorsVolume) return;
  manager->SetCommentatorVolume(CommentatorsVolume->value());
  tryPlaySoundTest(true);
}
void SettingsMenu::OnSubtitleValueChanged() {
  SETTINGS_GUARD;
  if (SubtitlesToggle) manager->SetShouldShowSubtitles(SubtitlesToggle->isOn());
}
void SettingsMenu::OnEnableVoiceChatValueChanged() {
  SETTINGS_GUARD;
  if (VoiceChatToggle) manager->SetVoiceChatEnabled(VoiceChatToggle->isOn());
}
void SettingsMenu::OnDevLiveToggleChanged() {
  SETTINGS_GUARD;
  if (DevIsLiveEnabledToggle) manager->SetDevLiveNotificationsEnabled(DevIsLiveEnabledToggle->isOn());
}
void SettingsMenu::OnMuteEmotesToggleChanged() {
  SETTINGS_GUARD;
  if (MuteEmotesToggle) manager->SetMuteEmotes(MuteEmotesToggle->isOn());
}
// Turns the chosen position back into a region by comparing its text with the name of each
// available region. A text that matches none leaves the stored region unchanged.
void SettingsMenu::OnRegionDropdownChanged() {
  SETTINGS_GUARD;
  if (!RegionDropdown) return;
  const int index = RegionDropdown->value();
  if (index < 0 || index >= static_cast<int>(RegionDropdown->options().size())) return;
  const std::string& name = RegionDropdown->options()[static_cast<std::size_t>(index)].text;
  for (PreferredRegion region : PreferredRegionUtils::GetAvailableRegions()) {
    if (name == PreferredRegionUtils::GetName(region)) manager->SetPreferredRegion(region);
  }
}
void SettingsMenu::OnCrossNetworkPlayToggleChanged() {
  SETTINGS_GUARD;
  if (MultiplayerCrossNetworkPlayToggle)
    manager->SetMultiplayerCrossNetworkPlayEnabled(MultiplayerCrossNetworkPlayToggle->isOn());
}
void SettingsMenu::OnRelayToggleChanged() {
  SETTINGS_GUARD;
  if (RelayToggle) manager->SetForceRelayConnection(RelayToggle->isOn());
}
// Looks the position up in the table that filled the drop-down, so reordering kPolicyOrder changes
// both sides together.
void SettingsMenu::OnWorkshopPolicyDropdownChanged() {
  SETTINGS_GUARD;
  if (!WorkshopLevelPolicyDropdown) return;
  const int index = WorkshopLevelPolicyDropdown->value();
  if (index < 0 || index >= static_cast<int>(kPolicyOrder.size())) return;
  manager->SetWorkshopInEndlessPolicy(kPolicyOrder[static_cast<std::size_t>(index)]);
}
void SettingsMenu::OnStoryDifficultyDropdownChanged() {
  SETTINGS_GUARD;
  if (StoryModeDifficultyDropDown) manager->SetStoryDifficultyIndex(StoryModeDifficultyDropDown->value());
}
void SettingsMenu::OnGarbageSettingsDropdownChanged() {
  SETTINGS_GUARD;
  if (GarbageSettingsDropdown)
    manager->SetGarbageSettings(static_cast<GarbageSettings>(GarbageSettingsDropdown->value()));
}
// Stores the value first and then raises the event, so a listener that reads the setting in
// response gets the new one.
void SettingsMenu::OnPlayerPushesGarbageToggleChanged() {
  SETTINGS_GUARD;
  if (!PlayerPushesGarbageToggle) return;
  manager->SetPlayerPushesGarbage(PlayerPushesGarbageToggle->isOn());
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::PlayerPushesGarbageSettingChanged);
}
// Writes false whatever the toggle shows, in line with populateSettings, which shows it as off on
// every fill.
void SettingsMenu::OnUseSkinInSinglePlayerToggleChanged() {
  SETTINGS_GUARD;
  manager->SetUseSkinInSingleplayer(false);
}
void SettingsMenu::OnEnemyMovementSpeedChanged(float value) {
  SETTINGS_GUARD;
  manager->SetEnemyMovementSpeed(value);
}
void SettingsMenu::OnEnemyAttackSpeedChanged(float value) {
  SETTINGS_GUARD;
  manager->SetEnemyAttackSpeed(value);
}
// Acts on the TimeManager's base scale and stores nothing through the settings manager.
void SettingsMenu::OnTimeScaleChanged(float value) {
  SETTINGS_GUARD;
  if (TimeManager* time = TimeManager::Instance()) time->SetBaseTimeScale(value);
}
void SettingsMenu::OnPostProcessingEnabledChanged(bool value) {
  SETTINGS_GUARD;
  manager->SetPostProcessingEnabled(value);
}
// The index is a position in MobileGraphicsPresets, the same list the drop-down was filled from;
// positions outside it are ignored.
void SettingsMenu::OnGraphicsPresetChanged(int index) {
  SETTINGS_GUARD;
  const auto& presets = manager->MobileGraphicsPresets();
  if (index < 0 || index >= static_cast<int>(presets.size())) return;
  manager->SetCurrentGraphicsPreset(presets[static_cast<std::size_t>(index)]);
}
void SettingsMenu::OnSlowMoDuringAttacksEnabledChanged(bool value) {
  SETTINGS_GUARD;
  manager->SetSlowMoDuringAttacksEnabled(value);
}
// Besides the common guard, this one also requires the manager to report itself initialized before
// it writes.
void SettingsMenu::OnTapToLockOnChanged(bool value) {
  SETTINGS_GUARD;
  if (manager->IsInitialized()) manager->SetTapToLockOnEnabled(value);
}
void SettingsMenu::OnShowAutoAimToggleChanged(bool value) {
  SETTINGS_GUARD;
  manager->SetShowAutoAimToggle(value);
}
// Stores the choice at once but only marks it for the network; Hide sends it when the menu closes.
// The favourite colour handler below works the same way, and one send covers both.
void SettingsMenu::OnMultiplayerCharacterModelDropdownChanged() {
  SETTINGS_GUARD;
  (void)manager;
  MultiplayerCharacterCustomizationManager* customization = MultiplayerCharacterCustomizationManager::Instance();
  if (customization == nullptr || !MultiplayerCharacterModelDropdown) return;
  customization->SetCharacterModelIndexFromDropdownIndex(MultiplayerCharacterModelDropdown->value());
  _hasMultiplayerCustomizationChanges = true;
}
void SettingsMenu::OnMultiplayerFavColorDropdownChanged() {
  SETTINGS_GUARD;
  (void)manager;
  MultiplayerCharacterCustomizationManager* customization = MultiplayerCharacterCustomizationManager::Instance();
  if (customization == nullptr || !MultiplayerFavoriteColorDropdown) return;
  customization->SetMultiplayerFavColorIndex(MultiplayerFavoriteColorDropdown->value());
  _hasMultiplayerCustomizationChanges = true;
}
// Writes the same stored model as the multiplayer drop-down but leaves the pending-changes flag
// alone, so a change made here does not by itself make Hide send anything. The same goes for the
// colour handler that follows.
void SettingsMenu::OnCustomizationCharacterModelDropdownChanged() {
  SETTINGS_GUARD;
  (void)manager;
  MultiplayerCharacterCustomizationManager* customization = MultiplayerCharacterCustomizationManager::Instance();
  if (customization != nullptr && CustomizationCharacterModelDropdown)
    customization->SetCharacterModelIndexFromDropdownIndex(CustomizationCharacterModelDropdown->value());
}
void SettingsMenu::OnCustomizationFavColorDropdownChanged() {
  SETTINGS_GUARD;
  (void)manager;
  MultiplayerCharacterCustomizationManager* customization = MultiplayerCharacterCustomizationManager::Instance();
  if (customization != nullptr && CustomizationFavoriteColorDropdown)
    customization->SetMultiplayerFavColorIndex(CustomizationFavoriteColorDropdown->value());
}
#undef SETTINGS_GUARD

void SettingsMenu::OnTwitchEnemyLimitButtonClicked() {
  GameUIRoot* root = uiRoot();
  if (root != nullptr && root->TwitchEnemySettingsMenu) root->TwitchEnemySettingsMenu->Show();
}

void SettingsMenu::OnAchievementsButtonPressed() {
  GameUIRoot* root = uiRoot();
  if (root != nullptr && root->AchievementProgressUI) root->AchievementProgressUI->Show();
}

// Opens the mapper before starting the wait, since the routine ends as soon as it finds the screen
// closed. The condition tests the reference on each check too, so an empty one also ends the wait
// and brings the menu back.
void SettingsMenu::OnEditControlButtonClicked() {
  GameUIRoot* root = uiRoot();
  if (root == nullptr || !root->ControlMapper) return;
  root->ControlMapper->Open();
  engine::Ref<ControlMapper> mapper = root->ControlMapper.get();
  hideContentWhile([mapper] { return mapper && mapper->isOpen(); }, nullptr);
}

void SettingsMenu::OnEditTouchControlsLayoutButtonClicked() {
  GameUIRoot* root = uiRoot();
  if (root == nullptr || !root->TouchControlsEditor) return;
  root->TouchControlsEditor->Open();
  engine::Ref<TouchControlsEditor> editor = root->TouchControlsEditor.get();
  hideContentWhile([editor] { return editor && editor->gameObject()->activeSelf(); },
                   [this] {
                     // Back to the stored scale without writing it again.
                     _hasPopulatedSettings = false;
                     if (UIScaleSlider && settings() != nullptr) UIScaleSlider->SetValue(settings()->GetUIScale());
                     // Must be set again, or the guarded handlers would ignore the player's
                     // changes until the next fill.
                     _hasPopulatedSettings = true;
                   });
}

void SettingsMenu::OnManageBlockedPlayersButtonClicked() {
  GameUIRoot* root = uiRoot();
  if (root == nullptr || !root->BlockListSettingsUI) return;
  root->BlockListSettingsUI->Show();
  engine::Ref<BlockListSettingsUI> list = root->BlockListSettingsUI.get();
  hideContentWhile([list] { return list && list->gameObject()->activeInHierarchy(); }, nullptr);
}

void SettingsMenu::OnEmoteSettingsButtonClicked() {
  GameUIRoot* root = uiRoot();
  if (root == nullptr || !root->EmoteSettingsUI) return;
  root->EmoteSettingsUI->Show();
  engine::Ref<EmoteSettingsUI> emotes = root->EmoteSettingsUI.get();
  hideContentWhile([emotes] { return emotes && emotes->gameObject()->activeInHierarchy(); }, nullptr);
}

// Shared by the buttons that open a screen over the menu. isOpen is asked once per frame; onClosed
// may be null when nothing has to happen after closing.
void SettingsMenu::hideContentWhile(std::function<bool()> isOpen, std::function<void()> onClosed) {
  StartRoutine(hideContentRoutine(std::move(isOpen), std::move(onClosed)));
}

// Takes both functions by value on purpose: a coroutine keeps its own copies of such parameters
// across suspensions, while references would point at objects gone once hideContentWhile returns.
engine::Routine SettingsMenu::hideContentRoutine(std::function<bool()> isOpen, std::function<void()> onClosed) {
  // Hides just the container; the menu's own object stays active meanwhile.
  if (RootContainer) RootContainer->SetActive(false);
  // Lets one frame end before the first check, which gives the opened screen time to become active
  // and not be taken for closed.
  co_await engine::Wait::EndOfFrame();
  while (isOpen()) co_await engine::Wait::EndOfFrame();
  // The content returns before onClosed and the focus change, so both act on visible controls.
  if (RootContainer) RootContainer->SetActive(true);
  if (onClosed) onClosed();
  // Moves controller focus back to the current tab, as the select target may still belong to the
  // screen that was just closed. With no tab selected, the target is left as it is.
  if (SettingsMenuTabButton* tab = GetCurrentlySelectedTabButton()) {
    if (InputManager* input = InputManager::Instance()) input->SetControllerSelectTarget(tab->gameObject());
  }
}
