#pragma once
// The co-op upgrade room's countdown: the whole seconds the players have left
// to choose upgrades ("12s"), shown by the co-op manager while its timer runs
// and hidden when the game UI initialises. It hides itself once no attached
// co-op manager has time left to show.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class CoopUpgradeTimerUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> TimeLeftLabel;

  // The countdown "CoopUpgradeTimerUI" under the parent, inactive, its look
  // from data/ui/coop_upgrade_timer.json.
  static CoopUpgradeTimerUI* Create(engine::RectTransform* parent);

  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }

 protected:
  void Update() override;
};
