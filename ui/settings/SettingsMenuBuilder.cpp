/*
 * Builds the whole settings screen in code: a root with a dimmed backdrop, a container with title,
 * tab bar and contents, and one column of rows per tab. Small helpers make a labelled row with its
 * control and record that control in the tab being built. Build runs in a fixed order: first the
 * menu component, then the tabs and their controls, then the change listeners, then the tab groups
 * and hide lists, and the layout last. Each stage uses pointers stored by the earlier ones, so a
 * control must be assigned to its menu field before it is wired or listed.
 */
#include "ui/settings/SettingsMenuBuilder.h"

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/MobileServicesButton.h"
#include "ui/settings/SettingsGroup.h"
#include "ui/settings/SettingsItemsVisibilityController.h"
#include "ui/settings/SettingsManager.h"
#include "ui/settings/SettingsMenu.h"
#include "ui/settings/SettingsMenuTabButton.h"
#include "ui/text/LocalizationManager.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/UIFactory.h"

namespace {

using Click = engine::Delegate<void()>;
// The size given to every row. The anchors inside a row are fractions of it, so changing either
// number rescales the label and control with it.
constexpr float kRowWidth = 640.0f;
constexpr float kRowHeight = 40.0f;

// One tab while it is being built: its column and the controls of its group.
struct Tab {
  // Parent of the tab's rows; the helpers add to it, so it must be set before the first of them is
  // called.
  engine::RectTransform* column = nullptr;
  // Grows by one entry per toggle, slider, dropdown or button, in the order the rows are made. The
  // tab's group receives a copy at the end of Build, so a control added after that would be absent
  // from the group.
  std::vector<engine::Ref<engine::Selectable>> selectables;
  SettingsMenuTabButton* button = nullptr;
};

// Makes the part that toggles, sliders and dropdowns share: an empty strip with a label in its
// left half. The key serves twice, as the label's first text and as the ID its LocalizedTextField
// looks up. The returned rect is the parent for the control, a nesting that rowOf depends on.
engine::RectTransform* row(const std::string& name, const std::string& key, Tab& tab) {
  engine::RectTransform* rect = UIFactory::Rect(name, tab.column);
  rect->SetSizeDelta({kRowWidth, kRowHeight});
  engine::Text* label = UIFactory::Label("Label", rect, key);
  label->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = key;
  engine::RectTransform* labelRect = label->rectTransform();
  // Anchors from 0 to 0.5 with no extra size make the label exactly half the row: 320 of 640 units
  // wide, at full height.
  labelRect->SetAnchors({0, 0}, {0.5f, 1});
  labelRect->SetSizeDelta({0, 0});
  labelRect->SetAnchoredPosition({0, 0});
  label->SetAlignment(engine::TextAnchor::MiddleLeft);
  label->SetFontSize(18);
  return rect;
}

// Makes the coloured background that a control sits on and stretches it over the right part of the
// row. From 0.55 to 1 of 640 units it covers 352 to 640, so it is 288 wide and leaves a gap of 32
// after the label. From 0.1 to 0.9 of 40 it is 32 high.
engine::RectTransform* controlRect(const char* name, engine::RectTransform* rowRect) {
  engine::Image* image = UIFactory::Panel(name, rowRect);
  engine::RectTransform* rect = image->rectTransform();
  rect->SetAnchors({0.55f, 0.1f}, {1, 0.9f});
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
  image->SetColor(engine::Color(0.16f, 0.21f, 0.27f, 0.95f));
  return rect;
}

// Takes the wide background from controlRect, narrows it to a check box and puts the toggle on
// that same object, so the toggle's parent is the row.
engine::Toggle* toggle(const std::string& name, const std::string& key, Tab& tab) {
  engine::RectTransform* r = row(name, key, tab);
  engine::RectTransform* box = controlRect("Toggle", r);
  // With both horizontal anchors at 0.55 the box no longer stretches sideways, and its width comes
  // from the size delta alone. 32 matches the height of 0.8 times 40, which gives a square. If the
  // row height changes, this number has to follow.
  box->SetAnchors({0.55f, 0.1f}, {0.55f, 0.9f});
  box->SetSizeDelta({32, 0});
  auto* t = box->gameObject()->AddComponent<engine::Toggle>();
  engine::Image* check = UIFactory::Panel("Checkmark", box);
  check->SetColor(engine::Color(0.91f, 0.64f, 0.23f, 1));
  check->rectTransform()->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
  check->rectTransform()->SetSizeDelta({0, 0});
  // The two graphics have different jobs: the check mark shows the on state, while the background
  // image, which came with the panel from controlRect, is the one tinted as the control is hovered
  // or pressed.
  t->SetGraphic(check);
  t->SetTargetGraphic(box->gameObject()->GetComponent<engine::Image>());
  tab.selectables.emplace_back(t);
  return t;
}

// The range defaults to 0 to 1; callers pass another one where the setting needs it. The range is
// set here, before Build attaches any listener, so a value moved by the new limits reaches no
// handler of the menu.
engine::Slider* slider(const std::string& name, const std::string& key, Tab& tab, float min = 0, float max = 1) {
  engine::RectTransform* r = row(name, key, tab);
  engine::RectTransform* bar = controlRect("Slider", r);
  auto* s = bar->gameObject()->AddComponent<engine::Slider>();
  engine::Image* fill = UIFactory::Panel("Fill", bar);
  fill->SetColor(engine::Color(0.91f, 0.64f, 0.23f, 1));
  // The slider sizes this bar to show its value. No separate handle is made, so the fill is the
  // only sign of the current position.
  s->SetFillRect(fill->rectTransform());
  s->SetMinValue(min);
  s->SetMaxValue(max);
  tab.selectables.emplace_back(s);
  return s;
}

// Without options the list starts empty and must be filled before the player can choose anything.
// The caption is a label inside the box that displays the chosen entry, separate from the row's
// own label on the left.
engine::Dropdown* dropdown(const std::string& name, const std::string& key, Tab& tab,
                           const std::vector<std::string>& options = {}) {
  engine::RectTransform* r = row(name, key, tab);
  engine::RectTransform* box = controlRect("Dropdown", r);
  auto* d = box->gameObject()->AddComponent<engine::Dropdown>();
  engine::Text* caption = UIFactory::Label("Label", box);
  caption->SetAlignment(engine::TextAnchor::MiddleCenter);
  caption->SetFontSize(16);
  d->SetCaptionText(caption);
  d->AddOptions(options);
  tab.selectables.emplace_back(d);
  return d;
}

// Builds its own strip instead of calling row, because the text sits on the button and no label is
// wanted on the left. It still nests the button directly under the strip, as the other controls
// are. The button is returned so that the caller can attach the click.
engine::Button* button(const std::string& name, const std::string& key, Tab& tab) {
  engine::RectTransform* r = UIFactory::Rect(name, tab.column);
  r->SetSizeDelta({kRowWidth, kRowHeight});
  engine::Button* b = UIFactory::MakeButton("Button", r, key);
  // Centres the button in the strip: from 0.25 to 0.75 of 640 it is 320 units wide, and from 0.05
  // to 0.95 of 40 it is 36 high.
  b->rectTransform()->SetAnchors({0.25f, 0.05f}, {0.75f, 0.95f});
  b->rectTransform()->SetSizeDelta({0, 0});
  // Relies on MakeButton having created a label. The text field goes on the label's object, where
  // the achievements button later looks for it.
  UIFactory::FindLabel(b->gameObject())->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = key;
  tab.selectables.emplace_back(b);
  return b;
}

// Goes one step up from a control to its strip, so that hiding the result removes the label
// together with the control. This holds only while controls are direct children of their row; an
// extra object in between would make it return that object instead.
engine::GameObject* rowOf(const engine::Component* control) { return control->transform()->parent()->gameObject(); }

}  // namespace

// Returns the menu component, which sits on the root created under the given parent. The pointer
// is a handle into that object tree and is valid as long as the tree exists.
SettingsMenu* SettingsMenuBuilder::Build(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("SettingsMenu", parent);
  UIFactory::Panel("Dim", root);
  engine::RectTransform* container = UIFactory::Panel("RootContainer", root)->rectTransform();
  engine::Text* title = UIFactory::Label("Title", container, "Settings");
  title->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = "Settings";
  engine::RectTransform* bar = UIFactory::Rect("TabBar", container);
  auto* barLayout = bar->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  // The layout group only places its children. With size control and expansion off, each tab
  // button keeps the 150 by 44 set on it; the columns below do the same for their rows.
  barLayout->SetChildControlWidth(false);
  barLayout->SetChildControlHeight(false);
  barLayout->SetChildForceExpandWidth(false);
  barLayout->SetChildForceExpandHeight(false);
  engine::RectTransform* contents = UIFactory::Rect("Contents", container);

  std::vector<Tab> tabs;
  // Creates a tab's column and button, for example "ControlsContent" and "ControlsTab", and
  // returns a reference into the tabs vector. The next call may move the vector's storage and
  // leave that reference dangling, so each block below must finish with its tab before another one
  // is made.
  const auto makeTab = [&](const char* name, const char* key) -> Tab& {
    Tab tab;
    engine::RectTransform* column = UIFactory::Rect(std::string(name) + "Content", contents);
    auto* layout = column->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetSpacing(6);
    // Columns start hidden, since all of them share the contents area. The tab button below gets
    // the column as ContentToShow.
    column->gameObject()->SetActive(false);
    tab.column = column;
    engine::Button* b = UIFactory::MakeButton(std::string(name) + "Tab", bar, key);
    b->rectTransform()->SetSizeDelta({150, 44});
    UIFactory::FindLabel(b->gameObject())->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = key;
    tab.button = UIFactory::Make<SettingsMenuTabButton>(b->rectTransform(), [&](SettingsMenuTabButton& t) {
      t.ContentToShow = column->gameObject();
      t.BGImage = b->GetComponent<engine::Image>();
    });
    // Stores a copy and returns the stored one, so the controls added afterwards land in the
    // vector that the final loop reads, not in the local variable.
    tabs.push_back(tab);
    return tabs.back();
  };

  // Made before any control, because the controls are stored in its fields and the button clicks
  // below are bound to its address.
  SettingsMenu* menu = UIFactory::Make<SettingsMenu>(root, [](SettingsMenu&) {});
  SettingsMenu& m = *menu;
  m.RootContainer = container->gameObject();
  {
    Tab& t = makeTab("Controls", "Controls");
    m.InvertMouseToggle = toggle("InvertMouse", "Invert mouse", t);
    m.EqualLookRatioToggle = toggle("EqualLookRatio", "Equal look ratio", t);
    m.MouseSensitivitySlider = slider("MouseSensitivity", "Mouse sensitivity", t);
    m.InvertControllerToggle = toggle("InvertController", "Invert controller", t);
    m.ControllerSensitivitySlider = slider("ControllerSensitivity", "Controller sensitivity", t);
    m.TouchScreenSensitivitySlider = slider("TouchScreenSensitivity", "Touch screen sensitivity", t);
    m.TouchScreenBowAimSensitivitySlider = slider("TouchScreenBowAimSensitivity", "Bow aim sensitivity", t);
    m.TapToLockOnToggle = toggle("TapToLockOn", "Tap to lock on", t);
    m.ShowAutoAimToggle = toggle("ShowAutoAim", "Show auto aim button", t);
    m.GyroscopeWrokModeDropDown = dropdown("GyroscopeWorkMode", "Gyroscope", t);
    m.InvertGyroToggle = toggle("InvertGyro", "Invert gyroscope", t);
    m.GyroSensitivitySlider = slider("GyroSensitivity", "Gyroscope sensitivity", t);
    m.UIScaleSlider = slider("UIScale", "Interface size", t);
    button("EditControls", "Edit controls", t)
        ->onClick.AddListener(Click::Bind(menu, &SettingsMenu::OnEditControlButtonClicked));
    button("EditTouchControls", "Edit touch controls", t)
        ->onClick.AddListener(Click::Bind(menu, &SettingsMenu::OnEditTouchControlsLayoutButtonClicked));
  }
  {
    Tab& t = makeTab("Graphics", "Graphics");
    m.ScreenResolutionDropDown = dropdown("ScreenResolution", "Resolution", t);
    m.QualityDropDown = dropdown("Quality", "Quality", t);
    m.MobileGraphicsPresetsDropdown = dropdown("GraphicsPreset", "Graphics preset", t);
    m.FullScreenToggle = toggle("FullScreen", "Full screen", t);
    m.VsyncOnToggle = toggle("Vsync", "Vertical sync", t);
    m.PostProcessingEnabled = toggle("PostProcessing", "Post-processing", t);
    m.HideGameUIToggle = toggle("HideGameUI", "Hide game interface", t);
  }
  {
    Tab& t = makeTab("Audio", "Audio");
    m.SoundVolume = slider("SoundVolume", "Sound volume", t);
    m.MusicVolume = slider("MusicVolume", "Music volume", t);
    m.CommentatorsVolume = slider("CommentatorsVolume", "Commentator volume", t);
    m.SubtitlesToggle = toggle("Subtitles", "Subtitles", t);
    m.VoiceChatToggle = toggle("VoiceChat", "Voice chat", t);
  }
  {
    Tab& t = makeTab("Gameplay", "Gameplay");
    m.StoryModeDifficultyDropDown = dropdown("StoryDifficulty", "Story difficulty", t);
    m.EnableSlowMoOnAttack = toggle("SlowMoOnAttack", "Slow motion on attacks", t);
    // The one dropdown whose choices are fixed here. A dropdown reports the position of the
    // choice, 0 to 2 in this case, so reordering these texts would change which position each
    // stands for.
    m.GarbageSettingsDropdown =
        dropdown("GarbageSettings", "Garbage", t, {"Keep all garbage", "Remove some garbage", "Remove all garbage"});
    m.PlayerPushesGarbageToggle = toggle("PlayerPushesGarbage", "Push garbage", t);
    m.WorkshopLevelPolicyDropdown = dropdown("WorkshopPolicy", "Workshop levels in endless", t);
    m.EnemyMovementSpeed = slider("EnemyMovementSpeed", "Enemy movement speed", t, 0, 2);
    m.EnemyAttackSpeed = slider("EnemyAttackSpeed", "Enemy attack speed", t, 0, 2);
    // The lower end of 0.25 keeps the slider from reaching 0: the slowest choice is a quarter, the
    // fastest double.
    m.TimeScale = slider("TimeScale", "Game speed", t, 0.25f, 2);
    m.DevIsLiveEnabledToggle = toggle("DevLive", "Developer live notifications", t);
    m.MuteEmotesToggle = toggle("MuteEmotes", "Mute emotes", t);
    button("TwitchEnemyLimits", "Audience spawn limits", t)
        ->onClick.AddListener(Click::Bind(menu, &SettingsMenu::OnTwitchEnemyLimitButtonClicked));
    engine::Button* achievements = button("Achievements", "Achievements", t);
    achievements->onClick.AddListener(Click::Bind(menu, &SettingsMenu::OnAchievementsButtonPressed));
    // Works because button has just put a LocalizedTextField on this label; the menu keeps that
    // text field, not the button.
    m.AchievementsButton = UIFactory::FindLabel(achievements->gameObject())->GetComponent<LocalizedTextField>();
    // The games service: its achievements screen when signed in, else a sign-in.
    engine::Button* services = button("GamesService", "Games service", t);
    // Sits on the same object as the button and is handed that button directly, so the menu has no
    // click handler of its own for this row.
    UIFactory::Make<MobileServicesButton>(services->rectTransform(),
                                          [&](MobileServicesButton& b) { b._button = services; });
    button("ResetGameData", "Reset game data", t)
        ->onClick.AddListener(Click::Bind(menu, &SettingsMenu::OnResetGameDataClicked));
  }
  {
    Tab& t = makeTab("Multiplayer", "Multiplayer");
    m.RegionDropdown = dropdown("Region", "Region", t);
    m.MultiplayerCrossNetworkPlayToggle = toggle("CrossNetworkPlay", "Cross-platform play", t);
    // A plain label made without the helpers, so it never enters the tab's selectables and the
    // group has no entry for it.
    m.MultiplayerCrossNetworkConsoleInfoLabel =
        UIFactory::Label("CrossNetworkInfo", t.column, "Cross-platform play is set in the console's settings.")
            ->gameObject();
    m.RelayToggle = toggle("Relay", "Force relay connection", t);
    // The two pairs of robot and colour dropdowns below carry the same label keys; only their
    // object names and menu fields tell them apart, and each has its own handler.
    m.MultiplayerCharacterModelDropdown = dropdown("MultiplayerModel", "Robot", t);
    m.MultiplayerFavoriteColorDropdown = dropdown("MultiplayerColor", "Colour", t);
    m.CustomizationCharacterModelDropdown = dropdown("CustomizationModel", "Robot", t);
    m.CustomizationFavoriteColorDropdown = dropdown("CustomizationColor", "Colour", t);
    m.UseSkinInSinglePlayer = toggle("UseSkin", "Use skin in single player", t);
    button("BlockedPlayers", "Blocked players", t)
        ->onClick.AddListener(Click::Bind(menu, &SettingsMenu::OnManageBlockedPlayersButtonClicked));
    button("EmoteSettings", "Emotes", t)
        ->onClick.AddListener(Click::Bind(menu, &SettingsMenu::OnEmoteSettingsButtonClicked));
  }
  {
    Tab& t = makeTab("Language", "Language");
    // Without a localization manager the tab still exists but has no rows, and its group gets an
    // empty list. The language tab itself must be made either way, because the code below takes
    // the last tab for it.
    if (const LocalizationManager* localization = LocalizationManager::Instance()) {
      for (const LanguageDefinition& language : localization->SupportedLanguages) {
        // The click handler runs long after this loop, so it captures its own copy of the code. It
        // also asks for the manager again at click time and does nothing when there is none.
        const std::string code = language.LanguageCode;
        engine::Button* b = button("Language_" + code, language.LanguageNameLocID, t);
        b->onClick.AddListener(Click([code] {
          if (LocalizationManager* loc = LocalizationManager::Instance()) loc->SetCurrentLanguage(code);
        }));
      }
    }
  }
  engine::Button* back = UIFactory::MakeButton("ReturnButton", container, "BACK");
  UIFactory::FindLabel(back->gameObject())->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = "BACK";
  back->onClick.AddListener(Click::Bind(menu, &SettingsMenu::OnReturnToGameClicked));

  // Changes reach the handlers of the same names.
  using B = engine::Delegate<void(bool)>;
  using F = engine::Delegate<void(float)>;
  using I = engine::Delegate<void(int)>;
  // These three adapters let a handler without parameters listen to an event that carries a value.
  // They capture the menu pointer and the handler by value, because the parameters are gone once
  // the adapter returns. The control is used without a null check, so its field must already be
  // set.
  const auto onBool = [menu](engine::Toggle* t, void (SettingsMenu::*h)()) {
    t->onValueChanged.AddListener(B([menu, h](bool) { (menu->*h)(); }));
  };
  const auto onFloat = [menu](engine::Slider* s, void (SettingsMenu::*h)()) {
    s->onValueChanged.AddListener(F([menu, h](float) { (menu->*h)(); }));
  };
  const auto onInt = [menu](engine::Dropdown* d, void (SettingsMenu::*h)()) {
    d->onValueChanged.AddListener(I([menu, h](int) { (menu->*h)(); }));
  };
  onBool(m.InvertMouseToggle.get(), &SettingsMenu::OnInvertMouseValueChanged);
  onBool(m.EqualLookRatioToggle.get(), &SettingsMenu::OnEqualLookRatioChanged);
  onFloat(m.MouseSensitivitySlider.get(), &SettingsMenu::OnMouseSensitivityValueChanged);
  onBool(m.InvertControllerToggle.get(), &SettingsMenu::OnInvertControllerValueChanged);
  onFloat(m.ControllerSensitivitySlider.get(), &SettingsMenu::OnControllerSensitivityValueChanged);
  // Handlers that accept the new value are bound straight to the event, with no adapter in
  // between.
  m.TouchScreenSensitivitySlider->onValueChanged.AddListener(
      F::Bind(menu, &SettingsMenu::OnTouchScreenSensitivityValueChanged));
  m.TouchScreenBowAimSensitivitySlider->onValueChanged.AddListener(
      F::Bind(menu, &SettingsMenu::OnTouchScreenBowAimSensitivityValueChanged));
  m.TapToLockOnToggle->onValueChanged.AddListener(B::Bind(menu, &SettingsMenu::OnTapToLockOnChanged));
  m.ShowAutoAimToggle->onValueChanged.AddListener(B::Bind(menu, &SettingsMenu::OnShowAutoAimToggleChanged));
  onInt(m.GyroscopeWrokModeDropDown.get(), &SettingsMenu::OnGyroscopeWrokModeDropDownValueChanged);
  onBool(m.InvertGyroToggle.get(), &SettingsMenu::OnInvertGyroValueChanged);
  onFloat(m.GyroSensitivitySlider.get(), &SettingsMenu::OnGyroSensitivityValueChanged);
  onFloat(m.UIScaleSlider.get(), &SettingsMenu::OnUIScaleValueChanged);
  onInt(m.ScreenResolutionDropDown.get(), &SettingsMenu::OnScreenResolutionChanged);
  onInt(m.QualityDropDown.get(), &SettingsMenu::OnQualityValueChanged);
  m.MobileGraphicsPresetsDropdown->onValueChanged.AddListener(I::Bind(menu, &SettingsMenu::OnGraphicsPresetChanged));
  onBool(m.FullScreenToggle.get(), &SettingsMenu::OnFullScreenToggleChanged);
  onBool(m.VsyncOnToggle.get(), &SettingsMenu::OnVsyncValueChanged);
  m.PostProcessingEnabled->onValueChanged.AddListener(B::Bind(menu, &SettingsMenu::OnPostProcessingEnabledChanged));
  onBool(m.HideGameUIToggle.get(), &SettingsMenu::OnHideGameUIToggleChanged);
  onFloat(m.SoundVolume.get(), &SettingsMenu::OnSoundVolumeChanged);
  onFloat(m.MusicVolume.get(), &SettingsMenu::OnMusicVolumeChanged);
  onFloat(m.CommentatorsVolume.get(), &SettingsMenu::OnCommentatorsVolumeChanged);
  onBool(m.SubtitlesToggle.get(), &SettingsMenu::OnSubtitleValueChanged);
  onBool(m.VoiceChatToggle.get(), &SettingsMenu::OnEnableVoiceChatValueChanged);
  onInt(m.StoryModeDifficultyDropDown.get(), &SettingsMenu::OnStoryDifficultyDropdownChanged);
  m.EnableSlowMoOnAttack->onValueChanged.AddListener(B::Bind(menu, &SettingsMenu::OnSlowMoDuringAttacksEnabledChanged));
  onInt(m.GarbageSettingsDropdown.get(), &SettingsMenu::OnGarbageSettingsDropdownChanged);
  onBool(m.PlayerPushesGarbageToggle.get(), &SettingsMenu::OnPlayerPushesGarbageToggleChanged);
  onInt(m.WorkshopLevelPolicyDropdown.get(), &SettingsMenu::OnWorkshopPolicyDropdownChanged);
  m.EnemyMovementSpeed->onValueChanged.AddListener(F::Bind(menu, &SettingsMenu::OnEnemyMovementSpeedChanged));
  m.EnemyAttackSpeed->onValueChanged.AddListener(F::Bind(menu, &SettingsMenu::OnEnemyAttackSpeedChanged));
  m.TimeScale->onValueChanged.AddListener(F::Bind(menu, &SettingsMenu::OnTimeScaleChanged));
  onBool(m.DevIsLiveEnabledToggle.get(), &SettingsMenu::OnDevLiveToggleChanged);
  onBool(m.MuteEmotesToggle.get(), &SettingsMenu::OnMuteEmotesToggleChanged);
  onInt(m.RegionDropdown.get(), &SettingsMenu::OnRegionDropdownChanged);
  onBool(m.MultiplayerCrossNetworkPlayToggle.get(), &SettingsMenu::OnCrossNetworkPlayToggleChanged);
  onBool(m.RelayToggle.get(), &SettingsMenu::OnRelayToggleChanged);
  onInt(m.MultiplayerCharacterModelDropdown.get(), &SettingsMenu::OnMultiplayerCharacterModelDropdownChanged);
  onInt(m.MultiplayerFavoriteColorDropdown.get(), &SettingsMenu::OnMultiplayerFavColorDropdownChanged);
  onInt(m.CustomizationCharacterModelDropdown.get(), &SettingsMenu::OnCustomizationCharacterModelDropdownChanged);
  onInt(m.CustomizationFavoriteColorDropdown.get(), &SettingsMenu::OnCustomizationFavColorDropdownChanged);
  onBool(m.UseSkinInSinglePlayer.get(), &SettingsMenu::OnUseSkinInSinglePlayerToggleChanged);

  // Tabs, their groups and the hide lists.
  auto* setter =
      UIFactory::Make<SettingsControllerTabNavigationSetter>(bar, [](SettingsControllerTabNavigationSetter&) {});
  // Runs once all rows exist, so each group receives its complete list of controls. It links both
  // ways: the tab button learns its menu and group, and the menu collects buttons and groups in
  // matching order.
  for (Tab& tab : tabs) {
    auto* group = UIFactory::Make<SettingsVerticalGroup>(
        tab.column, [&](SettingsVerticalGroup& g) { g.GroupSelectables = tab.selectables; });
    tab.button->SettingsMenu = menu;
    tab.button->SettingsGroupTarget = group;
    // The tab component was put on the button's own object, so the Button is found beside it. The
    // click goes to the tab component, which holds the pointers to the menu and group set just
    // above.
    engine::Button* b = tab.button->GetComponent<engine::Button>();
    b->onClick.AddListener(Click::Bind(tab.button, &SettingsMenuTabButton::OnTabButtonClicked));
    m.TabButtons.emplace_back(tab.button);
    m.SettingsGroups.emplace_back(group);
  }
  // Depends on the language tab being the last one made. A tab added after it would be taken for
  // the language tab, so new tabs belong before that block.
  m.LanguageTabButton = tabs.back().button;
  m.TabNavigationSetter = setter;
  // Only names the rows for each platform and hides nothing itself. It comes after the tabs
  // because rowOf reads the parent of each finished control.
  m.ItemVisibilityController =
      UIFactory::Make<SettingsItemsVisibilityController>(container, [&](SettingsItemsVisibilityController& v) {
        // Phones: no screen size, quality, window, mouse or desktop-only rows.
        v.HideForMobileList = {rowOf(m.ScreenResolutionDropDown.get()), rowOf(m.QualityDropDown.get()),
                               rowOf(m.FullScreenToggle.get()),         rowOf(m.InvertMouseToggle.get()),
                               rowOf(m.EqualLookRatioToggle.get()),     rowOf(m.MouseSensitivitySlider.get()),
                               rowOf(m.VoiceChatToggle.get()),          rowOf(m.UseSkinInSinglePlayer.get())};
        // The graphics preset row is listed for consoles and Steam, while the quality row is
        // listed for phones, so a phone keeps the preset and the others keep the quality choice.
        v.HideForAllConsolesList = {rowOf(m.MobileGraphicsPresetsDropdown.get()), rowOf(m.UIScaleSlider.get()),
                                    rowOf(m.TouchScreenSensitivitySlider.get())};
        // A row may stand in several lists. The three gyroscope rows appear only in this one, so
        // phones and consoles keep them as far as these lists go.
        v.HideForSteamList = {rowOf(m.MobileGraphicsPresetsDropdown.get()), rowOf(m.GyroscopeWrokModeDropDown.get()),
                              rowOf(m.InvertGyroToggle.get()), rowOf(m.GyroSensitivitySlider.get())};
      });
  // The screen hides the rows its flavour lacks and links its tabs and
  // groups when it first wakes.
  UIFactory::ApplyLayout(*root, "settings_menu");
  return menu;
}
