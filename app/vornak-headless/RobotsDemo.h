#pragma once
// Our robots without any device: the player's robot and a swordsman built
// from their templates and the stored humanoid body idle, strike once each
// (every swing's events reaching the model once), and the swordsman is killed.

namespace vornak::headless {

// Registers the "RobotsDemo" scene.
void RegisterRobotsDemoScene();
// True when both robots struck once each and one "CharacterKilled" was heard.
bool RobotsDemoSucceeded();

}  // namespace vornak::headless
