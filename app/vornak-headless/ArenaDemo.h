#pragma once
// The arena lift on a single-player local server without any device: the
// player walks into the lift in the upgrade room, the lift carries him up and
// its arrival starts the round; the round is won, he steps back in and the
// lift takes him down. Every lift event is printed as it is dispatched.

namespace vornak::headless {

// Registers the "ArenaDemo" scene.
void RegisterArenaDemoScene();
// True when the lift went up and came back down with its beats in order.
bool ArenaDemoSucceeded();
// Ends the demo's network session (before the engine shuts down).
void StopArenaDemo();

}  // namespace vornak::headless
