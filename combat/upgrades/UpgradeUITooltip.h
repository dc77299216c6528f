#pragma once
// The single tooltip panel beside the focused upgrade icon: the upgrade's
// name and description, the purchase hint of this build (pointer or
// controller) while it can be bought, and why a locked upgrade is locked.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class UpgradeDescription;
class UpgradeUIIcon;

class UpgradeUITooltip : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> TitleLabel;
  engine::Ref<engine::Text> DescriptionLabel;
  engine::Vector2 AnchoredOffset{0.0f, 0.0f};
  float DelayBeforeHide = 0.1f;
  engine::Ref<engine::GameObject> UpgradeInstruction;
  engine::Ref<engine::GameObject> ControllerUpgradeInstruction;
  engine::Ref<engine::GameObject> LockedByChallengePanel;
  engine::Ref<engine::Text> LockedByChallengeLabel;

  void Show(UpgradeUIIcon* icon);
  void Show(engine::RectTransform* iconTransform, const UpgradeDescription* upgrade);
  void Hide();
  void HideWithDelay();
  bool IsHidePending() const { return _timeToHide >= 0.0f; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void hideOtherBuildsHint();

  engine::Ref<engine::RectTransform> _rectTransform;
  float _timeToHide = -1.0f;
};
