#pragma once
// The upgrade room between two levels: the upgrade robot, the player's robot
// eight metres in front of it, the game's catalogue and one skill point. A
// scripted driver turns the input script's keys into the player's actions
// (W walks up, E uses, 1 buys the first upgrade on offer, Escape leaves);
// the robot grabs him, the purchase goes into the current game data and he
// is set down again.

namespace vornak::headless {

// Registers the "UpgradeRoom" scene.
void RegisterUpgradeRoomScene();
// Stops the room's local server (before the engine shuts down).
void ShutDownUpgradeRoom();
// True when the player was grabbed, bought an upgrade that was saved, and was released.
bool UpgradeRoomSucceeded();

}  // namespace vornak::headless
