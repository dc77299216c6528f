#pragma once
// Our built-in levels without any device: every level file the game ships
// is read and built under a level root, once in one go and once staged over
// frames, with nothing refused and the same objects both times; then the
// relay level is played on the single-player local server until its zones
// have shown its second section and hidden its first.

namespace vornak::headless {

// Registers the "LevelsDemo" scene.
void RegisterLevelsDemoScene();
// True when every level loaded alike both ways and the relay level's zones
// swapped its sections.
bool LevelsDemoSucceeded();
// Ends the demo's local session (before the engine shuts down).
void StopLevelsDemo();

}  // namespace vornak::headless
