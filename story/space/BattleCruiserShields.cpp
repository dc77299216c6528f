/*
 * Runs one shield from hit to recharge. Laser, missile and ram damage all pass through
 * DealDamageToShield, which lowers the power and stamps the time; FixedUpdate compares that stamp
 * with the cooldown to decide when the power may climb again. Changes of power reach the material
 * through refreshShieldVisuals, while the colliders, once Initialize has set them, are switched in
 * FixedUpdate alone. Awake gathers those colliders, so it has to run before Initialize, which also
 * subscribes to the events that bring and remove the gauge. OnDestroy takes back the subscriptions
 * and the gauge.
 */
#include "story/space/BattleCruiserShields.h"

#include <algorithm>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "flow/GameModeManager.h"
#include "story/cutscenes/CutSceneManager.h"
#include "story/space/BattleCruiserController.h"
#include "story/space/BattleCruiserShieldUI.h"
#include "story/space/SpaceCombatManager.h"
#include "ui/root/GameUIRoot.h"

using engine::Time;

void BattleCruiserShields::Awake() {
  _shieldPower = IsBackupShield ? 0.0f : 1.0f;
  _colliders.clear();
  for (engine::Collider* collider : gameObject()->GetComponentsInChildren<engine::Collider>(true))
    _colliders.emplace_back(collider);
}

void BattleCruiserShields::Initialize(BattleCruiserController* owner) {
  _owner = owner;
  tryCreateShieldUI();
  if (IsBackupShield) {
    if (engine::Animator* animator = ShieldAnimator.get()) animator->Play("Inactive", 0, 0.0f);
  }
  _isCollidersActive = IsBackupShield;  // forces the first change through
  setCollidersActive(!IsBackupShield);
  refreshShieldVisuals();
  // Initialize may run again with another owner; the flag keeps the three listeners from being
  // added twice.
  if (!_hasAddedEventListeners) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->AddEventListener(GlobalEvents::CutsceneEntered,
                               GlobalEventManager::Callback::Bind(this, &BattleCruiserShields::onCutsceneEntered));
      events->AddEventListener(GlobalEvents::CutsceneExited,
                               GlobalEventManager::Callback::Bind(this, &BattleCruiserShields::onCutsceneExited));
      events->AddEventListener(GlobalEvents::PlayerInputEnabled,
                               GlobalEventManager::Callback::Bind(this, &BattleCruiserShields::onPlayerInputEnabled));
      _hasAddedEventListeners = true;
    }
  }
}

void BattleCruiserShields::OnDestroy() {
  if (_hasAddedEventListeners) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->RemoveEventListener(GlobalEvents::CutsceneEntered,
                                  GlobalEventManager::Callback::Bind(this, &BattleCruiserShields::onCutsceneEntered));
      events->RemoveEventListener(GlobalEvents::CutsceneExited,
                                  GlobalEventManager::Callback::Bind(this, &BattleCruiserShields::onCutsceneExited));
      events->RemoveEventListener(
          GlobalEvents::PlayerInputEnabled,
          GlobalEventManager::Callback::Bind(this, &BattleCruiserShields::onPlayerInputEnabled));
    }
    _hasAddedEventListeners = false;
  }
  // The gauge hangs under the UI root or under no parent, not under this object, so it would
  // outlive the shield if it were not destroyed here.
  destroyShieldUI();
}

void BattleCruiserShields::tryCreateShieldUI() {
  // An existing gauge ends the call, so several events can ask for one without making a second.
  if (IsBackupShield || _shieldUI || ShieldUITemplate == nullptr || !ShieldUITemplate->valid()) return;
  BattleCruiserController* owner = _owner.get();
  if (owner == nullptr || !owner->IsAttachedAndAlive() || !owner->IsMainPlayer()) return;
  GameUIRoot* root = GameUIRoot::Instance();
  engine::Transform* parent = root != nullptr ? root->InstantiatedUIObject.get() : nullptr;
  engine::GameObject* gauge = engine::Instantiate(*ShieldUITemplate, parent);
  if (gauge == nullptr) return;
  _shieldUI = gauge->GetComponent<BattleCruiserShieldUI>();
  if (BattleCruiserShieldUI* ui = _shieldUI.get()) ui->Initialize(this);
}

void BattleCruiserShields::onPlayerInputEnabled() {
  // Input can be enabled while a cutscene runs; the gauge then waits for the cutscene's end.
  if (!CutSceneManager::IsInCutscene()) tryCreateShieldUI();
}

void BattleCruiserShields::destroyShieldUI() {
  if (BattleCruiserShieldUI* ui = _shieldUI.get()) engine::Destroy(ui->gameObject());
  _shieldUI = nullptr;
}

// The loss time starts at -1000, so at time 0 the difference is 1000 and a backup shield that
// starts empty gets no grace.
bool BattleCruiserShields::isGraceOver() const { return Time::time() - _timeOfShieldLoss >= ShieldLossGraceSeconds; }

bool BattleCruiserShields::HasShieldPower() const { return _shieldPower > 0.0f || !isGraceOver(); }

bool BattleCruiserShields::OwnerHasDied() const {
  const BattleCruiserController* owner = _owner.get();
  // A missing owner counts as dead, which keeps FixedUpdate idle until Initialize has supplied
  // one.
  return owner == nullptr || !owner->IsAttachedAndAlive();
}

float BattleCruiserShields::regenCooldown() const {
  const BattleCruiserController* owner = _owner.get();
  return owner != nullptr && owner->IsMainPlayer() ? ShieldRegenCooldownPlayer : ShieldRegenCooldown;
}

void BattleCruiserShields::SetShieldPower(float power) {
  // Neither time stamp changes, so setting 0 opens no new grace period and restarts no cooldown.
  _shieldPower = power;
  refreshShieldVisuals();
}

void BattleCruiserShields::DealDamageToShield(float amount) {
  // An empty shield ignores the hit before the time is stamped, so laser fire on it does not put
  // off its recharge.
  if (_shieldPower <= 0.0f) return;
  float multiplier = 1.0f;
  const BattleCruiserController* owner = _owner.get();
  if (owner != nullptr && owner->IsMainPlayer()) {
    if (const SpaceCombatManager* manager = SpaceCombatManager::Instance())
      multiplier = GameModeManager::ShouldReduceSpaceCombatDifficulty()
                       ? manager->ShieldDamageMultiplierNormalStoryMode
                       : manager->ShieldDamageMultiplierOutsideNormalDifficulty;
  }
  // With a multiplier of 1, a ram takes a full shield from 1.0 to 0.5, while a missile takes it to
  // -99, which is then clamped to 0.
  _shieldPower -= multiplier * amount;
  _timeOfShieldDamage = Time::time();
  if (engine::Animator* animator = ShieldAnimator.get()) animator->SetBool("IsTakingDamage", true);
  if (_shieldPower < 0.0f) {
    _shieldPower = 0.0f;
    _timeOfShieldLoss = Time::time();
    if (engine::Animator* animator = ShieldAnimator.get()) animator->Play("Shatter", 0, 0.0f);
    // A refresh at power 0 would give 0.2. A primary shield keeps this brighter 0.5 until it
    // starts to recharge.
    setAllPower(0.5f);
  } else {
    refreshShieldVisuals();
  }
}

void BattleCruiserShields::DealShieldDamageFromLaser(float multiplier) {
  DealDamageToShield(ShieldDamagePerSecFromLaser * Time::deltaTime() * multiplier);
}

void BattleCruiserShields::TakeDamageFromMissile() {
  // DealDamageToShield returns early on an empty shield, so the stamp is set here: a missile
  // restarts the cooldown of a shield that is down, though not during the grace period.
  if (_shieldPower <= 0.0f && isGraceOver()) _timeOfShieldDamage = Time::time();
  DealDamageToShield(MissileShieldDamage);
  const BattleCruiserController* owner = _owner.get();
  if (owner != nullptr && owner->IsMainPlayer())
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch(GlobalEvents::PlayerBattlecruiserLostShieldsFromMissile);
}

void BattleCruiserShields::refreshShieldVisuals() {
  const BattleCruiserShields* primary = PrimaryShields.get();
  if (IsBackupShield && primary != nullptr && primary->HasShieldPower()) {
    setAllPower(0.1f);
    return;
  }
  // Maps power 0, 0.5 and 1 to 0.2, 0.5 and 0.8. The cap matters because SetShieldPower accepts
  // values above 1.
  setAllPower(std::min(_shieldPower, 1.0f) * 0.6f + 0.2f);
}

void BattleCruiserShields::setAllPower(float value) {
  _allPowerLook = value;
  if (engine::Renderer* renderer = ShieldRenderer.get())
    if (engine::Material* material = renderer->material()) material->SetFloat("_AllPower", value);
}

void BattleCruiserShields::setCollidersActive(bool active) {
  if (_isCollidersActive == active) return;
  _isCollidersActive = active;
  for (const engine::Ref<engine::Collider>& ref : _colliders)
    if (engine::Collider* collider = ref.get()) collider->SetEnabled(active);
}

void BattleCruiserShields::FixedUpdate() {
  if (OwnerHasDied()) return;
  const float now = Time::time();
  if (now - _timeOfShieldDamage > 0.3f)
    if (engine::Animator* animator = ShieldAnimator.get()) animator->SetBool("IsTakingDamage", false);
  // A player's shield emptied at 10 s starts to climb after 13 s and, at 0.2 per second, is full
  // at about 18 s.
  if (_shieldPower < 1.0f && now - _timeOfShieldDamage > regenCooldown()) {
    if (_shieldPower <= 0.0f)
      if (engine::Animator* animator = ShieldAnimator.get()) animator->Play("Activate", 0, 0.0f);
    _shieldPower = std::min(_shieldPower + ShieldRegenPerSec * Time::deltaTime(), 1.0f);
    refreshShieldVisuals();
  } else if (IsBackupShield) {
    // The backup's look depends on the primary, which does not tell it of changes, so it is
    // refreshed each step even when its own power stands still.
    refreshShieldVisuals();
  }
  setCollidersActive(!(_shieldPower <= 0.0f && isGraceOver()));
}
