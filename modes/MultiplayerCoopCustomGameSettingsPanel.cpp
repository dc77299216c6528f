/*
 * Lets the host choose the settings of a co-op game and start it. Show fills the widgets from the
 * saved settings, the slider handler keeps the number beside it current, and OnStartGameClicked
 * reads the widgets back into a settings object, saves it and sends it. Meanwhile Update keeps
 * checking whether the match is ready for the start button. While Show fills the widgets,
 * _isInitializing keeps the slider handler from reacting.
 */
#include "modes/MultiplayerCoopCustomGameSettingsPanel.h"

#include <cmath>
#include <string>

#include "flow/progression/EndlessModeManager.h"
#include "modes/ArenaCoopManager.h"
#include "modes/CoopCustomGameManager.h"
#include "modes/CoopSettingsPanelParts.h"
#include "ui/widgets/UIFactory.h"

MultiplayerCoopCustomGameSettingsPanel* MultiplayerCoopCustomGameSettingsPanel::Create(engine::RectTransform* parent) {
  engine::RectTransform* rect = UIFactory::Panel("CoopSettingsPanel", parent)->rectTransform();
  // Inactive from the start; Show is what opens the panel.
  rect->gameObject()->SetActive(false);
  coopsettingspanel::Label("Title", "Co-op game settings", rect);
  engine::Dropdown* tier =
      UIFactory::MakeDropdown("Dropdown", coopsettingspanel::Row("StartingTier", "Starting tier", rect));
  engine::Toggle* friendlyFire = coopsettingspanel::FriendlyFireToggle(rect);
  engine::RectTransform* points = coopsettingspanel::Row("StartingSkillPoints", "Start skill points", rect);
  engine::Slider* slider = UIFactory::MakeSlider("Slider", points, MinStartSkillPoints, MaxStartSkillPoints);
  engine::Text* value = UIFactory::Label("Value", points);
  engine::Button* start = coopsettingspanel::StartGameButton(rect);
  engine::GameObject* connecting = coopsettingspanel::ConnectingGraphic(rect);
  UIFactory::ApplyLayout(*rect, "coop_settings_panel");
  auto* panel = UIFactory::Make<MultiplayerCoopCustomGameSettingsPanel>(rect, [&](auto& p) {
    p.StartingTierDropdown = tier;
    p.FriendlyFireToggle = friendlyFire;
    p.StartingSkillPointsSlider = slider;
    p.StartingSkillPointsLabel = value;
    p.StartGameButton = start;
    p.ConnectingGraphic = connecting;
  });
  // The value passed by the slider is dropped, since the handler reads the slider itself and can
  // so be called without an argument.
  slider->onValueChanged.AddListener(
      engine::Delegate<void(float)>::Bind(panel, [panel](float) { panel->OnSkillpointSliderUpdated(); }));
  start->onClick.AddListener(
      engine::Delegate<void()>::Bind(panel, &MultiplayerCoopCustomGameSettingsPanel::OnStartGameClicked));
  return panel;
}

// Can be called again for each new game, as every widget is filled afresh. The active flag is set
// first and _isInitializing encloses all the filling.
void MultiplayerCoopCustomGameSettingsPanel::Show() {
  gameObject()->SetActive(true);
  _isInitializing = true;
  const CoopCustomGameManager* manager = CoopCustomGameManager::Instance();
  // Without a manager the panel opens with the default settings.
  const CoopCustomGameSettings saved = manager != nullptr ? manager->GetSavedHostSettings() : CoopCustomGameSettings{};
  if (StartingTierDropdown) {
    const EndlessModeManager* endless = EndlessModeManager::Instance();
    // The old options are cleared first, or they would pile up with each showing. The value is set
    // after the new ones are in, because it is an index into them.
    StartingTierDropdown->ClearOptions();
    if (endless != nullptr) StartingTierDropdown->AddOptions(endless->GetDifficultyTierDropdownOptions());
    // Turns the saved tier into a list position; OnStartGameClicked goes the other way with
    // GetDifficultyTierAt, so the two must agree on the order of the options.
    StartingTierDropdown->SetValue(CoopCustomGameManager::GetDifficultyTierIndex(saved.StartingTier));
  }
  if (FriendlyFireToggle) FriendlyFireToggle->SetIsOn(saved.FriendlyFire);
  if (StartingSkillPointsSlider) StartingSkillPointsSlider->SetValue(static_cast<float>(saved.StartSkillPoints));
  // Written directly, because the slider's handler returns early while the panel is being filled.
  if (StartingSkillPointsLabel) StartingSkillPointsLabel->SetText(std::to_string(saved.StartSkillPoints));
  coopsettingspanel::WaitForMatch(StartGameButton.get(), ConnectingGraphic.get());
  // Must come after the last widget is set; from here on slider changes count as the host's own.
  _isInitializing = false;
}

void MultiplayerCoopCustomGameSettingsPanel::OnSkillpointSliderUpdated() {
  if (_isInitializing || !StartingSkillPointsSlider || !StartingSkillPointsLabel) return;
  // The nearest whole number, halves to the even one (4.5 shows 4).
  const long shown = std::lrint(StartingSkillPointsSlider->value());
  StartingSkillPointsLabel->SetText(std::to_string(shown));
}

// Missing widgets do not stop the start: they stand for no friendly fire, no tier and 0 skill
// points.
void MultiplayerCoopCustomGameSettingsPanel::OnStartGameClicked() {
  CoopCustomGameSettings settings;
  settings.FriendlyFire = FriendlyFireToggle && FriendlyFireToggle->isOn();
  settings.StartingTier = StartingTierDropdown
                              ? CoopCustomGameManager::GetDifficultyTierAt(StartingTierDropdown->value())
                              : DifficultyTier::None;
  // The fraction is dropped, not rounded: 4.7 on the slider starts with 4.
  settings.StartSkillPoints =
      StartingSkillPointsSlider ? static_cast<int>(std::trunc(StartingSkillPointsSlider->value())) : 0;
  // Saved before sending, so the choice is kept even when the send fails. Only the saving needs
  // the manager; the sending is a static call.
  if (CoopCustomGameManager* manager = CoopCustomGameManager::Instance()) manager->SaveHostSettings(settings);
  // Without a connection the panel stays open, so the host can try again.
  if (!CoopCustomGameManager::SendCustomizationToServer(settings)) return;
  // Reached only after a successful send.
  Hide();
  coopsettingspanel::ResetInviteCodeSelection();
}

// Checked every frame because the co-op manager can appear after the panel has opened; its
// existence is handed on as the extra condition for the start button.
void MultiplayerCoopCustomGameSettingsPanel::Update() {
  coopsettingspanel::ShowStartButtonWhenMatchIsReady(StartGameButton.get(), ConnectingGraphic.get(),
                                                     ArenaCoopManager::Instance() != nullptr);
}
