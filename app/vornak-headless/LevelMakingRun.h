#pragma once
// Runs of the level maker's road (the editor, its playtests): the game
// started in a data folder of its own, levels read on the main thread and
// placements stamped at time 0, so their prints repeat, with a director that
// lives through the scene reloads; and the way out, which ends any playtest
// still pending, stops the single-player server and leaves the folder.
#include <string>

#include "engine/Prelude.h"

namespace vornak::headless {

void StartLevelMakingGame(const std::string& folderPrefix);
void EndLevelMakingRun();

template <class Director>
void StartLevelMakingRun(const std::string& folderPrefix, const char* directorName) {
  StartLevelMakingGame(folderPrefix);
  GameObject* director = GameObject::Create(directorName);
  director->AddComponent<Director>();
  DontDestroyOnLoad(director);
}

}  // namespace vornak::headless
