/*
 * Keeps one shared table of remapped keys: Replace fills it and tells listeners, and
 * CheckIfKeycodeIsOverriden reads it.
 */
#include "input/InputGraphicReplacement.h"

#include "engine/Log.h"

namespace GoogleInputSDK {

engine::Event<engine::KeyCode, engine::KeyCode> InputGraphicReplacement::KeyRemapped;

InputGraphicReplacement& InputGraphicReplacement::Instance() {
  // Built on the first call and shared by all later ones.
  static InputGraphicReplacement instance;
  return instance;
}

engine::KeyCode InputGraphicReplacement::CheckIfKeycodeIsOverriden(engine::KeyCode keyCode) {
  const auto& cache = Instance()._cache;
  // Looks up one step only: with A to B and B to C recorded, A gives B.
  const auto found = cache.find(keyCode);
  if (found == cache.end()) return keyCode;
  engine::Debug::Log("=== CheckIfKeycodeIsOverriden keyCode translated from:'{}' => '{}'", engine::KeyCodeName(keyCode),
                     engine::KeyCodeName(found->second));
  return found->second;
}

void InputGraphicReplacement::Replace(engine::KeyCode oldKey, engine::KeyCode newKey) {
  // Stored before the event, so listeners that look the key up already get the new one.
  _cache[oldKey] = newKey;
  KeyRemapped.Invoke(oldKey, newKey);
}

}  // namespace GoogleInputSDK
