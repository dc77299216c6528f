#pragma once
// A settings tab's controls chained for up and down movement with a gamepad.
// Hidden controls carry "[DISABLED]" in their names and are left out, so the
// chain skips them. SettingsVerticalGroup links its controls top to bottom
// and its first control up to the open tab's button; SettingsGridGroup only
// marks a grid-laid block of controls.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

class SettingsGroup : public engine::Behaviour {
 public:
  // Whether the group may rewrite its controls' navigation.
  bool ModifySelectableNavigation = true;
  // The group's controls, top to bottom.
  std::vector<engine::Ref<engine::Selectable>> GroupSelectables;

  // The controls without the hidden ones.
  virtual const std::vector<engine::Selectable*>& GetActiveSelectables();
  virtual engine::Selectable* GetFirstSelectable() { return nullptr; }
  virtual void SetGroupNavigation() {}
  virtual void ConnectToTabButton(engine::Selectable* /*tab*/) {}
  virtual void JoinWithGroup(SettingsGroup* /*other*/) {}

 protected:
  std::vector<engine::Selectable*> _activeSelectables;
};

class SettingsVerticalGroup : public SettingsGroup {
 public:
  engine::Selectable* GetFirstSelectable() override;
  void SetGroupNavigation() override;
  void ConnectToTabButton(engine::Selectable* tab) override;
  void JoinWithGroup(SettingsGroup* /*other*/) override {}
};

class SettingsGridGroup : public engine::Behaviour {};
