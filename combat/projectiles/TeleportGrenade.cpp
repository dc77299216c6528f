/*
 * Moves the thrower to the grenade, provided he still exists and is alive.
 */
#include "combat/projectiles/TeleportGrenade.h"

#include "robots/Character.h"

void TeleportGrenade::CreateDetonationEffect() {
  Character* owner = _owner.get();
  if (owner != nullptr && owner->IsAlive()) owner->transform()->SetPosition(transform()->position());
}
