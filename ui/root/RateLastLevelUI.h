#pragma once
// The small rating widget for a workshop level just played (thumbs up or
// down). The pause menu and photo mode put it away; a vote is shown only.

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "platform/SteamWorkshopItem.h"

namespace engine {
class RectTransform;
}

class RateLastLevelUI : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> VotingPanel;
  engine::Color VoteUpColor{0.35f, 0.85f, 0.35f, 1};
  engine::Color VoteDownColor{0.9f, 0.3f, 0.3f, 1};
  engine::Ref<engine::Image> VoteUpThumb;
  engine::Ref<engine::Image> VoteDownThumb;
  engine::Ref<engine::Animator> Animator;

  static RateLastLevelUI* Create(engine::RectTransform* parent);

  void Initialize() { gameObject()->SetActive(true); }
  // Remembers the workshop item playing now; the voting panel stays as it is.
  void Show();
  void Hide();
  bool IsShowing() const { return VotingPanel && VotingPanel->activeSelf(); }
  void VoteUp();
  void VoteDown();
  void PlayBarkSound();
  const SteamWorkshopItem* item() const { return _steamWorkshopItem.get(); }

 protected:
  void Awake() override { RegisterMessage("PlayBarkSound", &RateLastLevelUI::PlayBarkSound); }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void vote(bool up);

  std::shared_ptr<SteamWorkshopItem> _steamWorkshopItem;
  bool _listening = false;
};
