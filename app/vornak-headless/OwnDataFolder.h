#pragma once
// A run that saves levels and editor data does it in a temporary folder of
// its own (persistent data and temporary cache), never over a player's; in
// the data folder VORNAK_DATA_DIR names when that is set (a test's own),
// where its files stay after the run.
#include <string>

namespace vornak::headless {

// Creates "<temp>/<prefix>-XXXXXX" with its cache folder (and its data
// folder, unless VORNAK_DATA_DIR names one) and points the game at them.
void UseOwnDataFolder(const std::string& prefix);
// Points the game back at its usual folders and removes the run's temporary folder.
void LeaveOwnDataFolder();

}  // namespace vornak::headless
