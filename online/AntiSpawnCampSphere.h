#pragma once
// The sphere around an online spawn point that keeps attackers off freshly
// spawned players. What is here so far: the marker on its trigger collider
// that the energy laser's beam stops at; the repulsion comes with the online
// code.
#include "engine/core/Behaviour.h"

class AntiSpawnCampSphere : public engine::Behaviour {};
