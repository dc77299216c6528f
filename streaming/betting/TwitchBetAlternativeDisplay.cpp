/*
 * Drives one bet row by remembering its last amount and whether it has been placed. Initialize
 * resets both, so it comes before the first SetBetAmount and MoveTo.
 */
#include "streaming/betting/TwitchBetAlternativeDisplay.h"

#include "core/util/TweenMover.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void TwitchBetAlternativeDisplay::Initialize(const std::string& betName) {
  if (BetNameLabel) BetNameLabel->SetText(betName);
  _hasSetStartPosition = false;
  // -1 means no amount shown yet, so the first SetBetAmount plays no animation.
  _previousBetAmount = -1;
  transform()->SetLocalScale({4.0f, 4.0f, 4.0f});
  if (auto* mover = GetComponent<TweenMover>()) mover->ScaleTo({1.0f, 1.0f, 1.0f}, NewBetScaleHash);
}

void TwitchBetAlternativeDisplay::SetBetAmount(int amount) {
  if (BetAmountLabel) BetAmountLabel->SetText(std::to_string(amount));
  if (_previousBetAmount != -1 && _previousBetAmount != amount) {
    if (auto* animator = GetComponent<engine::Animator>();
        animator != nullptr && animator->gameObject()->activeInHierarchy())
      animator->Play("CoinsAdded");
  }
  _previousBetAmount = amount;
}

void TwitchBetAlternativeDisplay::MoveTo(float x, float y) {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (rect == nullptr) return;
  auto* mover = GetComponent<TweenMover>();
  // The first placement jumps, so that a new row does not slide in from where it was created;
  // without a mover every placement does.
  if (!_hasSetStartPosition || mover == nullptr) {
    rect->SetAnchoredPosition({x, y});
    _hasSetStartPosition = true;
    return;
  }
  mover->AnchoredPositionTo({x, y}, MoveHash);
}
