/*
 * Keeps the scene's patrol way points in one list and answers route queries by scanning it. Way
 * points enter and leave through OnPatrolWayPointAdded and OnPatrolWayPointDestroyed, and their
 * order of arrival is the order within each route. Awake must run before a marker can be shown,
 * because it gives the two pools their templates, built by the functions at the top. The Show
 * methods then take a marker from a pool, make it follow a robot and put it under the interface
 * root.
 */
#include "ai/behaviours/StealthAIManager.h"

#include <algorithm>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/PooledObject.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "levels/objects/PatrolWayPoint.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/StealthCharacterStateUIIndicator.h"
#include "ui/widgets/FollowWorldPosition.h"
#include "ui/widgets/UIFactory.h"

using engine::Vector3;

namespace {

// The marker of a robot that may have seen the player or investigates: two
// meters, one per state, filled from the robot's replicated fill amount.
void BuildSuspiciousIndicator(engine::GameObject& root, const engine::TemplateValues&) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  root.AddComponent<PooledObject>();
  root.AddComponent<FollowWorldTransform>()->WorldPositionOffset = {0.0f, 1.0f, 0.0f};
  engine::Image* maybe = UIFactory::Panel("Fill", UIFactory::Panel("MaybeSawSomethingBG", rect)->rectTransform());
  engine::Image* investigating = UIFactory::Panel("Fill", UIFactory::Panel("InvestigatingBG", rect)->rectTransform());
  for (engine::Image* fill : {maybe, investigating}) {
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Vertical);
    fill->SetFillAmount(0.0f);
    fill->SetRaycastTarget(false);
  }
  auto* animator = root.AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("StealthIndicator"));
  UIFactory::ApplyLayout(*rect, "stealth_indicator");
  auto* indicator = root.AddComponent<StealthCharacterStateUIIndicator>();
  indicator->Animator = animator;
  indicator->MaybeSawSomethingFillImage = maybe;
  indicator->InvestigatingFillImage = investigating;
}

// The flash over a robot whose combat AI has just switched on.
void BuildActivationIndicator(engine::GameObject& root, const engine::TemplateValues&) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  root.AddComponent<PooledObject>();
  root.AddComponent<FollowWorldTransform>()->WorldPositionOffset = {0.0f, 1.0f, 0.0f};
  UIFactory::Panel("Exclamation", rect)->SetRaycastTarget(false);
  // Only added here; ShowCombatAIActivation starts the countdown on each use, since a pooled
  // marker may be shown many times but is built once.
  root.AddComponent<DestroyPooledAfterWait>();
}

}  // namespace

void StealthAIManager::Awake() {
  Singleton<StealthAIManager>::Awake();
  SuspiciousIndicatorPool.Template = engine::Template("UI/StealthSuspiciousIndicator", BuildSuspiciousIndicator);
  SuspiciousIndicatorPool.AddPoolReference = true;
  ActivationIndicatorPool.Template = engine::Template("UI/StealthActivationIndicator", BuildActivationIndicator);
  ActivationIndicatorPool.AddPoolReference = true;
  // When no template of that name is found, StealthAITemplate stays as it was.
  if (const engine::Template* controller = engine::Template::Find("AIControllers/StealthGameEnemyAI"))
    StealthAITemplate = *controller;
}

void StealthAIManager::Initialize() { _patrolWayPoints.clear(); }

void StealthAIManager::OnPatrolWayPointAdded(PatrolWayPoint* wayPoint) {
  if (wayPoint == nullptr) return;
  // A repeated registration keeps the first place in the list, so the route order does not change
  // and neighbour never meets a way point twice.
  const bool known = std::any_of(_patrolWayPoints.begin(), _patrolWayPoints.end(),
                                 [&](const engine::Ref<PatrolWayPoint>& p) { return p.get() == wayPoint; });
  if (!known) _patrolWayPoints.emplace_back(wayPoint);
  // Sent after the list has changed, and also for a way point that was already known.
  if (GlobalEventManager* bus = GlobalEventManager::Instance()) bus->Dispatch(GlobalEvents::PatrolWayPointAdded);
}

void StealthAIManager::OnPatrolWayPointDestroyed(PatrolWayPoint* wayPoint) {
  // Entries whose way point is already gone are removed in the same pass.
  std::erase_if(_patrolWayPoints,
                [&](const engine::Ref<PatrolWayPoint>& p) { return p.get() == wayPoint || p.get() == nullptr; });
  if (GlobalEventManager* bus = GlobalEventManager::Instance()) bus->Dispatch(GlobalEvents::PatrolWayPointDestroyed);
}

PatrolWayPoint* StealthAIManager::GetNextWayPoint(const PatrolWayPoint* askingWayPoint) const {
  return neighbour(askingWayPoint, +1);
}

PatrolWayPoint* StealthAIManager::GetPreviousWayPoint(const PatrolWayPoint* askingWayPoint) const {
  return neighbour(askingWayPoint, -1);
}

// Scans from the asking way point in the given direction. With the list A1, B1, A2 (inactive), A3,
// a step of +1 from A1 skips B1 for its route and A2 for its state and returns A3, while -1 runs
// off the start and returns null.
PatrolWayPoint* StealthAIManager::neighbour(const PatrolWayPoint* wayPoint, int step) const {
  if (wayPoint == nullptr) return nullptr;
  const auto at = std::find_if(_patrolWayPoints.begin(), _patrolWayPoints.end(),
                               [&](const engine::Ref<PatrolWayPoint>& p) { return p.get() == wayPoint; });
  if (at == _patrolWayPoints.end()) return nullptr;
  const long count = static_cast<long>(_patrolWayPoints.size());
  // The index is signed so that stepping back from 0 gives -1 and ends the loop; an unsigned one
  // would wrap around.
  for (long i = static_cast<long>(at - _patrolWayPoints.begin()) + step; i >= 0 && i < count; i += step) {
    PatrolWayPoint* other = _patrolWayPoints[static_cast<std::size_t>(i)].get();
    if (other != nullptr && other->RouteName == wayPoint->RouteName && other->gameObject()->activeInHierarchy())
      return other;
  }
  return nullptr;
}

PatrolWayPoint* StealthAIManager::GetClosestWayPoint(const Vector3& targetPosition,
                                                     const std::string& patrolRouteName) const {
  PatrolWayPoint* closest = nullptr;
  float closestDistance = 0.0f;
  for (const engine::Ref<PatrolWayPoint>& entry : _patrolWayPoints) {
    PatrolWayPoint* wayPoint = entry.get();
    if (wayPoint == nullptr || wayPoint->RouteName != patrolRouteName || !wayPoint->gameObject()->activeInHierarchy())
      continue;
    // Straight-line distance with height included, so a way point directly above the position is
    // not at distance 0.
    const float distance = Vector3::Distance(wayPoint->transform()->position(), targetPosition);
    // The null test is needed because closestDistance starts at 0, which no distance could beat.
    if (closest == nullptr || distance < closestDistance) {
      closest = wayPoint;
      closestDistance = distance;
    }
  }
  return closest;
}

void StealthAIManager::placeOverCharacter(engine::Transform* marker, Character* character) {
  if (auto* follower = marker->gameObject()->GetComponent<FollowWorldTransform>()) {
    // The marker follows the robot's own name tag attachment point where it has one, and the
    // robot's transform otherwise.
    engine::Transform* attach = character->GetNameTagAttachOverride();
    follower->SetTargetTransform(attach != nullptr ? attach : character->transform());
  }
  if (GameUIRoot* root = GameUIRoot::Instance()) {
    marker->SetParent(root->transform(), false);
    // Sibling order is relative to the parent, so this must come after SetParent.
    marker->SetAsFirstSibling();
  }
}

engine::Transform* StealthAIManager::ShowBecomingSuspicious(FirstPersonMover* targetCharacter) {
  if (targetCharacter == nullptr) return nullptr;
  engine::Transform* marker = SuspiciousIndicatorPool.InstantiateNewObject();
  if (marker == nullptr) return nullptr;
  placeOverCharacter(marker, targetCharacter);
  // Pooled markers are reused, so the indicator is bound to the new robot each time.
  if (auto* indicator = marker->gameObject()->GetComponent<StealthCharacterStateUIIndicator>())
    indicator->Initialize(targetCharacter);
  return marker;
}

engine::Transform* StealthAIManager::ShowCombatAIActivation(Character* targetCharacter) {
  if (targetCharacter == nullptr) return nullptr;
  engine::Transform* marker = ActivationIndicatorPool.InstantiateNewObject();
  if (marker == nullptr) return nullptr;
  placeOverCharacter(marker, targetCharacter);
  if (auto* countdown = marker->gameObject()->GetComponent<DestroyPooledAfterWait>()) countdown->StartCountdown(1.5f);
  return marker;
}
