#pragma once
// What the space-combat runs read off the battle to tell it: whether a
// cruiser's laser is firing and how many missiles are in flight.

class BattleCruiserController;

namespace vornak::headless {

// Whether any laser of the cruiser is firing now (false without a cruiser).
bool AnyLaserFiring(const BattleCruiserController* ship);
// The pooled missiles launched and still flying.
int LaunchedMissiles();

}  // namespace vornak::headless
