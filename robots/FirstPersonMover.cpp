// The humanoid robot's replicated state, its abilities following the
// replicated ability use, and the retry of a player robot that found no
// spawn point.
#include "robots/FirstPersonMover.h"

#include "combat/abilities/Ability.h"
#include "core/TimeManager.h"
#include "engine/core/Transform.h"
#include "engine/net/NetSession.h"
#include "online/MultiplayerMatchManager.h"
#include "online/MultiplayerSpawnPoint.h"

using engine::net::Network;

IFirstPersonMoverState* FirstPersonMover::GetState() const { return dynamic_cast<IFirstPersonMoverState*>(state()); }

bool FirstPersonMover::IsBeingConstructed() const {
  const IFirstPersonMoverState* moverState = IsDetached() ? nullptr : GetState();
  return moverState != nullptr && moverState->IsWaitingForConstruction() && !moverState->HasConstructionFinished();
}

void FirstPersonMover::Attached() {
  Character::Attached();
  if (IFirstPersonMoverState* moverState = GetState())
    moverState->AddCallback("IsUsingCurrentAbility",
                            engine::Delegate<void()>::Bind(this, &FirstPersonMover::onIsUsingCurrentAbilityChanged));
}

engine::Routine FirstPersonMover::trySpawningPlayerWhoCouldNotFindSpawnPoint() {
  co_await engine::Wait::Seconds(1.0f);
  // One more try only: a robot that still finds no pad stays unbuilt.
  const IFirstPersonMoverState* moverState = GetState();
  if (moverState == nullptr || moverState->IsWaitingForConstruction() || moverState->HasConstructionFinished())
    co_return;
  if (MultiplayerSpawnPoint* point = MultiplayerMatchManager::GetSpawnPointClosestTo(transform()->position()))
    point->PlayConstructionSequenceForPlayer(this);
}

void FirstPersonMover::onIsUsingCurrentAbilityChanged() {
  // The server decides ability use; a client follows it for robots it does
  // not control and for abilities only the server may start.
  if (!Network::IsClient() || IsDetached()) return;
  const Ability* current = _currentAbility.get();
  if (current == nullptr) return;
  if (HasLocalControl() && !current->RequireServerToActivate) return;
  StartRoutine(waitAndUpdateUsingAbility());
}

engine::Routine FirstPersonMover::waitAndUpdateUsingAbility() {
  co_await engine::Wait::EndOfFrame();
  if (IsDetached()) co_return;
  const int serverFrame = TimeManager::GetNetworkServerFrame();
  Ability* current = _currentAbility.get();
  if (_abilities) {
    for (const engine::Ref<Ability>& ability : *_abilities)
      if (ability && ability.get() != current) ability->SetIsUsingAbility(false, serverFrame);
  }
  if (current != nullptr) current->SetIsUsingAbility(GetState()->IsUsingCurrentAbility(), serverFrame);
}
