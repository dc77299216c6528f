/*
 * Keeps a list of the garbage inside a trigger volume and shifts each entry's transform by
 * velocity times frame time. Trigger callbacks fill and empty the list, and a global event takes
 * out garbage that goes away without leaving the trigger. The belt itself moves nothing: it picks
 * a signed multiplier and hands it to the move area and the scrolling materials, so load and
 * surface share one speed. Both classes register in Start and note it in a flag, which OnDestroy
 * checks before removing the listener.
 */
#include "arena/ConveyorBelt.h"

#include <algorithm>

#include "combat/melee/IgnoreAsPlayerTrigger.h"
#include "core/CacheManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "robots/Character.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    ConveyorBelt, void,
    ({VORNAK_FIELD(ConveyorBelt, DefaultSpeedMultiplier, IncludeInLevelEditor::Range(0.0f, 30.0f))}), ({}))

// ---- move area -------------------------------------------------------------------------------------

engine::Vector3 ConveyorMoveArea::GetCurrentMoveSpeed() const {
  // The sign of the multiplier sets the direction: MoveSpeed 1.5 with multiplier -2 gives 3 units
  // per second against forward.
  return transform()->forward() * MoveSpeed * _speedMultiplier;
}

bool ConveyorMoveArea::IsCarrying(const GarbageTarget* garbage) const {
  return std::any_of(_listOfTargetsInsideTrigger.begin(), _listOfTargetsInsideTrigger.end(),
                     [garbage](const engine::Ref<GarbageTarget>& listed) { return listed.get() == garbage; });
}

void ConveyorMoveArea::Start() {
  // The flag keeps a second Start from registering the handler twice. It is set only when the
  // event manager existed, so OnDestroy never removes a listener that was not added.
  if (_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener<GarbageTarget*>(
        GlobalEvents::GarbageDestroyedOrDeactivated,
        engine::Delegate<void(GarbageTarget*)>::Bind(this, &ConveyorMoveArea::onGarbageDestroyedOrDeactivated));
    _hasAddedEventListeners = true;
  }
}

void ConveyorMoveArea::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener<GarbageTarget*>(
        GlobalEvents::GarbageDestroyedOrDeactivated,
        engine::Delegate<void(GarbageTarget*)>::Bind(this, &ConveyorMoveArea::onGarbageDestroyedOrDeactivated));
  _hasAddedEventListeners = false;
}

void ConveyorMoveArea::onGarbageDestroyedOrDeactivated(GarbageTarget* garbage) {
  if (garbage == nullptr) return;
  const auto found =
      std::find_if(_listOfTargetsInsideTrigger.begin(), _listOfTargetsInsideTrigger.end(),
                   [garbage](const engine::Ref<GarbageTarget>& listed) { return listed.get() == garbage; });
  // Garbage that is not listed is ignored, which lets OnTriggerExit and the global event both
  // report the same piece in either order.
  if (found != _listOfTargetsInsideTrigger.end()) _listOfTargetsInsideTrigger.erase(found);
}

// Looks garbage up by the transform of the attached rigidbody, so all colliders of one body lead
// to the same piece. In the level editor the answer is null, so belts pick up nothing there.
GarbageTarget* ConveyorMoveArea::carriedGarbageOf(engine::Collider& collider) const {
  if (GameModeManager::IsInLevelEditor()) return nullptr;
  if (collider.GetComponent<IgnoreAsPlayerTrigger>() != nullptr) return nullptr;
  engine::Rigidbody* body = collider.attachedRigidbody();
  if (body == nullptr) return nullptr;
  return CacheManager::GetGarbageTarget(body->transform());
}

void ConveyorMoveArea::OnTriggerEnter(engine::Collider& other) {
  GarbageTarget* garbage = carriedGarbageOf(other);
  // A body with several colliders can enter once for each of them. Listed twice, it would move two
  // steps per frame.
  if (garbage == nullptr || IsCarrying(garbage)) return;
  // Dead robots are garbage and ride the belt; living ones walk.
  if (const Character* robot = CacheManager::GetCharacter(garbage->transform()); robot != nullptr && robot->IsAlive())
    return;
  _listOfTargetsInsideTrigger.emplace_back(garbage);
}

void ConveyorMoveArea::OnTriggerExit(engine::Collider& other) {
  if (GarbageTarget* garbage = carriedGarbageOf(other)) onGarbageDestroyedOrDeactivated(garbage);
}

void ConveyorMoveArea::Update() {
  const engine::Vector3 step = GetCurrentMoveSpeed() * engine::Time::deltaTime();
  // Runs from the back because entries are erased on the way: an erase shifts only later entries,
  // which have already been handled. The test comes before the decrement, so the unsigned index is
  // never used after passing zero.
  for (std::size_t i = _listOfTargetsInsideTrigger.size(); i-- > 0;) {
    GarbageTarget* garbage = _listOfTargetsInsideTrigger[i].get();
    if (garbage == nullptr) continue;
    // Garbage being sorted leaves the list without being moved this frame, and the belt pushes it
    // again only if it re-enters the trigger.
    if (garbage->State == GarbageState::BeingSorted) {
      _listOfTargetsInsideTrigger.erase(_listOfTargetsInsideTrigger.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    engine::Transform* moved = garbage->transform();
    moved->SetPosition(moved->position() + step);
  }
}

// ---- belt ------------------------------------------------------------------------------------------

engine::Vector3 ConveyorBelt::GetCurrentMoveSpeed() const {
  const ConveyorMoveArea* area = MoveArea.get();
  return area != nullptr ? area->GetCurrentMoveSpeed() : engine::Vector3::zero();
}

void ConveyorBelt::SetSpeedMultiplier(float multiplier) {
  if (ConveyorMoveArea* area = MoveArea.get()) area->SetSpeedMultiplier(multiplier);
  for (const engine::Ref<ScrollMaterial>& scroll : ScrollMaterials)
    if (ScrollMaterial* material = scroll.get()) material->SetSpeedMultiplier(multiplier);
}

void ConveyorBelt::SetInitialSpeedMultiplier() {
  // At 0 or below nothing is set, and the area keeps the multiplier it has, which is 1 from the
  // start.
  if (DefaultSpeedMultiplier > 0.0f) SetSpeedMultiplier(DefaultSpeedMultiplier);
}

void ConveyorBelt::Start() {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::LevelEditorLevelChanged,
                             engine::Delegate<void()>::Bind(this, &ConveyorBelt::SetInitialSpeedMultiplier));
    _hasAddedListener = true;
  }
  SetInitialSpeedMultiplier();
}

void ConveyorBelt::OnDestroy() {
  if (!_hasAddedListener) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::LevelEditorLevelChanged,
                                engine::Delegate<void()>::Bind(this, &ConveyorBelt::SetInitialSpeedMultiplier));
  _hasAddedListener = false;
}

// Recomputes the multiplier each frame for belts with one of the two flags. With a default of 2, a
// reversing belt runs at -2 until the round starts, then at 2; without a flow manager it stays at
// -2. The win check comes last so that it overrides either direction.
void ConveyorBelt::Update() {
  const float normal = DefaultSpeedMultiplier > 0.0f ? DefaultSpeedMultiplier : 1.0f;
  const GameFlowManager* flow = GameFlowManager::Instance();
  float multiplier = normal;
  if (ReverseDirectionWhileCombatNotActive) {
    multiplier = flow != nullptr && flow->HasRoundStarted() ? normal : -normal;
  } else if (!StopWhenWonLevel) {
    return;  // whatever was set last (the garbage system's) stays
  }
  if (StopWhenWonLevel && flow != nullptr && flow->HasWonRound()) {
    // An inactive area gets no Update, so the load stays put. The zero multiplier is still needed:
    // it halts the scrolling materials and makes GetCurrentMoveSpeed return zero.
    if (ConveyorMoveArea* area = MoveArea.get()) area->gameObject()->SetActive(false);
    multiplier = 0.0f;
  }
  SetSpeedMultiplier(multiplier);
}
