/*
 * Places the transport bots' markers in a level and answers where a bot should gather. The
 * location's template builds a ring of child points, and GetGatheringPoint deals them out by bot
 * number. A pathfinding hint hands itself to the match's manager when it starts. The waiting-room
 * anchor waits for the levels to spawn, then shifts the additional level by the gap between itself
 * and the location.
 */
#include "modes/lbs/BattleRoyaleTransportBotLocation.h"

#include <cmath>
#include <numbers>
#include <string>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "modes/BattleRoyaleManager.h"

using Plain = engine::Delegate<void()>;

// Empty refs are skipped before counting, so the numbers wrap over the usable points only: with
// eight points, bot 10 gets index 2. A negative number must be turned away before the cast to
// size_t, which would make it huge.
engine::Vector3 BattleRoyaleTransportBotLocation::GetGatheringPoint(int botNumber) const {
  std::vector<const engine::Transform*> targets;
  for (const auto& target : TargetLocations)
    if (target) targets.push_back(target.get());
  if (targets.empty() || botNumber < 0) return transform()->position();
  return targets[static_cast<std::size_t>(botNumber) % targets.size()]->position();
}

const engine::Template& BattleRoyaleTransportBotLocation::MakeTemplate() {
  static const engine::Template location(TemplatePath, [](engine::GameObject& root, const engine::TemplateValues& v) {
    auto* marker = root.AddComponent<BattleRoyaleTransportBotLocation>();
    marker->SpawnOffsetFromTarget = v.GetVector3("SpawnOffsetFromTarget", marker->SpawnOffsetFromTarget);
    const int count = v.GetInt("GatheringPoints", 8);
    const float radius = v.GetFloat("GatheringRadius", 6.0f);
    const float height = v.GetFloat("GatheringHeight", 8.0f);
    for (int i = 0; i < count; ++i) {
      // Equal steps round the circle: with the defaults, point 2 of 8 is at a quarter turn, about
      // (0, 8, 6) from the location. A count of 0 skips the loop, so nothing is divided by it and
      // bots gather at the location itself.
      const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
      engine::GameObject* point = engine::GameObject::Create("Gathering" + std::to_string(i), root.transform());
      point->transform()->SetLocalPosition({std::cos(angle) * radius, height, std::sin(angle) * radius});
      marker->TargetLocations.emplace_back(point->transform());
    }
  });
  return location;
}

const engine::Template& BattleRoyaleTransportBotPathfindingHint::MakeTemplate() {
  static const engine::Template hint(TemplatePath, [](engine::GameObject& root, const auto&) {
    root.AddComponent<BattleRoyaleTransportBotPathfindingHint>();
  });
  return hint;
}

void BattleRoyaleTransportBotPathfindingHint::Start() {
  if (GameModeManager::IsInLevelEditor()) return;
  BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
  if (battle == nullptr) return;
  // Registers before deactivating. Without a manager the hint stays active and unregistered.
  battle->OnTransportBotHintCreated(this);
  gameObject()->SetActive(false);
}

const engine::Template& BattleRoyaleWaitingRoomTransportBotAnchor::MakeTemplate() {
  static const engine::Template anchor(TemplatePath, [](engine::GameObject& root, const auto&) {
    root.AddComponent<BattleRoyaleWaitingRoomTransportBotAnchor>();
  });
  return anchor;
}

void BattleRoyaleWaitingRoomTransportBotAnchor::Awake() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  _isListening = true;
  events->AddEventListenerOnce(GlobalEvents::LevelSpawned,
                               Plain::Bind(this, &BattleRoyaleWaitingRoomTransportBotAnchor::PlaceWaitingRoom));
}

void BattleRoyaleWaitingRoomTransportBotAnchor::OnDestroy() {
  // The flag is true only between Awake and the level event, so a listener that has already fired
  // is not removed again.
  if (!_isListening) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::LevelSpawned,
                                Plain::Bind(this, &BattleRoyaleWaitingRoomTransportBotAnchor::PlaceWaitingRoom));
}

void BattleRoyaleWaitingRoomTransportBotAnchor::PlaceWaitingRoom() {
  _isListening = false;
  const BattleRoyaleTransportBotLocation* location = engine::FindObjectOfType<BattleRoyaleTransportBotLocation>();
  LevelManager* levels = LevelManager::Instance();
  if (location == nullptr || levels == nullptr) return;
  // The move is a difference, not a destination: an anchor at (10, 0, 0) and a location at (50, 5,
  // 0) shift the level by (40, 5, 0).
  levels->MoveAdditionalLevelWorldRoot(location->transform()->position() - transform()->position());
}
