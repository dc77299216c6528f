/*
 * Keeps the in-use flag of an ability and answers whether it may start, is running and can be paid
 * for. Changes of use go through SetIsUsingAbility, which calls the subclass hooks and, on the
 * server, copies the flag to the owner's state. The owner and upgrade set by Initialize are looked
 * up again on each call, and either may be null.
 */
#include "combat/abilities/Ability.h"

#include "combat/abilities/EnergySource.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "core/TimeManager.h"
#include "core/util/NotImplementedException.h"
#include "engine/net/NetSession.h"
#include "net/schema/commands/FPMoveCommand.h"
#include "robots/FirstPersonMover.h"

AbilityCommand AbilityCommand::From(FPMoveCommand& moveCommand) {
  AbilityCommand command;
  command.ServerFrame = moveCommand.serverFrame();
  command.IsFirstExecution = moveCommand.isFirstExecution();
  // A command without input counts as the key not being held.
  if (const IFPMoveCommandInput* input = moveCommand.Input()) command.UseAbilityHeld = input->UseAbilityHeld();
  return command;
}

void Ability::Initialize(AbilityUpgrade* abilityUpgrade, FirstPersonMover* owner) {
  _abilityUpgradeDescription = abilityUpgrade;
  _owner = owner;
}

void Ability::TryActivateAbility(int) { throw NotImplementedException("Override in subclasses!"); }

void Ability::SetIsUsingAbility(bool value, int serverFrame) {
  // Setting the same value again runs no hook, yet the server still writes it to the state.
  if (value && !_isUsingAbility) OnStartedUsingAbility(serverFrame);
  if (!value && _isUsingAbility) OnStoppedUsingAbility();
  _isUsingAbility = value;
  if (!engine::net::Network::IsServer()) return;
  FirstPersonMover* owner = _owner.get();
  // The local flag has already changed here; only the replicated copy is skipped for a dead or
  // detached owner.
  if (owner == nullptr || !owner->IsAttachedAndAlive()) return;
  if (IFirstPersonMoverState* state = owner->GetState()) state->SetIsUsingCurrentAbility(value);
}

bool Ability::IsAuthorizedToStartAbility() const {
  const FirstPersonMover* owner = _owner.get();
  if (owner != nullptr && owner->HasLocalControl() && !RequireServerToActivate) return true;
  return engine::net::Network::IsServer();
}

bool Ability::IsUsingAbility() const {
  const FirstPersonMover* owner = _owner.get();
  const Ability* current = owner != nullptr ? owner->GetCurrentAbility() : nullptr;
  // Matches by upgrade type, not by object, so the flag alone is not enough once the owner
  // switches to another kind.
  return current != nullptr && current->GetUpgradeType() == GetUpgradeType() && _isUsingAbility;
}

UpgradeType Ability::GetUpgradeType() const {
  const AbilityUpgrade* upgrade = _abilityUpgradeDescription.get();
  return upgrade != nullptr ? upgrade->UpgradeType : UpgradeType{};
}

int Ability::currentServerFrame() { return TimeManager::GetNetworkServerFrame(); }

bool Ability::canAffordEnergy(float cost) const {
  const FirstPersonMover* owner = _owner.get();
  // Only asks; nothing is deducted until payEnergy.
  return EnergySource::HasEnoughEnergy(owner != nullptr ? owner->GetEnergySource() : nullptr, cost, owner);
}

bool Ability::payEnergy(float cost) const {
  FirstPersonMover* owner = _owner.get();
  return EnergySource::PayEnergy(owner != nullptr ? owner->GetEnergySource() : nullptr, cost, owner);
}
