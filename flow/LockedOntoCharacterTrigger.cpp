/*
 * Fires its receivers and enemies when auto-aim locks onto a character that has already entered
 * the trigger. Start subscribes to lock changes, OnTriggerEnter collects characters, and
 * onLockedTargetChanged checks each new target against that collection. Entering alone fires
 * nothing, and a lock on a character not collected is ignored.
 */
#include "flow/LockedOntoCharacterTrigger.h"

#include "combat/melee/IgnoreAsPlayerTrigger.h"
#include "core/CacheManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "input/aim/AutoAimController.h"
#include "robots/Character.h"

namespace Performance::Tutorial {

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(LockedOntoCharacterTrigger, LevelEditorBaseTrigger, ({}), ({}))

void LockedOntoCharacterTrigger::Awake() {
  LevelEditorBaseTrigger::Awake();
  _monitoringCharacters.clear();
}

void LockedOntoCharacterTrigger::Start() {
  LevelEditorBaseTrigger::Start();
  // Opens the gate in OnTriggerEnter; contacts reported before this point are dropped with a
  // warning.
  _hasStarted = true;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener<AutoAimController*>(GlobalEvents::LockedTargetChanged,
                                                 GlobalEventManager::TypedCallback<AutoAimController*>::Bind(
                                                     this, &LockedOntoCharacterTrigger::onLockedTargetChanged));
    // Set only when a manager was there to subscribe to, so OnDestroy knows whether there is
    // anything to remove.
    _listensToLockChanges = true;
  }
}

void LockedOntoCharacterTrigger::OnDestroy() {
  LevelEditorBaseTrigger::OnDestroy();
  if (!_listensToLockChanges) return;
  // Looked up again because the manager may already be gone at teardown. The removal binds the
  // same object and method as Start.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener<AutoAimController*>(GlobalEvents::LockedTargetChanged,
                                                    GlobalEventManager::TypedCallback<AutoAimController*>::Bind(
                                                        this, &LockedOntoCharacterTrigger::onLockedTargetChanged));
  _listensToLockChanges = false;
}

bool LockedOntoCharacterTrigger::isMonitoring(const Character* character) const {
  for (const engine::Ref<Character>& monitored : _monitoringCharacters)
    if (monitored.get() == character) return true;
  return false;
}

void LockedOntoCharacterTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!_hasStarted) {
    engine::Debug::LogWarning("Trigger hasn't started, ignoring!");
    return;
  }
  // Once a one-time trigger has fired, no further characters are collected.
  if (OnlyTriggerOnce && HasTriggered()) return;
  if (CacheManager::GetIgnoreAsPlayerTrigger(other.transform()) != nullptr) return;
  // The collider may sit on a different object from the character, so the object holding its
  // rigidbody is tried next.
  Character* character = other.gameObject()->GetComponent<Character>();
  if (character == nullptr)
    if (const engine::Rigidbody* body = other.attachedRigidbody())
      character = body->gameObject()->GetComponent<Character>();
  // A character with several colliders can enter more than once; this keeps it to one entry.
  if (character == nullptr || isMonitoring(character)) return;
  _monitoringCharacters.emplace_back(character);
}

void LockedOntoCharacterTrigger::onLockedTargetChanged(AutoAimController* aim) {
  // The range check comes before the target is read, so a lock it reports as broken never fires
  // the trigger.
  if (aim == nullptr || aim->BreakLockIfOutOfRange()) return;
  const Character* target = aim->LockedTarget();
  if (target == nullptr || !isMonitoring(target)) return;
  triggerAllReceiversAndEnemies(false);
}

}  // namespace Performance::Tutorial
