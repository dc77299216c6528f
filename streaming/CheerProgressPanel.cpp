/*
 * Keeps the cheer pool display in step with the stored pool: Show subscribes to pool changes and
 * does a first refresh, and a later change refreshes again and restarts the pulse animation.
 */
#include "streaming/CheerProgressPanel.h"

#include <string>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/GameDataManager.h"
#include "engine/animation/Animator.h"
#include "streaming/cheering/TwitchCheeringManager.h"

void CheerProgressPanel::Show() {
  gameObject()->SetActive(true);
  if (!_hasAddedListeners) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->AddEventListener(GlobalEvents::TwitchCheerPoolChanged,
                               GlobalEventManager::Callback::Bind(this, &CheerProgressPanel::onCheerPoolChanged));
      // Set only once the listener is added, so a Show without an event manager leaves the next
      // one to try again, and repeated Shows subscribe once.
      _hasAddedListeners = true;
    }
  }
  Refresh();
}

void CheerProgressPanel::OnDestroy() {
  if (!_hasAddedListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::TwitchCheerPoolChanged,
                                GlobalEventManager::Callback::Bind(this, &CheerProgressPanel::onCheerPoolChanged));
  _hasAddedListeners = false;
}

void CheerProgressPanel::Refresh() {
  GameDataManager* data = GameDataManager::Instance();
  const int pool = data != nullptr ? data->GetTwitchCheerPoolBits() : 0;
  const TwitchCheeringManager* cheering = TwitchCheeringManager::Instance();
  const int target = cheering != nullptr ? cheering->MinBitsForCheerBot : 0;
  if (ProgressLabel) ProgressLabel->SetText(std::to_string(pool) + " / " + std::to_string(target));
  // Stays true from then on: a pool that goes from 40 back to 0 is still shown. It has to be set
  // before RefreshGroupLayout, since GetHeightOfChildren depends on it.
  if (pool != 0) _hasEverBeenVisible = true;
  if (engine::GameObject* contents = ContentsContainer.get()) contents->SetActive(_hasEverBeenVisible);
  RefreshGroupLayout();
}

float CheerProgressPanel::GetHeightOfChildren() const { return _hasEverBeenVisible ? 60.0f : 0.0f; }

void CheerProgressPanel::onCheerPoolChanged() {
  Refresh();
  if (auto* animator = GetComponent<engine::Animator>()) animator->Play("Changed", 0, 0.0f);
}
