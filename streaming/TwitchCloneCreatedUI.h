#pragma once
// The banner naming the viewer whose "!clone" gave the player a clone, with
// the audience's clone count; its intro animation decides how long it shows.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class TwitchCloneCreatedUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> UsernameLabel;
  engine::Ref<engine::Text> CloneCreatedLabel;

  // The banner as the screen root holds it (hidden), its look from data/ui/clone_created.json.
  static TwitchCloneCreatedUI* Create(engine::RectTransform* parent);

  void Show(const std::string& username, int numClones, int maxClones);
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
