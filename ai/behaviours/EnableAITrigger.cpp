/*
 * Decides when a placed zone fires and how it wakes its controllers. An entry is first recorded in
 * the touched lists and then judged by shouldActivate, while a death reported by the
 * CharacterKilled event is checked against those lists; both paths end in
 * triggerAllReceiversAndEnemies. The two enabling overrides pass the controllers in
 * _aiControllersToActivate through the shared wake, either in one go or one per end of frame.
 * Entries before Start are ignored.
 */
#include "ai/behaviours/EnableAITrigger.h"

#include <algorithm>

#include "ai/controllers/AIController.h"
#include "ai/enemies/PlayerAllyManager.h"
#include "combat/melee/IgnoreAsPlayerTrigger.h"
#include "combat/projectiles/Projectile.h"
#include "core/CacheManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetSession.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "levels/triggers/EventTriggers.h"
#include "robots/Character.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(EnableAITrigger, LevelEditorBaseTrigger,
                                  ({VORNAK_FIELD(EnableAITrigger, EnableForProjectiles, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(EnableAITrigger, EnemiesCanTrigger, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(EnableAITrigger, OnTouchedEnemiesDead, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(EnableAITrigger, OnAnyoneTouchedDead, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(EnableAITrigger, ActivateOncePerClone, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(EnableAITrigger, IgnorePlayerEntering, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(EnableAITrigger, WorkOutsideOfCombat, IncludeInLevelEditor::Plain())}),
                                  ({}))

namespace {
bool Contains(const std::vector<engine::Ref<Character>>& list, const Character* character) {
  return std::any_of(list.begin(), list.end(),
                     [character](const engine::Ref<Character>& c) { return c.get() == character; });
}
}  // namespace

void EnableAITrigger::Awake() {
  LevelEditorBaseTrigger::Awake();
  _enemiesTouched.clear();
  _allCharactersTouched.clear();
}

void EnableAITrigger::Start() {
  LevelEditorBaseTrigger::Start();
  _hasStarted = true;
  if (GameFlowManager::IsInEditorMode()) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener<Character*>(
        GlobalEvents::CharacterKilled,
        GlobalEventManager::TypedCallback<Character*>::Bind(this, &EnableAITrigger::onCharacterKilled));
    // Remembers that the listener was added, so OnDestroy removes it only if there is one; in
    // editor mode there is none.
    _listens = true;
  }
}

void EnableAITrigger::OnDestroy() {
  LevelEditorBaseTrigger::OnDestroy();
  if (!_listens) return;
  _listens = false;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener<Character*>(
        GlobalEvents::CharacterKilled,
        GlobalEventManager::TypedCallback<Character*>::Bind(this, &EnableAITrigger::onCharacterKilled));
}

void EnableAITrigger::OnTriggerEnter(engine::Collider& other) {
  if (!_hasStarted) {
    engine::Debug::LogWarning("Trigger hasn't started, ignoring!");
    return;
  }
  if (OnlyTriggerOnce && _hasTriggered) return;
  Character* character = CacheManager::GetCharacter(other.transform());
  engine::Rigidbody* body = other.attachedRigidbody();
  if (CacheManager::GetIgnoreAsPlayerTrigger(other.transform()) != nullptr) return;
  if (character == nullptr && body == nullptr) return;
  // The touched collider may belong to no robot itself, so its rigidbody's transform is tried
  // next. The body is not null here, because the check above returned when both were missing.
  if (character == nullptr) character = CacheManager::GetCharacter(body->transform());
  const auto* marker = other.GetComponent<ConsciousnessTransferTriggerActivator>();
  if (character != nullptr) {
    // Recording comes before shouldActivate, so a robot that may not fire the zone by entering can
    // still fire it by dying. Players' team members and neutral robots never join the enemy list.
    if (OnTouchedEnemiesDead && !character->IsPlayerTeam && !character->IsNeutral &&
        !Contains(_enemiesTouched, character))
      _enemiesTouched.emplace_back(character);
    // Repeated entries add the same robot again. The death check only asks whether the robot is
    // present, but TouchedCount counts entries, not distinct robots.
    if (OnAnyoneTouchedDead) _allCharactersTouched.emplace_back(character);
  }
  if (shouldActivate(other, character, marker)) triggerAllReceiversAndEnemies(false);
}

bool EnableAITrigger::shouldActivate(engine::Collider& other, Character* character,
                                     const ConsciousnessTransferTriggerActivator* consciousnessTransferTrigger) {
  const GameFlowManager* flow = GameFlowManager::Instance();
  if (!WorkOutsideOfCombat && (flow == nullptr || !flow->HasRoundStarted())) return false;
  if (consciousnessTransferTrigger != nullptr && !IgnorePlayerEntering) return true;
  // With EnemiesCanTrigger off, only a player whom IgnorePlayerEntering does not exclude gets past
  // this test. What is turned away, or is no robot at all, can still count as a projectile.
  if (character == nullptr || ((!character->IsPlayer() || IgnorePlayerEntering) && !EnemiesCanTrigger)) {
    if (!EnableForProjectiles) return false;
    const engine::Rigidbody* body = other.attachedRigidbody();
    const Projectile* projectile = body != nullptr ? body->GetComponent<Projectile>() : nullptr;
    return projectile != nullptr && (projectile->IsOwnedByPlayer() || EnemiesCanTrigger);
  }
  if (!ActivateOncePerClone) return true;
  // The insertion succeeds only on a robot's first time, which makes it the answer. It comes last
  // so that an entry refused above does not use up the robot's one activation.
  return _seenClones.insert(character).second;
}

void EnableAITrigger::onCharacterKilled(Character* killed) {
  if (!engine::net::Network::IsServer() || !gameObject()->activeInHierarchy() || killed == nullptr) return;
  bool fire = false;
  // The latch lets the death of the touched enemies fire once, and the list must not be empty,
  // since an empty one would also report nobody alive. A death on the player's team counts here
  // only while consciousness transfer to the killer is enabled.
  if (OnTouchedEnemiesDead && !_enemiesTouched.empty() && !_hasDispatchedDeathTrigger &&
      (!killed->IsPlayerTeam || GameModeManager::ConsciousnessTransferToKillerEnabled()) && !isAnyTouchedEnemyAlive()) {
    _hasDispatchedDeathTrigger = true;
    fire = true;
  }
  // This condition has no latch of its own, so each death of a touched robot asks for another
  // firing.
  if (OnAnyoneTouchedDead && Contains(_allCharactersTouched, killed)) fire = true;
  if (fire) triggerAllReceiversAndEnemies(false);
}

bool EnableAITrigger::isAnyTouchedEnemyAlive() const {
  return std::any_of(_enemiesTouched.begin(), _enemiesTouched.end(), [](const engine::Ref<Character>& handle) {
    const Character* c = handle.get();
    // An enemy stops counting when its handle is empty, its object is inactive, or it has become
    // the living player or a story ally, so such robots do not hold up the trigger.
    return c != nullptr && c->gameObject()->activeInHierarchy() && !c->IsAlivePlayer() &&
           !PlayerAllyManager::IsStoryModeAlly(c) && c->IsAlive();
  });
}

void EnableAITrigger::wake(AIController* controller) const {
  controller->SetEnabled(true);
  // With ActivateOncePerClone the waiting mark stays on, matching the controller list, which is
  // then kept for the next clone.
  if (!ActivateOncePerClone) controller->SetWaitingOnTrigger(false);
}

void EnableAITrigger::enableAndClearAIControllers() {
  // The loop runs over a copy, so a change to the member list during wake cannot invalidate the
  // iteration.
  const std::vector<engine::Ref<AIController>> controllers = _aiControllersToActivate;
  for (const engine::Ref<AIController>& handle : controllers)
    if (AIController* controller = handle.get()) wake(controller);
  if (!ActivateOncePerClone) _aiControllersToActivate.clear();
}

engine::Routine EnableAITrigger::enableAndClearAIControllersRoutine() {
  // One controller per end of frame; the list may grow while the routine runs.
  engine::Ref<EnableAITrigger> self(this);
  for (std::size_t i = 0; self && i < self->_aiControllersToActivate.size(); ++i) {
    co_await engine::Wait::EndOfFrame();
    // The zone may be destroyed or its list shortened during the wait, so both the handle and the
    // index are tested again before use.
    if (!self) co_return;
    if (i < self->_aiControllersToActivate.size())
      if (AIController* controller = self->_aiControllersToActivate[i].get()) self->wake(controller);
  }
  if (self && !self->ActivateOncePerClone) self->_aiControllersToActivate.clear();
}
