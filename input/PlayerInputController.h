#pragma once
// The component through which a player drives a robot: while enabled, the
// active input handler writes the robot's keys.
//
// What is here so far: the enabled switch that robots turn on and off; the
// handlers, look axes and gyroscope come with the input code.

#include "engine/core/Behaviour.h"

class PlayerInputController : public engine::Behaviour {};
