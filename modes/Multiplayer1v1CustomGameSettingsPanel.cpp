/*
 * Builds the host's duel settings panel and carries its three numbers from the save data to the
 * sliders and from there to the server. Create makes the panel hidden and wires its controls;
 * Initialize must then be called to open it and fill in the saved choice. After that each slider
 * move refreshes its label and saves the rounded value through the custom-game manager. Pressing
 * start sends what the sliders show at that moment, and the panel closes only if the send
 * succeeded.
 */
#include "modes/Multiplayer1v1CustomGameSettingsPanel.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/Log.h"
#include "modes/CoopSettingsPanelParts.h"
#include "modes/GameFlow1v1Manager.h"
#include "modes/Multiplayer1v1CustomGameManager.h"
#include "net/schema/events/ClientCustomize1v1GameEvent.h"
#include "ui/widgets/UIFactory.h"

namespace {

using Range = Multiplayer1v1CustomGameManager::Range;

// A slider of the range with its value label, in a labelled row.
engine::Slider* sliderRow(const char* name, const char* key, const Range& range, engine::RectTransform* panel,
                          engine::Text*& value) {
  engine::RectTransform* row = coopsettingspanel::Row(name, key, panel);
  engine::Slider* slider =
      UIFactory::MakeSlider("Slider", row, static_cast<float>(range.Min), static_cast<float>(range.Max));
  // The label goes back through the reference parameter, since the return value is the slider;
  // Create hands both to the panel.
  value = UIFactory::Label("Value", row);
  return slider;
}

// A missing slider counts as 0. lrint follows the current floating-point rounding mode, so halves
// go to the even number under the default mode: 3.5 gives 4, as 4.5 does.
int rounded(const engine::Slider* slider) {
  // The nearest whole number, halves to the even one (2.5 gives 2).
  return slider != nullptr ? static_cast<int>(std::lrint(slider->value())) : 0;
}

// The setter is a template argument, so each instantiation is an ordinary function that fits
// onSliderUpdated's plain function pointer; a capturing lambda would not. Without a manager the
// value is dropped.
template <void (Multiplayer1v1CustomGameManager::*Setter)(int)>
void save(int value) {
  if (Multiplayer1v1CustomGameManager* custom = Multiplayer1v1CustomGameManager::Instance()) (custom->*Setter)(value);
}

}  // namespace

Multiplayer1v1CustomGameSettingsPanel* Multiplayer1v1CustomGameSettingsPanel::Create(engine::RectTransform* parent) {
  const Multiplayer1v1CustomGameManager* custom = Multiplayer1v1CustomGameManager::Instance();
  const Multiplayer1v1CustomGameManager defaults;
  // Without a manager the sliders take the ranges written in the header. The local object only has
  // to last for this call, because each slider is given its bounds as plain numbers.
  const Multiplayer1v1CustomGameManager& ranges = custom != nullptr ? *custom : defaults;
  engine::RectTransform* rect = UIFactory::Panel("DuelSettingsPanel", parent)->rectTransform();
  rect->gameObject()->SetActive(false);
  coopsettingspanel::Label("Title", "Duel settings", rect);
  engine::Text* clonesValue = nullptr;
  engine::Text* startValue = nullptr;
  engine::Text* perDeathValue = nullptr;
  engine::Slider* clones = sliderRow("Clones", "Start clones", ranges.StartClonesRange, rect, clonesValue);
  engine::Slider* start =
      sliderRow("StartingSkillPoints", "Start skill points", ranges.StartSkillPointsRange, rect, startValue);
  engine::Slider* perDeath =
      sliderRow("SkillPointsPerDeath", "Skill points per death", ranges.SkillPointsPerDeathRange, rect, perDeathValue);
  engine::Button* startButton = coopsettingspanel::StartGameButton(rect);
  engine::GameObject* connecting = coopsettingspanel::ConnectingGraphic(rect);
  UIFactory::ApplyLayout(*rect, "duel_settings_panel");
  auto* panel = UIFactory::Make<Multiplayer1v1CustomGameSettingsPanel>(rect, [&](auto& p) {
    p.ClonesSlider = clones;
    p.ClonesLabel = clonesValue;
    p.StartingSkillPointsSlider = start;
    p.StartingSkillPointsLabel = startValue;
    p.SkillPointsPerDeathSlider = perDeath;
    p.SkillPointsPerDeathLabel = perDeathValue;
    p.StartGameButton = startButton;
    p.ConnectingGraphic = connecting;
  });
  using Moved = engine::Delegate<void(float)>;
  // The listeners are added only now because they bind to the panel, which did not exist while the
  // sliders were being made. The slider's new value is ignored in the lambda: the handler reads it
  // from the slider itself, which lets Initialize call the same handlers directly.
  clones->onValueChanged.AddListener(Moved::Bind(panel, [panel](float) { panel->OnClonesSliderUpdated(); }));
  start->onValueChanged.AddListener(
      Moved::Bind(panel, [panel](float) { panel->OnStartingSkillPointsSliderUpdated(); }));
  perDeath->onValueChanged.AddListener(
      Moved::Bind(panel, [panel](float) { panel->OnSkillPointsPerDeathSliderUpdated(); }));
  startButton->onClick.AddListener(engine::Delegate<void()>::Bind(panel, [panel] { panel->OnStartGameClicked(); }));
  return panel;
}

void Multiplayer1v1CustomGameSettingsPanel::Initialize() {
  gameObject()->SetActive(true);
  // While this is set the handlers refresh labels but save nothing. Otherwise opening the panel
  // would write the choice just loaded back to the save data three times, once for each slider.
  _isInitializing = true;
  coopsettingspanel::WaitForMatch(StartGameButton.get(), ConnectingGraphic.get());
  const Multiplayer1v1CustomGameManager* custom = Multiplayer1v1CustomGameManager::Instance();
  if (custom != nullptr) {
    // Setting a value without notifying skips the listeners, so the labels would keep their old
    // text; the three handler calls below bring them up to date. Without a manager the sliders
    // stay where they are and the labels show that.
    if (StartingSkillPointsSlider)
      StartingSkillPointsSlider->SetValueWithoutNotify(static_cast<float>(custom->GetSavedStartSkillPoints()));
    if (SkillPointsPerDeathSlider)
      SkillPointsPerDeathSlider->SetValueWithoutNotify(static_cast<float>(custom->GetSavedSkillPointsPerDeath()));
    if (ClonesSlider) ClonesSlider->SetValueWithoutNotify(static_cast<float>(custom->GetSavedStartClones()));
  }
  OnStartingSkillPointsSliderUpdated();
  OnSkillPointsPerDeathSliderUpdated();
  OnClonesSliderUpdated();
  _isInitializing = false;
}

void Multiplayer1v1CustomGameSettingsPanel::onSliderUpdated(const engine::Slider* slider, engine::Text* label,
                                                            void (*saveValue)(int value)) {
  // Without a slider nothing is shown or saved, so the 0 that rounded gives for a missing one
  // never reaches the saved choice from here.
  if (slider == nullptr) return;
  // A whole value shows without decimals.
  if (label != nullptr) label->SetText(fmt::format("{}", slider->value()));
  // The label was given the slider's raw value, while the saved choice gets the rounded one.
  if (!_isInitializing) saveValue(rounded(slider));
}

void Multiplayer1v1CustomGameSettingsPanel::OnStartingSkillPointsSliderUpdated() {
  onSliderUpdated(StartingSkillPointsSlider.get(), StartingSkillPointsLabel.get(),
                  &save<&Multiplayer1v1CustomGameManager::SetSavedStartSkillPoints>);
}

void Multiplayer1v1CustomGameSettingsPanel::OnSkillPointsPerDeathSliderUpdated() {
  onSliderUpdated(SkillPointsPerDeathSlider.get(), SkillPointsPerDeathLabel.get(),
                  &save<&Multiplayer1v1CustomGameManager::SetSkillPointsPerDeath>);
}

void Multiplayer1v1CustomGameSettingsPanel::OnClonesSliderUpdated() {
  onSliderUpdated(ClonesSlider.get(), ClonesLabel.get(), &save<&Multiplayer1v1CustomGameManager::SetSavedStartClones>);
}

bool Multiplayer1v1CustomGameSettingsPanel::OnStartGameClicked() {
  bool sent = false;
  try {
    // The order is start skill points, points per death, clones. All three are plain integers, so
    // swapping two would still compile and silently give the match the wrong settings. The numbers
    // come from the sliders, not the saved record, and the server clamps them again on arrival.
    sent = ClientCustomize1v1GameEvent::Post(engine::net::GlobalTargets::OnlyServer,
                                             engine::net::Delivery::ReliableOrdered,
                                             rounded(StartingSkillPointsSlider.get()),
                                             rounded(SkillPointsPerDeathSlider.get()), rounded(ClonesSlider.get()));
  } catch (const engine::net::NetException& e) {
    engine::Debug::LogWarning("Multiplayer1v1CustomGameSettingsPanel: the duel settings were not sent: {}", e.what());
  }
  // A refused post and a thrown network exception both end here with the panel still open, so the
  // host can press start again.
  if (!sent) return false;
  Hide();
  coopsettingspanel::ResetInviteCodeSelection();
  return true;
}

void Multiplayer1v1CustomGameSettingsPanel::Update() {
  // The duel manager is looked up afresh on each update, because the panel can be opened before
  // that manager exists.
  coopsettingspanel::ShowStartButtonWhenMatchIsReady(StartGameButton.get(), ConnectingGraphic.get(),
                                                     GameFlow1v1Manager::Instance() != nullptr);
}
