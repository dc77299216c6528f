// Melee strikes of a humanoid robot: the strike lock between strikes, the
// weapon's damage window that the strike animation opens and closes, and the
// queries other concerns ask of a swing in progress.
#include "combat/melee/WeaponModel.h"
#include "core/TimeManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/net/NetSession.h"
#include "flow/GameModeManager.h"
#include "robots/CharacterModel.h"
#include "robots/FirstPersonMover.h"

using engine::net::Network;

float FirstPersonMover::getWeaponDisabledTimeAfterCut() const {
  const float speed = GetAttackSpeed();
  switch (_currentWeapon) {
    case WeaponType::Sword: return (GameModeManager::IsNonCoopMultiplayer() ? 0.7f : 0.6f) / speed;
    case WeaponType::Hammer: return 1.2f / speed;
    case WeaponType::Spear: return 0.85f / speed;
    case WeaponType::DualSword:
    case WeaponType::DualHammer: return 3.0f / speed;
    case WeaponType::ClawLeft:
    case WeaponType::ClawRight: return 2.2f / speed;
    default: return 0.0f;
  }
}

bool FirstPersonMover::isWaitingForMeleeStrikeToFinish(int serverFrame) const {
  if (IsDetached()) return false;
  if (serverFrame < 0) serverFrame = TimeManager::GetNetworkServerFrame();
  const float lockFrames = getWeaponDisabledTimeAfterCut() * static_cast<float>(networkTickRate());
  if (lockFrames >= static_cast<float>(serverFrame - _latestAttackServerFrameRendered)) return true;
  return _isJetpackEngaged && _playerStartedAttack && IsWeaponDamageActive();
}

bool FirstPersonMover::IsSwingingMeleeWeapon(int serverFrame) const {
  const WeaponModel* current = _currentWeaponModel.get();
  if (current == nullptr) return false;
  return current->IsWeaponDamageActive() || isWaitingForMeleeStrikeToFinish(serverFrame);
}

bool FirstPersonMover::IsWeaponDamageActive() const {
  const WeaponModel* current = _currentWeaponModel.get();
  const WeaponModel* secondary = _secondaryWeaponModel.get();
  return (current != nullptr && current->IsWeaponDamageActive()) ||
         (secondary != nullptr && secondary->IsWeaponDamageActive());
}

bool FirstPersonMover::IsSwingingMeleeWeaponHorizontally() const {
  const WeaponModel* current = _currentWeaponModel.get();
  if (current == nullptr || !current->IsWeaponDamageActive()) return false;
  const engine::AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
  return info.IsName("Base Layer.StrikeRight") || info.IsName("Base Layer.StrikeRight_Heavy") ||
         info.IsName("Base Layer.StrikeLeft") || info.IsName("Base Layer.StrikeLeft_Heavy");
}

bool FirstPersonMover::WasLastMeleeWeaponAttackHeavy() const {
  const IFirstPersonMoverState* moverState = GetState();
  return moverState != nullptr && moverState->LastMeleeAttackWasHeavy();
}

engine::AnimatorStateInfo FirstPersonMover::GetCurrentAnimatorStateInfo() const {
  const CharacterModel* model = _characterModel.get();
  const engine::Animator* upper = model != nullptr ? model->UpperAnimator.get() : nullptr;
  return upper != nullptr ? upper->GetCurrentAnimatorStateInfo(0) : engine::AnimatorStateInfo{};
}

void FirstPersonMover::SetPlayerStartedAttack(bool value) {
  _playerStartedAttack = value;
  if (Network::IsServer()) {
    if (IFirstPersonMoverState* moverState = GetState()) moverState->SetPlayerStartedAttack(value);
  }
}

void FirstPersonMover::turnMeleeWeaponDamageOff() {
  if (WeaponModel* current = _currentWeaponModel.get()) current->SetWeaponDamageActive(false);
  if (WeaponModel* secondary = _secondaryWeaponModel.get()) secondary->SetWeaponDamageActive(false);
}

void FirstPersonMover::disableWeaponDamageAndKickProbes() {
  turnMeleeWeaponDamageOff();
  if (CharacterModel* model = _characterModel.get()) model->DisableAllKickProbes();
}

void FirstPersonMover::stopAirCleavingIfActive() {
  if (!_isAirCleaving) return;
  _isAirCleaving = false;
  if (CharacterModel* model = _characterModel.get()) model->SetUpperBool("StrikeAirCleave", false);
  turnMeleeWeaponDamageOff();
}

void FirstPersonMover::OnSwordCutFinished() { turnMeleeWeaponDamageOff(); }

void FirstPersonMover::OnAirCleaveIntroFinished() {
  if (!_isAirCleaving) turnMeleeWeaponDamageOff();
}

// The strikes themselves come with the fighting moves.
void FirstPersonMover::executeMeleeAttacks(IFPMoveCommandInput& /*moveCommand*/, bool /*isFirstExecution*/,
                                           bool /*isOwner*/) {}
void FirstPersonMover::TryPerfromJetpackAttackOrKick(IFPMoveCommandInput& /*moveCommand*/, bool /*isOwner*/) {}
void FirstPersonMover::onLatestAttackServerFrameChanged() {}
void FirstPersonMover::onPlayerStartedAttackChanged() {}
void FirstPersonMover::OnPlayerHoldAttackDirectionChanged() {}
void FirstPersonMover::onAttackDirectionChanged() {}
