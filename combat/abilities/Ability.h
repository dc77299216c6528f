#pragma once
// One special ability of a robot: a component made from an owned ability
// upgrade and attached to its robot, one of them current. The robot
// controller starts the current ability when the use-ability key goes down
// (TryActivateAbility), feeds it every executed move command while it is in
// use, and stops it on a kick; the server replicates whether it is in use.
// There is no cooldown: only energy and each ability's own conditions limit it.
#include "core/persistence/records/UpgradeType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class AbilityUpgrade;
class FPMoveCommand;
class FirstPersonMover;

// What an ability reads of one executed move command.
struct AbilityCommand {
  int ServerFrame = 0;
  bool IsFirstExecution = true;
  bool UseAbilityHeld = false;

  static AbilityCommand From(FPMoveCommand& moveCommand);
};

class Ability : public engine::Behaviour {
 public:
  // Only the server may start it; a controlling client follows the replicated use.
  bool RequireServerToActivate = false;

  virtual void Initialize(AbilityUpgrade* abilityUpgrade, FirstPersonMover* owner);
  // Checks the ability's own conditions, pays and starts it, or does nothing.
  virtual void TryActivateAbility(int serverFrame);
  virtual void OnStartedUsingAbility(int /*serverFrame*/) {}
  virtual void OnStoppedUsingAbility() {}
  virtual void OnOwnerKicked() {}
  virtual void OnJumpedOnJumpPad() {}
  // One executed command while the ability is in use (first executions and replays).
  virtual void ExecuteCommand(FPMoveCommand& moveCommand) { ExecuteCommand(AbilityCommand::From(moveCommand)); }
  virtual void ExecuteCommand(const AbilityCommand& /*command*/) {}
  // A change runs exactly one start or stop callback, which still sees the
  // old flag; the server then writes the flag into the owner's state.
  virtual void SetIsUsingAbility(bool value, int serverFrame);

  // The owner has local control and the server's word is not needed, or this peer is the server.
  bool IsAuthorizedToStartAbility() const;
  // The owner's current ability is this kind and the local flag is set.
  bool IsUsingAbility() const;
  bool GetIsUsingAbilityFlag() const { return _isUsingAbility; }
  UpgradeType GetUpgradeType() const;
  FirstPersonMover* GetOwner() const { return _owner.get(); }
  AbilityUpgrade* GetAbilityUpgradeDescription() const { return _abilityUpgradeDescription.get(); }

 protected:
  // The owner's server frame now (the network's, or the frame count without one).
  static int currentServerFrame();
  // The owner's energy rule: unaffordable costs do not happen (the main player hears of it).
  bool payEnergy(float cost) const;
  bool canAffordEnergy(float cost) const;

  engine::Ref<AbilityUpgrade> _abilityUpgradeDescription;
  engine::Ref<FirstPersonMover> _owner;
  bool _isUsingAbility = false;
};
