#pragma once
// A marker on colliders that the triggers acting on robots ignore: projectile
// deflection, level trigger zones, hide-outs, anti-spawn-camp spheres, kick
// probes, laser triggers, conveyors, floor spikes, force fields, jump pads.
#include "engine/core/Behaviour.h"

class IgnoreAsPlayerTrigger : public engine::Behaviour {};
