/*
 * Chooses whom a robot fights or follows and reports each change of opponent to the AIManager,
 * whose target counts depend on those reports. A subclass calls the refresh and then steers by
 * what it leaves behind: an opponent, an ally or an override move target. Switching the controller
 * on stamps the time, and switching it off releases the keys so that the robot doesn't go on
 * running.
 */
#include "ai/controllers/AIController.h"

#include "ai/controllers/AIManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

Character* AIController::GetCharacter() const { return _character.get(); }
Character* AIController::GetTargetOpponentCharacter() const { return _targetOpponentCharacter.get(); }
Character* AIController::GetTargetAllyCharacter() const { return _followAllyCharacter.get(); }

// Meaningful only while enabled: OnDisable sets the stamp to -1, so at game time 20 a disabled
// controller answers 21.
float AIController::GetTimeSinceControllerEnabled() const { return engine::Time::time() - _timeOfControllerEnabled; }

void AIController::SetWaitingOnTrigger(bool value) {
  _isWaitingOnTrigger = value;
  // Stays set when the wait ends, which lets the AIManager recognise robots that a trigger has
  // already released.
  if (value) _hasEverWaitedForATrigger = true;
}

void AIController::SetTargetAllyCharacter(Character* followAllyCharacter) {
  _followAllyCharacter = followAllyCharacter;
  _followAllyTransform = followAllyCharacter != nullptr ? followAllyCharacter->transform() : nullptr;
}

void AIController::OnDeath() { SetTargetOpponentCharacter(nullptr); }

bool AIController::IsLocalAndAIDisabled() const {
  const Character* character = _character.get();
  return character != nullptr && character->IsEntityOwner() && !enabled();
}

void AIController::OnEnable() {
  if (!_character) _character = GetComponent<Character>();
  _timeOfControllerEnabled = engine::Time::time();
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::AIControllerEnabled);
}

void AIController::OnDisable() {
  _timeOfControllerEnabled = -1.0f;
  if (Character* character = _character.get()) character->ResetInputKeys();
}

void AIController::OnDestroy() {
  if (AIManager* manager = AIManager::Instance()) manager->OnAIControllerDestroyed(this);
}

void AIController::SetTargetOpponentCharacter(Character* character) {
  // Read before the handle is overwritten, because the manager needs the old opponent to lower its
  // count. Setting the same opponent again lowers and raises one count, so nothing changes.
  Character* previous = _targetOpponentCharacter.get();
  _targetOpponentCharacter = character;
  _targetOpponentTransform = character != nullptr ? character->transform() : nullptr;
  if (AIManager* manager = AIManager::Instance()) {
    if (previous != nullptr) manager->OnStoppedTargetingCharacter(previous);
    if (character != nullptr) manager->OnStartedToTargetCharacter(character);
  }
}

void AIController::refreshTargetCharacterOnOpposingTeam() {
  const float now = engine::Time::time();
  if (now < _timeToRefreshTargetOpponent) return;
  _timeToRefreshTargetOpponent = now + engine::Random::Range(0.5f, 2.0f);

  // Dropped before the early returns below, so a robot sent to an override target keeps no old
  // opponent.
  SetTargetOpponentCharacter(nullptr);
  Character* self = _character.get();
  if (self == nullptr) return;
  const AIManager* manager = AIManager::Instance();
  if (self->IsPlayerTeam)
    _overrideMoveTarget = manager != nullptr ? manager->GetPlayerTeamOverrideMoveTarget() : nullptr;
  if (_overrideMoveTarget) {
    SetTargetAllyCharacter(nullptr);
    return;
  }

  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (!IgnoreOpposingTeam && tracker != nullptr) {
    Character* candidate = nullptr;
    if (!self->IsPlayerTeam) {
      // The ally preference is tried first, then the player preference; the plain closest opponent
      // is the fallback for both.
      if (_alwaysTargetPlayerAlly) candidate = tracker->GetClosestLivingActiveOpponentOf(self, true);
      if (candidate == nullptr && _alwaysTargetPlayer) candidate = tracker->GetPlayer();
    }
    if (candidate == nullptr) candidate = tracker->GetClosestLivingActiveOpponentOf(self, false);

    // A player falling into the void is given up, and the keys are released so that the robot
    // doesn't run on after him.
    if (candidate != nullptr && candidate->IsPlayer()) {
      const auto* falling = dynamic_cast<const FirstPersonMover*>(candidate);
      if (falling != nullptr && falling->IsFreeFallingWithNoGroundInSight()) {
        self->ResetInputKeys();
        candidate = nullptr;
      }
    }
    if (candidate != nullptr) {
      // Only the one candidate is measured. With a limit of 30, an ally whose candidate is 31 away
      // follows the player instead, while an enemy would still take it.
      const bool inRange = MaxEnemyTargetDistance <= 0.0f || !self->IsPlayerTeam ||
                           engine::Vector3::Distance(self->transform()->position(),
                                                     candidate->transform()->position()) <= MaxEnemyTargetDistance;
      if (inRange) {
        if (!DontUnsetAllyWhenTargetingOpponent) SetTargetAllyCharacter(nullptr);
        SetTargetOpponentCharacter(candidate);
        return;
      }
    }
  }

  SetTargetOpponentCharacter(nullptr);
  if (self->IsPlayerTeam) {
    SetTargetAllyCharacter(tracker != nullptr ? tracker->GetPlayerRobot() : nullptr);
    return;
  }
  if (!DontUnsetAllyWhenTargetingOpponent) SetTargetAllyCharacter(nullptr);
}
