/*
 * Listens for kill events while shown and gives each one a pooled KillFeedItem, placed by a
 * running number rather than by how many lines are active. Show and Hide both empty the lines and
 * switch the listener, and the completion handed to a feed line lets the numbering restart. Feed
 * lines and lines beside player labels come from the same pool.
 */
#include "online/KillFeedUI.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "net/schema/events/MultiplayerKillEvent.h"
#include "ui/widgets/UIFactory.h"

KillFeedUI* KillFeedUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* rect = UIFactory::Screen("KillFeedUI", parent);
  UIFactory::ApplyLayout(*rect, "kill_feed");
  return UIFactory::Make<KillFeedUI>(rect, [](KillFeedUI&) {});
}

void KillFeedUI::Show() {
  gameObject()->SetActive(true);
  returnAllItems();
  listen(true);
}

void KillFeedUI::Hide() {
  gameObject()->SetActive(false);
  listen(false);
  returnAllItems();
}

void KillFeedUI::OnDestroy() { listen(false); }

void KillFeedUI::listen(bool on) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // The flag lets Show and Hide be called repeatedly without adding or removing the listener
  // twice. Without an event manager the flag keeps its value.
  if (events == nullptr || _hasAddedEventListeners == on) return;
  _hasAddedEventListeners = on;
  const auto heard =
      GlobalEventManager::TypedCallback<MultiplayerKillEvent*>::Bind(this, &KillFeedUI::OnKillEventReceived);
  if (on) {
    events->AddEventListener<MultiplayerKillEvent*>(GlobalEvents::MultiplayerKillEventReceived, heard);
  } else {
    events->RemoveEventListener<MultiplayerKillEvent*>(GlobalEvents::MultiplayerKillEventReceived, heard);
  }
}

KillFeedItem* KillFeedUI::takeItem(engine::RectTransform* parent) {
  KillFeedItem* item = nullptr;
  for (const engine::Ref<KillFeedItem>& pooled : _pool)
    if (pooled && !pooled->gameObject()->activeSelf()) {
      item = pooled.get();
      break;
    }
  if (item == nullptr) {
    item = KillFeedItem::Create(parent);
    _pool.emplace_back(item);
  }
  // A reused line may last have hung under another parent, the feed or a player's label, so it is
  // moved on every take.
  item->transform()->SetParent(parent, false);
  item->gameObject()->SetActive(true);
  return item;
}

void KillFeedUI::returnAllItems() {
  for (const engine::Ref<KillFeedItem>& pooled : _pool)
    if (pooled) {
      pooled->StopAllRoutines();
      pooled->gameObject()->SetActive(false);
    }
  // Set back directly, without waiting for the completion of any line.
  _numberOfKillFeedItemsCreated = 0;
}

int KillFeedUI::GetNumActiveItems() const {
  int active = 0;
  for (const engine::Ref<KillFeedItem>& pooled : _pool)
    if (pooled && pooled->gameObject()->activeSelf()) ++active;
  return active;
}

void KillFeedUI::OnKillEventReceived(MultiplayerKillEvent* kill) {
  if (kill == nullptr) return;
  auto* feed = dynamic_cast<engine::RectTransform*>(transform());
  KillFeedItem* item = takeItem(feed);
  // With a step of 28 the first line sits at 0, the second at 28 and the third at 56, even if the
  // first has gone while the second still shows.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(item->transform()))
    rect->SetAnchoredPosition({0.0f, SpacingY * static_cast<float>(_numberOfKillFeedItemsCreated)});
  // The completion runs seconds later, so it checks through this reference that the feed still
  // exists.
  const engine::Ref<KillFeedUI> self(this);
  item->PlayAnimationFor(
      *kill,
      [self] {
        if (self) self->onItemComplete();
      },
      false);
  ++_numberOfKillFeedItemsCreated;
}

void KillFeedUI::onItemComplete() {
  // Relies on the finished line being inactive before its completion runs; otherwise the last line
  // would still count itself and the numbering would not restart.
  if (GetNumActiveItems() == 0) _numberOfKillFeedItemsCreated = 0;
}

KillFeedItem* KillFeedUI::CreateKillFeedItemForPlayerInfoLabel(engine::RectTransform* label, float xOffset,
                                                               const MultiplayerKillEvent& kill) {
  if (label == nullptr) return nullptr;
  KillFeedItem* item = takeItem(label);
  if (auto* rect = dynamic_cast<engine::RectTransform*>(item->transform())) rect->SetAnchoredPosition({xOffset, 0.0f});
  item->PlayPlayerInfoLabelAnimationFor(kill);
  return item;
}
