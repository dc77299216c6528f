/*
 * Shows how many of the round's enemies have arrived. Show refreshes the text at once and
 * subscribes to the spawn events; these only raise a flag, and the next Update rewrites the label.
 * Several spawns in one frame thus cost one text change.
 */
#include "streaming/TwitchRoundSpawnInfo.h"

#include <string>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "streaming/TwitchEnemySpawnManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Show and OnDestroy both walk this list, so an event added here is also unsubscribed.
constexpr const char* RefreshEvents[] = {GlobalEvents::EnemySpawnedFromLevelSpawnPoint, GlobalEvents::LevelSpawned,
                                         GlobalEvents::TwitchEnemySpawnedFromAudience};

}  // namespace

TwitchRoundSpawnInfo* TwitchRoundSpawnInfo::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("TwitchRoundSpawnInfo", parent);
  engine::Text* label = UIFactory::Label("RoundInfoLabel", root);
  UIFactory::ApplyLayout(*root, "round_spawn_info");
  return UIFactory::Make<TwitchRoundSpawnInfo>(root, [&](TwitchRoundSpawnInfo& info) { info.RoundInfoLabel = label; });
}

void TwitchRoundSpawnInfo::Show() {
  gameObject()->SetActive(true);
  refresh();
  // Hide keeps the subscription, so a later Show must not add it again.
  if (_hasAddedEventListers) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    for (const char* name : RefreshEvents)
      events->AddEventListener(name, GlobalEventManager::Callback::Bind(this, &TwitchRoundSpawnInfo::askForRefresh));
    _hasAddedEventListers = true;
  }
}

void TwitchRoundSpawnInfo::OnDestroy() {
  if (!_hasAddedEventListers) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    for (const char* name : RefreshEvents)
      events->RemoveEventListener(name, GlobalEventManager::Callback::Bind(this, &TwitchRoundSpawnInfo::askForRefresh));
  }
  _hasAddedEventListers = false;
}

void TwitchRoundSpawnInfo::onCharacterAdded(Character*) { askForRefresh(); }

void TwitchRoundSpawnInfo::Update() {
  if (!_needsRefresh) return;
  refresh();
}

void TwitchRoundSpawnInfo::refresh() {
  _needsRefresh = false;
  const TwitchEnemySpawnManager* spawner = TwitchEnemySpawnManager::Instance();
  // The request is already cleared here, so without a label or spawner the old text stays until
  // another event or Show.
  if (RoundInfoLabel == nullptr || spawner == nullptr) return;
  RoundInfoLabel->SetText(std::to_string(spawner->GetNumEnemiesVisuallySpawned()) + "/" +
                          std::to_string(spawner->GetNumEnemiesToSpawn()));
}
