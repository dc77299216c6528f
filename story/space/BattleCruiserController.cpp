/*
 * Flight state lives in one velocity vector: thrust, dashing, ship bounces, planets and missile
 * hits write it, and it moves the transform once near the end of a physics step. Update builds the
 * ship model on its first call and then turns the ship; the flight step does nothing until that
 * model exists. Within a step energy refills, dash and thrust add speed, the cap trims it,
 * collisions overwrite it, and weapons fire from the new position. A bounce above the normal limit
 * opens a temporary, shrinking cap so the next step does not cut it off at once.
 */
#include "story/space/BattleCruiserController.h"

#include <algorithm>
#include <cmath>

#include "arena/PlayerCameraManager.h"
#include "combat/abilities/EnergySource.h"
#include "combat/melee/AttackManager.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/util/NumberUtils.h"
#include "editor/workspace/LevelEditorScreenshotManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "input/InputManager.h"
#include "robots/CharacterTracker.h"
#include "story/cutscenes/CutSceneManager.h"
#include "story/space/BattleCruiserCharacterModel.h"
#include "story/space/BattleCruiserLocationUIMarker.h"
#include "story/space/BattleCruiserMissile.h"
#include "story/space/BattleCruiserShields.h"
#include "story/space/PlanetCollider.h"
#include "story/space/SpaceCombatManager.h"
#include "story/space/SpaceRepairRobot.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"
#include "ui/widgets/FollowWorldPosition.h"
#include "voxels/bodyparts/DamageSourceType.h"
#include "voxels/bodyparts/GarbageTarget.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::Time;
using engine::Vector3;

namespace {

// The signed shortest angle from `from` back to 0, in (-180, 180].
float AngleBackToZero(float from) {
  // fmod keeps the sign of its input, so the result lies between -360 and 360 and needs one
  // correction at most. From 350 it gives -350, then 10, the short way up to 360; from 30 it gives
  // -30; from 180 it gives -180, then 180.
  float a = std::fmod(-from, 360.0f);
  if (a <= -180.0f) a += 360.0f;
  if (a > 180.0f) a -= 360.0f;
  return a;
}

// A vector too short to carry a direction becomes zero instead of being divided by a length near
// zero. Callers that scale the result then get no push at all.
Vector3 SafeNormalized(const Vector3& v) { return v.magnitude() < 0.00001f ? Vector3::zero() : v.normalized(); }

// Without an attack manager the ID is 0, so separate hits can no longer be told apart by it.
int NextAttackID() {
  AttackManager* attacks = AttackManager::Instance();
  return attacks != nullptr ? attacks->GetNextAttackID() : 0;
}

}  // namespace

// ---- lifecycle ------------------------------------------------------------

void BattleCruiserController::Attached() {
  Character::Attached();
  _currentAimAssistMultiplier = 1.0f;
  // The flag keeps a second attach from registering the listener twice. It is set only once a
  // manager was found, so a later attach tries again if there was none.
  if (_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener<engine::GameObject*>(
        GlobalEvents::SpeechSequenceStarted,
        engine::Delegate<void(engine::GameObject*)>::Bind(this, &BattleCruiserController::onSpeechSequenceStarted));
    _hasAddedEventListeners = true;
  }
}

void BattleCruiserController::OnEnable() {
  Character::OnEnable();
  // The world is remembered so that the request is later withdrawn from the same one, even if the
  // current world has changed by then.
  _physicsWorld = &engine::PhysicsWorld::Current();
  _physicsWorld->SearchPairsOncePerStep(true);
  tryCreateLocationMarker();
}

// May be called repeatedly: the pointer is cleared on the first call, so disabling and then
// destroying the ship withdraws its request once.
void BattleCruiserController::releasePhysicsWorld() {
  if (_physicsWorld != nullptr) _physicsWorld->SearchPairsOncePerStep(false);
  _physicsWorld = nullptr;
}

void BattleCruiserController::OnDisable() {
  releasePhysicsWorld();
  destroyLocationMarker();
}

void BattleCruiserController::OnDestroy() {
  Character::OnDestroy();
  releasePhysicsWorld();
  destroyLocationMarker();
  // The delegate is bound to the same object and method as in Attached, which is what identifies
  // the listener to remove.
  if (_hasAddedEventListeners)
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->RemoveEventListener<engine::GameObject*>(
          GlobalEvents::SpeechSequenceStarted,
          engine::Delegate<void(engine::GameObject*)>::Bind(this, &BattleCruiserController::onSpeechSequenceStarted));
  _hasAddedEventListeners = false;
}

// Runs once, from the first Update. The ship model becomes a child of this transform, centred and
// unrotated, so the slight lean added while steering is measured from zero.
void BattleCruiserController::initializeCharacterModel() {
  if (IsMainPlayer()) {
    createPlayerCamera(true);
    if (engine::Transform* holder = GetCameraHolder()) {
      holder->SetLocalPosition(Vector3::zero());
      holder->SetLocalRotation(engine::Quaternion::identity());
    }
  }
  const engine::Template* modelTemplate = CharacterModelTemplate;
  // The PC model is used only outside console and mobile builds and only if it is set and valid;
  // otherwise the common template stays chosen.
  if (!GameVersionManager::IsConsoleOrMobileBuild() && CharacterModelTemplatePC != nullptr &&
      CharacterModelTemplatePC->valid())
    modelTemplate = CharacterModelTemplatePC;
  engine::GameObject* model =
      modelTemplate != nullptr && modelTemplate->valid() ? engine::Instantiate(*modelTemplate, transform()) : nullptr;
  if (model != nullptr) {
    model->transform()->SetLocalPosition(Vector3::zero());
    model->transform()->SetLocalRotation(engine::Quaternion::identity());
    _characterModel = model->GetComponent<BattleCruiserCharacterModel>();
    OnNewBodyPartCreated();
  }
  if (BattleCruiserCharacterModel* shipModel = _characterModel.get()) shipModel->Initialize(this);
  // Set even if no model could be created, so instantiation is not repeated every frame. Such a
  // ship can still turn, but FixedUpdate leaves early for want of a model.
  _hasInitializedCharacterModel = true;
  if (EnergySource* energy = GetEnergySource()) energy->SetMaxEnergy(StartEnergy);
}

// The repair robot is instantiated under the ship model, so it is a descendant of this ship in the
// hierarchy although it is a character of its own. Other children are left to the base class.
bool BattleCruiserController::isChildTransformSeparateEntity(const engine::Transform* child) const {
  if (const SpaceRepairRobot* robot = _spaceRepairRobot.get(); robot != nullptr && child == robot->transform())
    return true;
  return Character::isChildTransformSeparateEntity(child);
}

const engine::Template* BattleCruiserController::GetCameraHolderTemplate() const {
  const PlayerCameraManager* cameras = PlayerCameraManager::Instance();
  return cameras != nullptr ? cameras->BattleCruiserCameraTemplate : nullptr;
}

// ---- queries and small operations ------------------------------------------

bool BattleCruiserController::HasShields() const {
  const BattleCruiserCharacterModel* model = _characterModel.get();
  const BattleCruiserShields* shields = model != nullptr ? model->GetShields() : nullptr;
  return shields != nullptr && shields->HasShieldPower();
}

bool BattleCruiserController::HasEquippedWeapon(BattleCruiserWeaponType type) const {
  return std::find(EquippedWeapons.begin(), EquippedWeapons.end(), type) != EquippedWeapons.end();
}

// Velocity is cleared in both directions, so a ship whose simulation is switched back on starts
// from rest and does not resume its old drift.
void BattleCruiserController::SetMovementSimulationDisabled(bool disabled) {
  _isMovementSimulationDisabled = disabled;
  _velocity = Vector3::zero();
}

bool BattleCruiserController::CanAffordEnergyCost(float cost) const {
  const EnergySource* energy = GetEnergySource();
  // A ship without an energy source pays nothing, so every cost counts as affordable;
  // ConsumeEnergy likewise does nothing for it.
  return energy == nullptr || energy->CanConsume(cost);
}

void BattleCruiserController::ConsumeEnergy(float cost) {
  if (EnergySource* energy = GetEnergySource()) energy->Consume(cost);
}

void BattleCruiserController::DealShieldDamage(float amount) {
  if (const BattleCruiserCharacterModel* model = _characterModel.get())
    if (BattleCruiserShields* shields = model->GetShields()) shields->DealDamageToShield(amount);
}

void BattleCruiserController::DealShieldDamageFromLaser(float multiplier) {
  if (const BattleCruiserCharacterModel* model = _characterModel.get())
    if (BattleCruiserShields* shields = model->GetShields()) shields->DealShieldDamageFromLaser(multiplier);
}

void BattleCruiserController::OverrideShieldPower(float power) {
  if (const BattleCruiserCharacterModel* model = _characterModel.get())
    if (BattleCruiserShields* shields = model->GetShields()) shields->SetShieldPower(power);
}

// Clearing the reference lets trySpawnRepairRobot send out another robot. No time is recorded
// here, so a robot that came home causes no waiting period, unlike one that was destroyed.
void BattleCruiserController::OnRepairRobotReturnedToShip() {
  _spaceRepairRobot = nullptr;
  forgetDamagingAttacks();
}

void BattleCruiserController::OnRepairRobotDestroyed() {
  _spaceRepairRobot = nullptr;
  // Starts the wait of WaitBeforeReplacingRepairRobot seconds that trySpawnRepairRobot checks.
  _timeOfRepairRobotDeath = Time::time();
}

// Does nothing when there is no camera animator, so the steering and dash code can call it for any
// ship without first checking whose it is.
void BattleCruiserController::setCameraFlag(const char* name, bool value) {
  if (engine::Animator* animator = GetCameraHolderAnimator()) animator->SetBool(name, value);
}

void BattleCruiserController::PlayCameraBridgeIntroAnimation() { setCameraFlag("IsZoomedInToBridge", true); }
void BattleCruiserController::PlayCameraBackToShipAnimation() { setCameraFlag("IsZoomedInToBridge", false); }

bool BattleCruiserController::isInsaneDifficulty() const {
  return GameModeManager::ShouldSpaceCombatDifficultyBeInsane();
}

// ---- speech and marker ------------------------------------------------------

void BattleCruiserController::PlaySpeechSequence(const std::string& sequenceID, engine::GameObject* sender) {
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance()) speech->PlaySequence(sequenceID, true, 0.0f, sender);
  if (BattleCruiserLocationUIMarker* marker = _locationMarker.get()) marker->ShowPortraitUntilNoLongerSpeaking();
}

void BattleCruiserController::onSpeechSequenceStarted(engine::GameObject* sender) {
  const SpeechAudioManager* speech = SpeechAudioManager::Instance();
  if (speech == nullptr || !speech->IsSpeaking(SpeakerName) || !IsAttachedAndAlive()) return;
  // A null sender is accepted, since the speaker name has already matched. A sender that is
  // another object is refused, which keeps ships sharing one speaker name from showing each
  // other's portrait.
  if (sender != nullptr && sender != gameObject()) return;
  if (BattleCruiserLocationUIMarker* marker = _locationMarker.get()) marker->ShowPortraitUntilNoLongerSpeaking();
}

void BattleCruiserController::tryCreateLocationMarker() {
  // Ships of the player's team get no marker, and an existing one is never doubled.
  if (IsPlayerTeam || _locationMarker || LocationUIMarkerTemplate == nullptr || !LocationUIMarkerTemplate->valid())
    return;
  if (GameFlowManager::IsInEditorMode() || LevelEditorScreenshotManager::IsTakingScreenshots() ||
      CutSceneManager::IsInCutscene())
    return;
  GameUIRoot* root = GameUIRoot::Instance();
  engine::Transform* parent = root != nullptr ? root->InstantiatedUIObject.get() : nullptr;
  engine::GameObject* marker = engine::Instantiate(*LocationUIMarkerTemplate, parent);
  if (marker == nullptr) return;
  // The marker lives under the UI root, not under the ship, so it has to be told which transform
  // to follow.
  if (auto* follow = marker->GetComponent<FollowWorldTransform>()) follow->SetTargetTransform(transform());
  _locationMarker = marker->GetComponent<BattleCruiserLocationUIMarker>();
  if (BattleCruiserLocationUIMarker* ui = _locationMarker.get()) ui->Initialize(PortraitSprite);
}

void BattleCruiserController::destroyLocationMarker() {
  if (BattleCruiserLocationUIMarker* marker = _locationMarker.get()) engine::Destroy(marker->gameObject());
  // The reference must be emptied, because tryCreateLocationMarker refuses to work while it is
  // set.
  _locationMarker = nullptr;
}

// ---- steering (every frame) ---------------------------------------------------

float BattleCruiserController::turnRate() {
  if (IsMainPlayer()) {
    const InputManager* input = InputManager::Instance();
    const float sensitivity = input != nullptr ? input->GetCurrentLookSensitivity() : 1.0f;
    if (input != nullptr && input->IsControllerActive())
      return sensitivity * RotationPerControllerMovement * _currentAimAssistMultiplier;
    return sensitivity * RotationPerCursorMovement;
  }
  float multiplier = 1.0f;
  if (const SpaceCombatManager* manager = SpaceCombatManager::Instance()) {
    if (GameModeManager::ShouldReduceSpaceCombatDifficulty())
      multiplier = manager->EnemyRotationMultiplierForNormalStoryMode;
    else if (GameModeManager::ShouldSpaceCombatDifficultyBeInsane())
      multiplier = manager->EnemyRotationMultiplierForInsaneStoryMode;
  }
  return RotationPerCursorMovement * multiplier;
}

// Slows the controller's turn rate near an enemy in view and quickens it while enemies live but
// none is near the aim point. With mouse input the multiplier keeps its last value, which turnRate
// does not read in that case.
void BattleCruiserController::updateAimAssist(float deltaTime) {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const InputManager* input = InputManager::Instance();
  const bool onController = input != nullptr && input->IsControllerActive();
  float target = 1.0f;
  _usingAimAssist = false;
  if (onController && tracker != nullptr) {
    // The tracker search is repeated only every AimAssistSearchInterval seconds while an enemy is
    // held. With none held it runs every frame, so a new one is picked up without delay.
    if (!_enemyCharacterClosestToCenterView || Time::time() >= _timeToRefreshCenterViewCharacter) {
      _enemyCharacterClosestToCenterView = tracker->GetEnemyAtClosestAngleInDirection(this, transform(), 45.0f);
      _timeToRefreshCenterViewCharacter = Time::time() + AimAssistSearchInterval;
    }
    const Character* enemy = _enemyCharacterClosestToCenterView.get();
    const engine::Camera* camera = GetPlayerCamera();
    if (camera != nullptr && enemy != nullptr && enemy->IsAttachedAndAlive()) {
      const Vector3 viewport = camera->WorldToViewportPoint(enemy->transform()->position());
      // Distance is measured in viewport units from a point at mid-width and 0.42 of the height,
      // not from the exact centre of the screen.
      const float dx = viewport.x - 0.5f, dy = viewport.y - 0.42f;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d < 0.5f) {
        _usingAimAssist = true;
        // The closer the enemy is to the aim point, the slower the turn: at distance 0 the target
        // is 0.5, at 0.3 it is 0.8, and at the edge of the zone it approaches 1.
        target = d + 0.5f;
      }
    }
    // With no enemy in the zone the target is 1.5 if at least one is alive, so the player can
    // swing round to it faster, and 1 otherwise.
    if (!_usingAimAssist) target = tracker->GetNumEnemyCharactersAlive() >= 1 ? 1.5f : 1.0f;
    // Moves the multiplier a fraction 2 * deltaTime of the way to its target, so it glides instead
    // of jumping. With a 0.02 s frame, a current 1.0 and a target of 0.5 give 0.02 + 0.96 = 0.98.
    _currentAimAssistMultiplier = target * 2.0f * deltaTime + _currentAimAssistMultiplier * (1.0f - 2.0f * deltaTime);
  }
  setCameraFlag("IsZoomingInOnTarget", _usingAimAssist);
}

void BattleCruiserController::updateSteering(float deltaTime) {
  if (IsMainPlayer()) updateAimAssist(deltaTime);
  const float rate = turnRate();
  // Positive vertical movement pitches by a negative angle unless the player has inverted the
  // mouse. The setting is ignored on a controller and for ships the player does not steer.
  float pitchSign = -1.0f;
  if (IsMainPlayer()) {
    const InputManager* input = InputManager::Instance();
    const SettingsManager* settings = SettingsManager::Instance();
    if ((input == nullptr || !input->IsControllerActive()) && settings != nullptr && settings->GetInvertMouse())
      pitchSign = 1.0f;
  }
  // Pitch and yaw are not multiplied by the frame time, since the cursor values are already
  // amounts of movement; roll comes from held keys, so it is a speed times time. Holding both roll
  // keys cancels out.
  const float pitch = pitchSign * rate * _verticalCursorMovement;
  const float yaw = rate * _horizontalCursorMovement;
  const float roll =
      deltaTime * RollSpeed * ((_isShipRollLeftHeld ? 1.0f : 0.0f) + (_isShipRollRightHeld ? -1.0f : 0.0f));
  transform()->Rotate(pitch, yaw, roll);
  // The model leans 5% further than the ship turns and eases back towards zero by its remaining
  // angle times the frame time. Left at 10 degrees, it recovers 0.2 degrees in a 0.02 s frame.
  if (BattleCruiserCharacterModel* model = _characterModel.get()) {
    engine::Transform* modelTransform = model->transform();
    const Vector3 local = modelTransform->localEulerAngles();
    modelTransform->Rotate(0.05f * pitch + deltaTime * AngleBackToZero(local.x),
                           0.05f * yaw + deltaTime * AngleBackToZero(local.y),
                           0.05f * roll + deltaTime * AngleBackToZero(local.z));
  }
  // The input has been used up; without clearing it, the same movement would turn the ship again
  // next frame if nothing new were written.
  _horizontalCursorMovement = 0.0f;
  _verticalCursorMovement = 0.0f;
  _isShipRollLeftHeld = false;
  _isShipRollRightHeld = false;
  // Summed rather than assigned, because several frames can pass between two physics steps.
  // updateEngineRotationFromMovement consumes the total and resets it.
  _shipRotationXSinceLastEngineRotation += pitch;
}

void BattleCruiserController::Update() {
  // Done here rather than in Attached, and ahead of the base update, so that the model is in place
  // when the rest of the frame runs.
  if (!_hasInitializedCharacterModel) initializeCharacterModel();
  Character::Update();
  if (!IsAttachedAndAlive()) return;
  updateSteering(Time::deltaTime());
}

// ---- flight (every physics step) --------------------------------------------

float BattleCruiserController::getMaxVeclocity() const {
  // Dashing takes precedence over a bounce cap. With the default values the dash cap is 45, or 45
  // * 1.2 = 54 on insane difficulty.
  if (_isDashing) return DashMaxVelocity * (isInsaneDifficulty() ? InsaneMaxVelocityMultiplier : 1.0f);
  const float now = Time::time();
  // The cap falls in a straight line from the bounce speed to MaxVelocity. Starting at 40 with a
  // MaxVelocity of 20 and a duration of 1 s, it is 30 after half a second. A duration of zero
  // fails this test, so the division below is never reached with it.
  if (_tempMaxVelocityStartValue > 0.0f && now < _startTimeForTempMaxVelocity + _tempMaxVelocityDuration) {
    const float t = (now - _startTimeForTempMaxVelocity) / _tempMaxVelocityDuration;
    return _tempMaxVelocityStartValue + (MaxVelocity - _tempMaxVelocityStartValue) * t;
  }
  return MaxVelocity;
}

// Reads the velocity as it stands, so it must be called after the bounce or push-back has been
// written. At or below MaxVelocity nothing changes, and a temporary cap opened earlier keeps
// running.
void BattleCruiserController::trySetTemporaryMaxVelocityFromCollision() {
  const float speed = _velocity.magnitude();
  if (speed <= MaxVelocity) return;
  _tempMaxVelocityStartValue = speed;
  _startTimeForTempMaxVelocity = Time::time();
  _tempMaxVelocityDuration = TemporaryMaxVelocityDuration;
}

void BattleCruiserController::trySetTemporaryMaxVelocityAndPlayAnimationFromShipCollison() {
  trySetTemporaryMaxVelocityFromCollision();
  if (const BattleCruiserCharacterModel* model = _characterModel.get())
    if (BattleCruiserShields* shields = model->GetShields())
      if (engine::Animator* animator = shields->ShieldAnimator.get()) animator->Play("ShipCollision", 0, 0.0f);
}

void BattleCruiserController::FixedUpdate() {
  BattleCruiserCharacterModel* model = _characterModel.get();
  if (!IsAttachedAndAlive() || model == nullptr) return;
  // Placed ahead of the movement check so the marker also goes when the ship's simulation is
  // disabled for the cutscene.
  if (CutSceneManager::IsInCutscene()) destroyLocationMarker();
  if (_isMovementSimulationDisabled) return;
  const float stepTime = Time::deltaTime();
  if (EnergySource* energy = GetEnergySource()) energy->SimulateFillUpOverTime(stepTime);
  // Runs before the cap is read, because it decides _isDashing for this step and getMaxVeclocity
  // depends on that.
  updateDashing(stepTime);
  const float sinceMissile = Time::time() - _lastTimeHitByMissile;
  // Steering thrust returns gradually after a missile: none at the moment of the hit, half after
  // 1.5 s, all of it after 3 s. Dash thrust is added elsewhere and is not weakened by this.
  const float control = sinceMissile < MissileControlLossSeconds ? sinceMissile / MissileControlLossSeconds : 1.0f;
  _velocity = _velocity + transform()->forward() * (ForwardAcceleration * stepTime * _verticalMovement * control) +
              transform()->right() * (SidewaysAcceleration * stepTime * _horizontalMovement * control);
  updateEngineRotationFromMovement(stepTime);
  const float cap = getMaxVeclocity();
  // With no drag, this is what bounds the speed gained from thrust. Collisions come later and may
  // exceed the cap for the current step; the temporary cap they open covers the following ones.
  if (_velocity.magnitude() > cap) {
    _velocity = _velocity.magnitude() < 0.00001f ? Vector3::zero() : _velocity.normalized() * cap;
  }
  updateShipCollisionsAndRamming(stepTime);
  updateCollisionWithPlanets();
  // Moves after both collision checks, so a bounce or a planet's push already takes effect in this
  // step.
  transform()->SetPosition(transform()->position() + _velocity * stepTime);
  updateFireWeapons();
  // A robot is sent only while the shields have power, so a damaged ship with its shields down
  // waits until they return.
  if (HasTakenDamage() && HasShields()) trySpawnRepairRobot();
  // Cleared only after flight and weapons have read them, so a key press lasting less than a step
  // is not lost and does not act twice. The held weapon keys and _jetpackKeyDown are left as they
  // are.
  _horizontalMovement = 0.0f;
  _verticalMovement = 0.0f;
  _jumpKeyDown = false;
  _attackKeyDown = false;
  _secondAttackKeyDown = false;
  _attackShipLaserDown = false;
  _attackShipRocketDown = false;
}

void BattleCruiserController::updateDashing(float stepTime) {
  if (_jetpackKeyDown) {
    EnergySource* energy = GetEnergySource();
    // MinEnergyToDash is needed only to start a dash. One already running continues while it can
    // pay for the step, so energy trickling back in near empty cannot make the dash flicker on and
    // off.
    if (energy != nullptr && !_isDashing && !energy->CanConsume(MinEnergyToDash)) {
      if (GlobalEventManager* events = GlobalEventManager::Instance())
        events->Dispatch<float>(GlobalEvents::InsufficientEnergyAttempt, MinEnergyToDash);
      _isDashing = false;
    } else if (energy == nullptr || energy->CanConsume(stepTime * DashEnergyDrain)) {
      if (energy != nullptr) energy->Consume(stepTime * DashEnergyDrain);
      _isDashing = true;
      _velocity = _velocity + transform()->forward() * (DashAcceleration * stepTime *
                                                        (isInsaneDifficulty() ? InsaneMaxVelocityMultiplier : 1.0f));
    } else {
      _isDashing = false;
    }
  } else {
    _isDashing = false;
  }
  if (BattleCruiserCharacterModel* model = _characterModel.get()) model->SetDashVFXVisible(_isDashing);
  setCameraFlag("IsDashing", _isDashing);
}

void BattleCruiserController::updateEngineRotationFromMovement(float stepTime) {
  const BattleCruiserCharacterModel* model = _characterModel.get();
  engine::Transform* top = model != nullptr ? model->EngineTopTransform.get() : nullptr;
  if (top == nullptr) return;
  const Vector3 local = top->localEulerAngles();
  // The engines tilt by a fifth of the ship's accumulated pitch in the opposite sense. Sideways
  // thrust turns them at 10 degrees per second against a pull back of one degree per second for
  // each degree of angle, so full input settles at about 10 degrees.
  top->Rotate(stepTime * AngleBackToZero(local.x) - 0.2f * _shipRotationXSinceLastEngineRotation,
              _horizontalMovement * stepTime * 10.0f + stepTime * AngleBackToZero(local.y), 0.0f);
  // Copied from the top engine rather than computed, so the two cannot drift apart.
  if (engine::Transform* bottom = model->EngineBottomTransform.get()) bottom->SetLocalRotation(top->localRotation());
  _shipRotationXSinceLastEngineRotation = 0.0f;
}

void BattleCruiserController::updateShipCollisionsAndRamming(float stepTime) {
  const float now = Time::time();
  // After a ram both ships skip this check for a moment; otherwise the hulls, still overlapping,
  // would deal damage again on the next step.
  if (now - _lastRamCollisionTime < RamCollisionIgnoreSeconds) return;
  if (now >= _pushBackCheckTimer) {
    _pushBackCheckTimer = now + NeighbourSearchInterval;
    const CharacterTracker* tracker = CharacterTracker::Instance();
    Character* nearest = tracker != nullptr ? tracker->GetClosestLivingCharacterWithCollisionRadius(this) : nullptr;
    // The cast leaves null for a character that is not a cruiser, and then no bounce happens. The
    // result is kept between searches, so the neighbour can be up to NeighbourSearchInterval old
    // while its position is read fresh.
    _nearestCharacter = dynamic_cast<BattleCruiserController*>(nearest);
  }
  BattleCruiserController* other = _nearestCharacter.get();
  if (other == nullptr) return;
  // Uses this ship's position at the end of the step, so contact is found before the hulls
  // overlap. The vector points from this ship to the other.
  const Vector3 gapVector = other->transform()->position() - (transform()->position() + _velocity * stepTime);
  const float gap = gapVector.magnitude();
  if (gap >= CollisionRadius + other->CollisionRadius) return;
  const Vector3 n = gap < 0.00001f ? Vector3::zero() : gapVector / gap;
  // Both velocities are saved first, because each ship's new one is built from the other's old
  // speed, and the ram test below needs the speeds before impact.
  const Vector3 ownOld = _velocity;
  const Vector3 otherOld = other->_velocity;
  // The ships trade speeds along the line between them. A ship at 30 that hits a standing one
  // stops, and the other leaves at 30 directly away from it.
  _velocity = n * -otherOld.magnitude();
  other->_velocity = n * ownOld.magnitude();
  trySetTemporaryMaxVelocityAndPlayAnimationFromShipCollison();
  other->trySetTemporaryMaxVelocityAndPlayAnimationFromShipCollison();
  if (AttackManager* attacks = AttackManager::Instance())
    attacks->CreateBattleCruiserShipCollisionVFX(transform()->position() + gapVector * 0.5f, n);
  // Every contact bounces, but damage needs at least one ship dashing and a relative speed above
  // MinVelocityForRamDamage. The velocities are compared as vectors, so two ships moving side by
  // side at the same speed do not count as ramming.
  if (!(_isDashing || other->_isDashing) || (ownOld - otherOld).magnitude() <= MinVelocityForRamDamage) return;
  _lastRamCollisionTime = now;
  // The other ship runs its own step and would find the same contact, so its timer is set as well.
  other->_lastRamCollisionTime = now;
  // Shield and dash states are read before any damage, so what happens to the first ship cannot
  // change the verdict on the second.
  const bool ownShields = HasShields();
  const bool otherShields = other->HasShields();
  const bool ownDashing = _isDashing;
  const bool otherDashing = other->_isDashing;
  // An unshielded ship is cracked unless it was the only one dashing. If an unshielded dasher hits
  // an unshielded ship that is not dashing, only the target is hurt; if both dash, both are.
  if (!ownShields && !(ownDashing && !otherDashing)) TakeDamageFromRamming(other);
  if (!otherShields && !(otherDashing && !ownDashing)) other->TakeDamageFromRamming(this);
  // Shields lose power only when both ships have them. The model can be used without a check here,
  // since HasShields is true only when it exists.
  if (ownShields && otherShields) {
    if (BattleCruiserShields* shields = _characterModel->GetShields()) shields->DealDamageFromRamming();
    if (const BattleCruiserCharacterModel* otherModel = other->_characterModel.get())
      if (BattleCruiserShields* shields = otherModel->GetShields()) shields->DealDamageFromRamming();
  }
}

void BattleCruiserController::TakeDamageFromRamming(BattleCruiserController* other) {
  if (other == nullptr) return;
  const Vector3 otherPosition = other->transform()->position();
  MechBodyPart* nearest = nullptr;
  float best = 0.0f;
  for (MechBodyPart* part : GetAllBodyParts()) {
    // Squared distances are enough to find the nearest part and save a square root for each one.
    const float d = (part->transform()->position() - otherPosition).sqrMagnitude();
    if (nearest == nullptr || d < best) {
      nearest = part;
      best = d;
    }
  }
  if (nearest == nullptr) return;
  // The blow is directed from the other ship towards this one, and that ship is passed as the
  // attacker.
  nearest->CrackVolumeAround(otherPosition, transform()->position() - otherPosition, NextAttackID(), other, 3, nullptr,
                             -1, DamageSourceType::BattleCruiserRam, std::nullopt);
}

void BattleCruiserController::updateCollisionWithPlanets() {
  const SpaceCombatManager* manager = SpaceCombatManager::Instance();
  if (manager == nullptr) return;
  for (const engine::Ref<PlanetCollider>& ref : manager->GetPlanetColliders()) {
    const PlanetCollider* planet = ref.get();
    if (planet == nullptr) continue;
    const Vector3 away = transform()->position() - planet->transform()->position();
    if (away.magnitude() >= planet->GetCollisionRadius() + CollisionRadius) continue;
    // Replaces the velocity instead of adding to it, so approach speed does not matter and a ship
    // bounce from the same step is overridden. If several planets overlap the ship, the last in
    // the list decides.
    _velocity = SafeNormalized(away) * planet->PushbackVelocity;
    trySetTemporaryMaxVelocityFromCollision();
    // Contact can last for several steps, so the sound is held to once every two seconds, and it
    // plays only for the player's own ship.
    if (IsMainPlayer() && Time::time() - _lastPlanetCollisionSoundTime >= 2.0f) {
      _lastPlanetCollisionSoundTime = Time::time();
      AudioManager* audio = AudioManager::Instance();
      const AudioLibrary* library = AudioLibrary::Instance();
      if (audio != nullptr && library != nullptr) {
        audio->PlayClipGlobal(&library->BattleCruiserGarbageCollisions);
        audio->PlayClipGlobal(library->BattleCruiserPlanetCollision, 0.33f);
      }
    }
  }
}

// ---- weapons ------------------------------------------------------------------

bool BattleCruiserController::tryFireAllWeapons(bool primary, bool keyHeld) {
  BattleCruiserCharacterModel* model = _characterModel.get();
  if (model == nullptr || model->IsFiringAnyWeapon(primary) || !model->IsAnyWeaponReadyToFire(primary)) return false;
  // The price covers only weapons not yet active. The shortage event is sent only after weapons
  // were found ready, so a key held during reloading does not raise it.
  const float cost = model->GetEnergyCostToActivateInactiveWeapons(primary);
  if (CanAffordEnergyCost(cost)) {
    model->FireAllWeapons(primary, keyHeld);
    return true;
  }
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<float>(GlobalEvents::InsufficientEnergyAttempt, cost);
  return false;
}

void BattleCruiserController::updateFireWeapons() {
  BattleCruiserCharacterModel* model = _characterModel.get();
  if (model == nullptr) return;
  bool laserHeld = _attackShipLaserHold;
  bool rocketHeld = _attackShipRocketHold;
  // The held state is passed on before any attempt to fire, and even when nothing is fired, so the
  // weapons also learn that a key was released.
  model->SetWeaponsAttackKeyHeld(laserHeld, rocketHeld);
  // A fresh press reports keyHeld as false even if the hold flag is set too. After a successful
  // shot the key counts as held for this step, so a short tap is not taken for a release at once;
  // the next step reads the real state again.
  if ((_attackShipLaserDown || _attackShipLaserHold) && tryFireAllWeapons(true, !_attackShipLaserDown)) {
    laserHeld = true;
    model->SetWeaponsAttackKeyHeld(laserHeld, rocketHeld);
  }
  if ((_attackShipRocketDown || _attackShipRocketHold) && tryFireAllWeapons(false, !_attackShipRocketDown)) {
    rocketHeld = true;
    // Sends both values together, so the laser state set just above is kept when rockets fire.
    model->SetWeaponsAttackKeyHeld(laserHeld, rocketHeld);
  }
}

// ---- hits, repair and death -------------------------------------------------------

void BattleCruiserController::OnHitByMissile(BattleCruiserMissile* missile) {
  _lastTimeHitByMissile = Time::time();
  // Energy is emptied whether or not the shields are up.
  if (EnergySource* energy = GetEnergySource()) energy->SetCurrentEnergy(0.0f);
  const Vector3 missilePosition = missile != nullptr ? missile->transform()->position() : transform()->position();
  // Checked before the shields take their damage below, so the missile that brings them down does
  // not also crack the hull.
  if (!HasShields()) {
    // The first eligible part is taken, the second replaces it with chance 1/2, the third with
    // 1/3. With three parts the first survives with 1/2 * 2/3 = 1/3, the same as the others.
    MechBodyPart* chosen = nullptr;
    int eligible = 0;
    for (MechBodyPart* part : GetAllBodyParts()) {
      // The command bridge and the main hull are never picked, so a missile cracks only the
      // remaining parts. With none left, the hull damage is skipped.
      if (part->PartType == MechBodyPartType::CommandBridge || part->PartType == MechBodyPartType::ShipBody) continue;
      // Uniform over the eligible parts without collecting them.
      if (engine::Random::Range(0, ++eligible) == 0) chosen = part;
    }
    if (chosen != nullptr) {
      const Vector3 direction = missile != nullptr ? SafeNormalized(missile->GetVelocity()) : Vector3::zero();
      chosen->CrackVolumeAround(missilePosition, direction, NextAttackID(),
                                missile != nullptr ? missile->GetOwner() : nullptr, 2, nullptr, -1,
                                DamageSourceType::BattleCruiserMissile, std::nullopt);
    }
  }
  if (const BattleCruiserCharacterModel* model = _characterModel.get())
    if (BattleCruiserShields* shields = model->GetShields()) shields->TakeDamageFromMissile();
  // Throws the ship away from the missile, discarding its old velocity. With a null missile the
  // position is the ship's own, the direction is zero, and the ship simply stops.
  _velocity = SafeNormalized(transform()->position() - missilePosition) * (MaxSpeed * 0.5f);
}

void BattleCruiserController::trySpawnRepairRobot() {
  // This is reached on each step while the ship is damaged and shielded, so an existing robot has
  // to end it here.
  if (_spaceRepairRobot) return;
  BattleCruiserCharacterModel* model = _characterModel.get();
  engine::Transform* spawnPoint = model != nullptr ? model->RepairRobotSpawnPosition.get() : nullptr;
  if (spawnPoint == nullptr) return;
  // Zero means that no robot has been destroyed yet, so the first one comes without waiting. With
  // the default of 8 s, a loss at time 100 allows a replacement from 108.
  if (_timeOfRepairRobotDeath > 0.0f && Time::time() < _timeOfRepairRobotDeath + WaitBeforeReplacingRepairRobot) return;
  const SpaceCombatManager* manager = SpaceCombatManager::Instance();
  const engine::Template* robotTemplate = manager != nullptr ? manager->RepairRobotTemplate : nullptr;
  if (robotTemplate == nullptr || !robotTemplate->valid()) return;
  engine::GameObject* robot = engine::Instantiate(*robotTemplate, model->transform());
  if (robot == nullptr) return;
  _spaceRepairRobot = robot->GetComponent<SpaceRepairRobot>();
  // The spawn point is passed as a local position, matching the robot's place under the ship
  // model.
  if (SpaceRepairRobot* repairer = _spaceRepairRobot.get())
    repairer->Initialize(this, model->GetRepairer(), spawnPoint->localPosition());
}

void BattleCruiserController::onDeath(Character* killer, DamageSourceType damageSourceType, int attackID) {
  Character::onDeath(killer, damageSourceType, attackID);
  if (GarbageTarget* garbage = GetComponent<GarbageTarget>()) garbage->State = GarbageState::DestroyOnCollectStart;
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
    // The killer pushes the wreck away at 5 units per second on top of the velocity the body has;
    // a death without a killer only adds the random spin.
    if (killer != nullptr)
      body->SetVelocity(body->velocity() +
                        SafeNormalized(transform()->position() - killer->transform()->position()) * 5.0f);
    body->SetAngularVelocity(body->angularVelocity() + Vector3(engine::Random::Range(-0.3f, 0.3f),
                                                               engine::Random::Range(-0.3f, 0.3f),
                                                               engine::Random::Range(-0.3f, 0.3f)));
  }
  if (BattleCruiserCharacterModel* model = _characterModel.get()) {
    model->OnOwnerDied();
    model->SetDashVFXVisible(false);
    for (MechBodyPart* part : GetAllBodyParts()) part->SetMeshColliderEnabled();
  }
  if (engine::Transform* pusher = BattlecruiserGarbagePusher.get()) pusher->gameObject()->SetActive(false);
  // Only the player's own ship has a camera to hand over, and only if its holder still exists.
  if (IsMainPlayer() && GetCameraHolder() != nullptr) Character::ReparentCameraAndAnimateForDeath(killer);
  destroyLocationMarker();
}
