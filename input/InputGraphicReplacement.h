#pragma once
// The keys the player chose in the desktop platform's overlay, by the key
// the game binds: keyboard prompts show the chosen key. The game's own
// bindings stay as they are; the cache lives for the run.

#include <unordered_map>

#include "engine/core/Event.h"
#include "engine/input/KeyCode.h"

namespace GoogleInputSDK {

class InputGraphicReplacement {
 public:
  static InputGraphicReplacement& Instance();

  // Raised with the old and the new key after a replacement is recorded.
  static engine::Event<engine::KeyCode, engine::KeyCode> KeyRemapped;

  // The key the player chose for this one, or the key itself.
  static engine::KeyCode CheckIfKeycodeIsOverriden(engine::KeyCode keyCode);
  // Records that the old key now reads as the new one (a later remap of the
  // same old key overwrites it) and raises KeyRemapped.
  void Replace(engine::KeyCode oldKey, engine::KeyCode newKey);
  void Clear() { _cache.clear(); }

 private:
  std::unordered_map<engine::KeyCode, engine::KeyCode> _cache;
};

}  // namespace GoogleInputSDK
