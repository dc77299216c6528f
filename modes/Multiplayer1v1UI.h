#pragma once
// The duel's HUD, shown by the duel manager when a client's copy attaches:
// the label that says the player waits for an opponent, the status panel
// and the result screen, following the duel's progress, the upgrade
// confirmations and the upgrade screen; the status action (Tab, the
// gamepad's view button) shows the panel while held. The seconds left to
// choose upgrades show with it. A dedicated server shows none of it.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "modes/Multiplayer1v1ResultScreen.h"
#include "modes/MultiplayerUpgradeCountdownLabel.h"
#include "modes/PlayerStatusPanel1v1.h"
#include "ui/widgets/InteractableBehaviour.h"

class Multiplayer1v1UI : public InteractableBehaviour {
 public:
  engine::Ref<engine::GameObject> WaitingOnOpponentLabel;
  engine::Ref<Multiplayer1v1ResultScreen> WinUI;
  engine::Ref<PlayerStatusPanel1v1> PlayerStatsPanel;
  engine::Ref<MultiplayerUpgradeCountdownLabel> UpgradeCountdownLabel;

  // The HUD "Multiplayer1v1UI" under the parent, its look from data/ui/duel_hud.json.
  static Multiplayer1v1UI* Create(engine::RectTransform* parent);

  // Activates the HUD (listening from the first time on) and refreshes it.
  void Show();
  // Deactivates the HUD, the waiting label, the result screen and the panel.
  void Hide();
  // The result screen is up.
  bool ShouldEnableMouseCursor() const { return WinUI && WinUI->gameObject()->activeInHierarchy(); }
  // Follows the duel's progress: waiting label, panel, result screen, cursor.
  void Refresh();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  bool _hasAddedEventListeners = false;
  bool _hasShownInitialPlayerStatus = false;
};
