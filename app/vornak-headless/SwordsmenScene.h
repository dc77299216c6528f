#pragma once
// What the scripted sword runs share: the managers of a fight on the
// single-player server (events, time, the combat managers, the robot
// registry, the upgrade catalogue and a floor), and swordsmen from a humanoid
// template whose keys a script presses instead of an AI.
#include <vector>

#include "core/persistence/records/UpgradeTypeAndLevel.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

class FirstPersonMover;
class GlobalEventManager;

namespace vornak::headless {

// The scene's managers, a 60 m floor at height 0 and the single-player
// server; the event bus is returned so the run can listen to it. `runName`
// prefixes the warnings of the upgrade catalogue.
GlobalEventManager* BuildSwordsmenScene(const char* runName);

// A robot of `robotTemplate` on the server, named and placed, of the player's
// team or not, with exactly these upgrades and no AI. Null if it cannot be built.
FirstPersonMover* BuildScriptedSwordsman(const engine::Template& robotTemplate, const char* name,
                                         const engine::Vector3& at, float yaw, bool playerTeam,
                                         std::vector<UpgradeTypeAndLevel> upgrades);

// Stops the server before the engine shuts down.
void ShutDownSwordsmenScene();

}  // namespace vornak::headless
