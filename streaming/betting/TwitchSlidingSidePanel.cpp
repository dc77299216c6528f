/*
 * Places a panel and passes its requests for a new layout to its group; without a group such a
 * request does nothing.
 */
#include "streaming/betting/TwitchSlidingSidePanel.h"

#include "engine/ui/RectTransform.h"
#include "streaming/betting/TwitchBetPoolDisplayGroup.h"

void TwitchSlidingSidePanel::SetGroupOwner(TwitchBetPoolDisplayGroup* group) { _groupOwner = group; }

void TwitchSlidingSidePanel::SetInitialPosition(float x, float y) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) rect->SetAnchoredPosition({x, y});
  // Set even when there is no RectTransform to move.
  _hasHadInitialPositionSet = true;
}

void TwitchSlidingSidePanel::RefreshGroupLayout() {
  if (_groupOwner) _groupOwner->RefreshLayout();
}
