#pragma once
// The interface's manager.
//
// What is here so far: the root transform under which screen hints are
// created (the manager's own object); the rest comes with the interface code.

#include "core/Singleton.h"
#include "engine/core/Transform.h"

class UIManager : public Singleton<UIManager> {
 public:
  engine::Transform* GetUIRoot() const { return transform(); }
};
