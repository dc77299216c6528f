#pragma once
// The endless co-op custom-game settings panel, hosted by the invite-code
// panel and shown to the host of a new endless co-op game by invite: the
// starting tier, friendly fire and the skill points every player starts
// with, filled from the host's saved choice. Its start button appears once
// the match is connected and its co-op manager exists; pressing it saves the
// choice as the host's, sends it to the server and closes the panel.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class MultiplayerCoopCustomGameSettingsPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::Dropdown> StartingTierDropdown;
  engine::Ref<engine::Toggle> FriendlyFireToggle;
  engine::Ref<engine::Slider> StartingSkillPointsSlider;
  engine::Ref<engine::Text> StartingSkillPointsLabel;
  engine::Ref<engine::Button> StartGameButton;
  engine::Ref<engine::GameObject> ConnectingGraphic;

  // The start skill points the slider offers.
  static constexpr float MinStartSkillPoints = 0.0f;
  static constexpr float MaxStartSkillPoints = 10.0f;

  // The panel "CoopSettingsPanel" under the parent, inactive, its look from
  // data/ui/coop_settings_panel.json.
  static MultiplayerCoopCustomGameSettingsPanel* Create(engine::RectTransform* parent);

  void Show();
  void Hide() { gameObject()->SetActive(false); }
  void OnStartGameClicked();
  void OnSkillpointSliderUpdated();

 protected:
  void Update() override;

 private:
  bool _isInitializing = false;
};
