#pragma once
// Switches a list of objects on or off, each as its entry says, every time
// its own object is enabled.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SetObjectsStateOnEnable : public engine::Behaviour {
 public:
  struct ObjectState {
    engine::Ref<engine::GameObject> target;
    bool isActiveState = false;
  };
  std::vector<ObjectState> Objects;

 protected:
  void OnEnable() override;
};
