#pragma once
// One special ability of a robot: a component per owned ability upgrade, one
// of them current.
//
// What is here so far: whether the ability is in use (set with the server
// frame of the change) and whether only the server may start it; activation,
// energy and the ability kinds come with the abilities code.

#include "engine/core/Behaviour.h"

class Ability : public engine::Behaviour {
 public:
  // Only the server may start this ability; clients follow its replicated use.
  bool RequireServerToActivate = false;

  virtual void SetIsUsingAbility(bool isUsingAbility, int /*serverFrame*/) { _isUsingAbility = isUsingAbility; }
  bool IsUsingAbility() const { return _isUsingAbility; }

 private:
  bool _isUsingAbility = false;
};
