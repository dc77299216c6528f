#pragma once
// The endless-mode banner announcing a new difficulty tier, once per tier,
// with a horn and a commentator line.

#include <memory>
#include <string>

#include "core/persistence/records/DifficultyTier.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
class RectTransform;
}

class DifficultyShiftUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> DifficultyImage;
  engine::Ref<engine::Text> DifficultyLabel;
  engine::Ref<engine::Image> BgGlow;
  engine::Ref<engine::Animator> Animator;
  float SoundDelay = 0.4f;

  // What the banner shows of a tier: the endless ladder's row of the tier
  // the current level belongs to.
  struct ShownTier {
    DifficultyTier Tier = DifficultyTier::None;
    // Text key of the tier's name.
    std::string TierDescription;
    std::shared_ptr<engine::Sprite> LabelSprite;
    engine::Color TextColor = engine::Color::white();
  };

  static DifficultyShiftUI* Create(engine::RectTransform* parent);

  // Shows the banner for `tier` unless it is the tier shown last.
  void ShowDifficultyShift(const ShownTier& tier);
  void Reset();
  void Hide() { gameObject()->SetActive(false); }
  void OnAnimationFinished() { Hide(); }
  DifficultyTier LastTierShown() const { return _lastTierShown; }

 protected:
  void Awake() override { RegisterMessage("OnAnimationFinished", &DifficultyShiftUI::OnAnimationFinished); }

 private:
  DifficultyTier _lastTierShown = DifficultyTier::None;
};
