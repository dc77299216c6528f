#pragma once
// The testers' connection-override field: an id typed in upper case is kept
// for the next connection, and a drop-down of the game request types.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"

class ExperimentalBranchConnectionOverride : public engine::Behaviour {
 public:
  engine::Ref<engine::InputField> IdField;
  engine::Ref<engine::Dropdown> GameRequestTypeDropdown;

  // Stores the field's text in upper case as the override id, then reports
  // that the local-server connection is not part of this build.
  void OnSetClicked();

 protected:
  void Awake() override;
};
