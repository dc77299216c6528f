#pragma once
// The component on the player camera that moves it with its robot; enabled
// only while the camera sits in its holder.
//
// What is here so far: the robot it centres on; the boom and look motion come
// with the camera code.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class PlayerCameraMover : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> CenteredCameraRoot;
};
