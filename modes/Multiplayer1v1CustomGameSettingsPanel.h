#pragma once
// The duel's custom-game settings panel, hosted by the invite-code panel and
// opened for the host of a new duel by invite: sliders for the clones and
// skill points each player starts with and the skill points a death pays,
// filled from the host's saved choice; each move is saved as the host's
// choice. Its start button appears once the match is connected and its duel
// manager exists; pressing it sends the three values to the server and
// closes the panel.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class Multiplayer1v1CustomGameSettingsPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> StartingSkillPointsSlider;
  engine::Ref<engine::Text> StartingSkillPointsLabel;
  engine::Ref<engine::Slider> SkillPointsPerDeathSlider;
  engine::Ref<engine::Text> SkillPointsPerDeathLabel;
  engine::Ref<engine::Slider> ClonesSlider;
  engine::Ref<engine::Text> ClonesLabel;
  engine::Ref<engine::Button> StartGameButton;
  engine::Ref<engine::GameObject> ConnectingGraphic;

  // The panel "DuelSettingsPanel" under the parent, inactive, its look from
  // data/ui/duel_settings_panel.json, the sliders' ranges those of the duel's
  // custom-game manager.
  static Multiplayer1v1CustomGameSettingsPanel* Create(engine::RectTransform* parent);

  // Opens the panel with the connecting graphic and the saved values.
  void Initialize();
  void Hide() { gameObject()->SetActive(false); }
  void OnStartingSkillPointsSliderUpdated();
  void OnSkillPointsPerDeathSliderUpdated();
  void OnClonesSliderUpdated();
  // Sends the sliders' values (each rounded, halves to even) to the server,
  // closes the panel and hands the selection back to the invite code. False,
  // with the panel left open, when nothing could be sent.
  bool OnStartGameClicked();

 protected:
  void Update() override;

 private:
  // The label shows the slider's value; unless the panel is opening, the
  // rounded value is stored with `save`.
  void onSliderUpdated(const engine::Slider* slider, engine::Text* label, void (*save)(int value));

  bool _isInitializing = false;
};
