#pragma once
// Android key codes (what the desktop platform reports for a remapped key)
// turned into the keyboard keys our input mapping reads.

#include <unordered_map>
#include <vector>

#include "engine/input/KeyCode.h"

namespace GoogleInputSDK {

class AndroidKeycodeToInputMap {
 public:
  static const std::unordered_map<int, engine::KeyCode> AndroidToEngineKey;

  // The keyboard key of an Android key code; KeyCode::None when it has none.
  static engine::KeyCode Convert(int androidKeycode);
  // The keys of several codes; codes without a key are left out, each with a
  // warning.
  static std::vector<engine::KeyCode> Convert(const std::vector<int>& androidKeycodes);
};

}  // namespace GoogleInputSDK
