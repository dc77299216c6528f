#pragma once
// The component on the player camera that shakes it.
//
// What is here so far: the component the robot finds on its camera; the shake
// itself comes with the camera code.

#include "engine/core/Behaviour.h"

class CameraShaker : public engine::Behaviour {};
