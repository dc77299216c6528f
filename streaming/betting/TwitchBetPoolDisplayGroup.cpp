/*
 * Lays the panels out in list order, deriving each position from the panel before it. Start makes
 * the group the owner of its panels.
 */
#include "streaming/betting/TwitchBetPoolDisplayGroup.h"

#include "core/util/TweenMover.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void TwitchBetPoolDisplayGroup::Start() {
  for (const engine::Ref<TwitchSlidingSidePanel>& child : Children)
    if (child) child->SetGroupOwner(this);
}

void TwitchBetPoolDisplayGroup::RefreshLayout() {
  const TwitchSlidingSidePanel* previous = nullptr;
  for (const engine::Ref<TwitchSlidingSidePanel>& child : Children) {
    // A skipped entry does not become the previous panel, so it leaves no gap.
    if (!child) continue;
    auto* rect = dynamic_cast<engine::RectTransform*>(child->transform());
    if (rect == nullptr) continue;
    float y = 0.0f;
    if (previous != nullptr) {
      // Where the panel above stands now, not where it is heading.
      const auto* above = dynamic_cast<const engine::RectTransform*>(previous->transform());
      const float aboveY = above != nullptr ? above->anchoredPosition().y : 0.0f;
      // Lower means a smaller y: below a panel at -100 with 80 of content and a gap of 16, the
      // next goes to -196.
      y = aboveY - (SpacingBetweenGroups + previous->GetHeightOfChildren());
    }
    const float x = child->GetXOffset();
    // A panel's first placement is immediate; later ones slide if it has a mover.
    if (!child->HasHadInitialPositionSet()) {
      child->SetInitialPosition(x, y);
    } else if (auto* mover = child->gameObject()->GetComponent<TweenMover>()) {
      mover->AnchoredPositionTo({x, y}, MoveHash);
    } else {
      rect->SetAnchoredPosition({x, y});
    }
    previous = child.get();
  }
}
