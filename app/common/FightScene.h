#pragma once
// The managers a fight between robots needs, built the same way by the
// scripted sword runs and the fighting benchmarks.
#include <string>
#include <vector>

class GlobalEventManager;

namespace vornak::app {

// Events, time, the scheduler and cache, the game flow in endless mode, the
// world tuning, the combat managers, sound (a listener at the origin, the
// audio manager and library), the shared flame emitter and the sword trails,
// the robot registry and animations, the
// level root and the upgrade catalogue, then a square floor `floorSize` metres
// wide with its top at height 0. The catalogue's load errors are added to
// `errors`. Returns the event bus. The caller starts the network.
GlobalEventManager* BuildFightManagers(float floorSize, std::vector<std::string>& errors);

}  // namespace vornak::app
