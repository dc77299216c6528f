#pragma once
// The banner naming the player being spectated: "Spectating:" over his name,
// or "Spectating" alone in free flight. While shown it follows every change of
// the spectated player.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class CurrentlySpectatingUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> CurrentPlayerText;
  engine::Ref<engine::Text> CurrentModeText;

  // The banner "CurrentlySpectatingUI" under the parent, inactive, its look
  // from data/ui/currently_spectating.json.
  static CurrentlySpectatingUI* Create(engine::RectTransform* parent);

  // Shows the banner for the player spectated now and follows the changes.
  void Show();
  void Hide();

 protected:
  void OnDestroy() override { listen(false); }

 private:
  void listen(bool on);
  void onSpectatingPlayerChanged();

  bool _hasAddedEventListeners = false;
};
