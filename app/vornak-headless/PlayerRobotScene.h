#pragma once
// What the input runs share: the managers a player's robot takes its input
// through, the player's robot from its template with its input turned on, and
// reading one value of the robot's key state.
#include <string>
#include <string_view>

class FirstPersonMover;

namespace vornak::headless {

// The event bus, time, default settings, input manager, robot registry and
// animation manager a scene with a player's robot needs.
void BuildPlayerInputManagers();

// The player's robot from its template at the origin, its input controller
// on (the template keeps it off until the network gives the robot control,
// and these scenes have no network). Null, with an error naming the run, if
// the robot cannot be built.
FirstPersonMover* SpawnPlayerRobotWithInput(std::string_view runName);

// One value of FirstPersonMover::GetVariablesAsString(): True/False as 1/0,
// a number as itself, 0 when the name is missing.
float KeyStateValue(const std::string& variables, std::string_view name);

}  // namespace vornak::headless
