#pragma once
// The co-op challenge custom-game settings panel, hosted by the invite-code
// panel and shown to the host of a new co-op challenge game by invite: only
// friendly fire, kept in the settings record. Its start button appears once
// the match is connected and its co-op manager exists; pressing it stores the
// choice, sends it to the server (whose challenge keeps its own tier and
// start skill points) and closes the panel.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

class CoopChallengesCustomGameSettingsPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::Toggle> FriendlyFireToggle;
  engine::Ref<engine::Button> StartGameButton;
  engine::Ref<engine::GameObject> ConnectingGraphic;

  // The panel "CoopChallengeSettingsPanel" under the parent, inactive, its
  // look from data/ui/coop_challenge_settings_panel.json.
  static CoopChallengesCustomGameSettingsPanel* Create(engine::RectTransform* parent);

  void Show();
  void Hide() { gameObject()->SetActive(false); }
  void OnStartGameClicked();

 protected:
  void Update() override;
};
