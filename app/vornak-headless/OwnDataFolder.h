#pragma once
// A run that saves levels and editor data does it in a temporary folder of
// its own (persistent data and temporary cache), never over a player's.
#include <string>

namespace vornak::headless {

// Creates "<temp>/<prefix>-XXXXXX" with its data and cache folders and points the game at them.
void UseOwnDataFolder(const std::string& prefix);
// Points the game back at its usual folders and removes the run's folder.
void LeaveOwnDataFolder();

}  // namespace vornak::headless
