#pragma once
// The HUD counter of the robots that came in this round against the round's
// target ("3/8"). A robot counts once its flight into the arena has ended.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class Character;

class TwitchRoundSpawnInfo : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> RoundInfoLabel;

  // The counter as the screen root holds it (hidden), its look from data/ui/round_spawn_info.json.
  static TwitchRoundSpawnInfo* Create(engine::RectTransform* parent);

  void Show();
  void Hide() { gameObject()->SetActive(false); }
  void onCharacterAdded(Character* character);
  void Update() override;
  void OnDestroy() override;

 private:
  void askForRefresh() { _needsRefresh = true; }
  void refresh();

  bool _hasAddedEventListers = false;
  bool _needsRefresh = false;
};
