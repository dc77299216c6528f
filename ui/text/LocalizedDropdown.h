#pragma once
// Keeps a dropdown's option texts as they were first translated: they are
// the keys every later translation starts from. Added by the language manager.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Dropdown.h"

class LocalizedDropdown : public engine::Behaviour {
 public:
  std::vector<engine::Dropdown::OptionData> OriginalOptionData;
};
