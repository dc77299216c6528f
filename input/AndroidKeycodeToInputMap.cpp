#include "input/AndroidKeycodeToInputMap.h"

#include "engine/Log.h"

namespace GoogleInputSDK {

using engine::KeyCode;

namespace {

std::unordered_map<int, KeyCode> buildTable() {
  std::unordered_map<int, KeyCode> table;
  const auto run = [&](int firstCode, int count, KeyCode firstKey) {
    for (int i = 0; i < count; ++i) table[firstCode + i] = static_cast<KeyCode>(static_cast<int>(firstKey) + i);
  };
  run(29, 26, KeyCode::A);
  run(7, 10, KeyCode::Alpha0);
  run(144, 10, KeyCode::Keypad0);
  run(131, 12, KeyCode::F1);
  const std::pair<int, KeyCode> single[] = {
      {19, KeyCode::UpArrow},
      {20, KeyCode::DownArrow},
      {21, KeyCode::LeftArrow},
      {22, KeyCode::RightArrow},
      {55, KeyCode::Comma},
      {56, KeyCode::Period},
      {57, KeyCode::LeftAlt},
      {58, KeyCode::RightAlt},
      {59, KeyCode::LeftShift},
      {60, KeyCode::RightShift},
      {61, KeyCode::Tab},
      {62, KeyCode::Space},
      {66, KeyCode::Return},
      {67, KeyCode::Backspace},
      {68, KeyCode::BackQuote},
      {69, KeyCode::Minus},
      {70, KeyCode::Equals},
      {71, KeyCode::LeftBracket},
      {72, KeyCode::RightBracket},
      {73, KeyCode::Backslash},
      {74, KeyCode::Semicolon},
      {75, KeyCode::Quote},
      {76, KeyCode::Slash},
      {92, KeyCode::PageUp},
      {93, KeyCode::PageDown},
      {111, KeyCode::Escape},
      {112, KeyCode::Delete},
      {113, KeyCode::LeftControl},
      {114, KeyCode::RightControl},
      {115, KeyCode::CapsLock},
      {117, KeyCode::LeftCommand},
      {118, KeyCode::RightCommand},
      {122, KeyCode::Home},
      {123, KeyCode::End},
      {124, KeyCode::Insert},
      {154, KeyCode::KeypadDivide},
      {155, KeyCode::KeypadMultiply},
      {156, KeyCode::KeypadMinus},
      {157, KeyCode::KeypadPlus},
      {158, KeyCode::KeypadPeriod},
      {160, KeyCode::KeypadEnter},
      {161, KeyCode::KeypadEquals},
  };
  for (const auto& [code, key] : single) table[code] = key;
  return table;
}

}  // namespace

const std::unordered_map<int, KeyCode> AndroidKeycodeToInputMap::AndroidToEngineKey = buildTable();

KeyCode AndroidKeycodeToInputMap::Convert(int androidKeycode) {
  const auto found = AndroidToEngineKey.find(androidKeycode);
  return found == AndroidToEngineKey.end() ? KeyCode::None : found->second;
}

std::vector<KeyCode> AndroidKeycodeToInputMap::Convert(const std::vector<int>& androidKeycodes) {
  std::vector<KeyCode> keys;
  for (const int code : androidKeycodes) {
    const KeyCode key = Convert(code);
    if (key == KeyCode::None) {
      engine::Debug::LogWarning("Android key code {} has no keyboard key", code);
      continue;
    }
    keys.push_back(key);
  }
  return keys;
}

}  // namespace GoogleInputSDK
