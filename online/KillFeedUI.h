#pragma once
// The feed of kills in an online match: each kill the server announces
// ("MultiplayerKillEventReceived") adds a line above the last one; a line
// that goes leaves its place empty until every line has gone, and the next
// line then starts at the bottom again. While the player list is open the
// feed is hidden and the list shows each kill beside its victim instead.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "online/KillFeedItem.h"

class MultiplayerKillEvent;

class KillFeedUI : public engine::Behaviour {
 public:
  // Vertical step between lines.
  float SpacingY = 28.0f;

  // The feed, hidden, at the screen's right edge (laid out by data/ui/kill_feed.json).
  static KillFeedUI* Create(engine::RectTransform* parent);

  // Shows the feed, empty, and listens for kills.
  void Show();
  // Hides the feed, empty, and stops listening.
  void Hide();
  // A line for the kill beside a row of the player list, `xOffset` from its
  // left (where the row's name begins); no victim shown.
  KillFeedItem* CreateKillFeedItemForPlayerInfoLabel(engine::RectTransform* label, float xOffset,
                                                     const MultiplayerKillEvent& kill);
  // The feed's lines that show now.
  int GetNumActiveItems() const;
  const std::vector<engine::Ref<KillFeedItem>>& GetItems() const { return _pool; }

  void OnKillEventReceived(MultiplayerKillEvent* kill);

 protected:
  void OnDestroy() override;

 private:
  // A free line of the pool (made when none is free), active under the parent.
  KillFeedItem* takeItem(engine::RectTransform* parent);
  void returnAllItems();
  void listen(bool on);
  void onItemComplete();

  bool _hasAddedEventListeners = false;
  int _numberOfKillFeedItemsCreated = 0;
  std::vector<engine::Ref<KillFeedItem>> _pool;
};
