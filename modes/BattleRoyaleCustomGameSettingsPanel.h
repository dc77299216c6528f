#pragma once
// The host's panel of a private last-bot-standing game, hosted by the
// invite-code panel (data/ui/battle_royale_settings_panel.json): whether the
// standard levels take part. Its start button appears once matchmaking is
// connected and the match's manager exists; pressing it closes the panel and
// starts the private game with the choice. The workshop list's container and
// row template stand ready, but no rows are made: the game starts with no
// workshop levels chosen.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "modes/lbs/BattleRoyaleWorkshopLevelDisplay.h"

class BattleRoyaleCustomGameSettingsPanel : public engine::Behaviour {
 public:
  engine::Template WorkshopItemDisplayTemplate;
  engine::Ref<engine::RectTransform> WorkshopItemContainer;
  float WaitBetweenImageLoads = 0.2f;
  engine::Ref<engine::Button> StartGameButton;
  engine::Ref<engine::GameObject> ConnectingGraphic;
  engine::Ref<engine::Toggle> UseStandardLevelsToggle;
  // The invite-code object shown with the panel.
  engine::Ref<engine::GameObject> inviteCode;

  void Show();
  void Hide();
  void OnStartGameClicked();

  // The panel "BattleRoyaleSettingsPanel" under the parent, inactive.
  static BattleRoyaleCustomGameSettingsPanel* Create(engine::RectTransform* parent);

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void onWorkshopItemsRefreshed() {}
  std::vector<engine::Ref<BattleRoyaleWorkshopLevelDisplay>> _displays;
  bool _isListening = false;
  bool _startShown = false;
};
