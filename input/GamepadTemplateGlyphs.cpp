/*
 * Finds a picture for a gamepad element in three steps: the element is translated to a template
 * id, the id selects a row of s_paths, and the pad's names select the column. The resulting path
 * goes through a sprite cache. The cache and the s_targets scratch list are static and have no
 * lock, so calls must not overlap on different threads.
 */
#include "input/GamepadTemplateGlyphs.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/Log.h"
#include "engine/input/mapping/InputMapping.h"
#include "input/InputManager.h"

namespace {

// The order of the three entries must match the GlyphStyle values, because GetIcon uses the style
// as the index.
std::array<std::string, 3> looks(const char* xbox, const char* playStation, const char* nintendo) {
  return {std::string("ControllerIcons/XboxOne/XboxOne_") + xbox, std::string("ControllerIcons/PS4/PS4_") + playStation,
          std::string("ControllerIcons/Switch/Switch_") + nintendo};
}

// The search is case sensitive and all the words are lower case, so the text must be lowered
// first.
bool containsAny(const std::string& text, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view word) { return text.find(word) != std::string::npos; });
}

}  // namespace

// The three looks of each template element; ids 6 and 9 (the third face
// buttons) have no picture.
const std::map<int, std::array<std::string, 3>> GamepadTemplateGlyphs::s_paths = {
    {0, looks("Left_Stick", "Left_Stick", "Left_Stick")},
    {1, looks("Left_Stick", "Left_Stick", "Left_Stick")},
    {17, looks("Left_Stick", "Left_Stick", "Left_Stick")},
    {2, looks("Right_Stick", "Right_Stick", "Right_Stick")},
    {3, looks("Right_Stick", "Right_Stick", "Right_Stick")},
    {18, looks("Right_Stick", "Right_Stick", "Right_Stick")},
    {4, looks("A", "Cross", "B")},
    {5, looks("B", "Circle", "A")},
    {7, looks("X", "Square", "Y")},
    {8, looks("Y", "Triangle", "X")},
    {10, looks("LB", "L1", "LB")},
    {11, looks("LT", "L2", "LT")},
    {12, looks("RB", "R1", "RB")},
    {13, looks("RT", "R2", "RT")},
    {14, looks("Windows", "Share", "Minus")},
    {15, looks("Menu", "Options", "Plus")},
    {16, looks("Windows", "Options", "Home")},
    {19, looks("Dpad_Up", "Dpad_Up", "Dpad_Up")},
    {20, looks("Dpad_Right", "Dpad_Right", "Dpad_Right")},
    {21, looks("Dpad_Down", "Dpad_Down", "Dpad_Down")},
    {22, looks("Dpad_Left", "Dpad_Left", "Dpad_Left")},
};

GamepadTemplateGlyphs::GlyphStyle GamepadTemplateGlyphs::GetStyle(const std::string& hardwareName,
                                                                  const std::string& name) {
  std::string text = hardwareName + " " + name;
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII letters.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The first matching list wins, so the order of the tests matters; a name that matches neither
  // list gets the Xbox look.
  if (containsAny(text, {"sony", "dualsense", "dualshock", "playstation", "wireless controller"}))
    return GlyphStyle::PlayStation;
  if (containsAny(text, {"nintendo", "switch", "joy-con", "pro controller"})) return GlyphStyle::Switch;
  return GlyphStyle::Xbox;
}

GamepadTemplateGlyphs::GlyphStyle GamepadTemplateGlyphs::GetStyle(const engine::mapping::Controller& joystick) {
  return GetStyle(joystick.hardwareName(), joystick.name());
}

std::shared_ptr<engine::Sprite> GamepadTemplateGlyphs::loadSprite(const std::string& path) {
  if (const auto cached = s_spriteCache.find(path); cached != s_spriteCache.end()) return cached->second;
  std::shared_ptr<engine::Sprite> sprite = InputManager::TextureToSprite(path);
  if (sprite == nullptr) engine::Debug::LogWarning("[Glyph] Sprite not found in Resources: " + path);
  // A null sprite is stored as well, so a missing image is neither searched for nor reported
  // again.
  s_spriteCache.emplace(path, sprite);
  return sprite;
}

std::shared_ptr<engine::Sprite> GamepadTemplateGlyphs::GetIcon(const engine::mapping::Controller* joystick,
                                                               const engine::mapping::ActionElementMap* elementMap) {
  if (joystick == nullptr || elementMap == nullptr || !joystick->hasStandardGamepadTemplate()) return nullptr;
  // Stopping at a count of 0 also protects the front() call below, which is undefined on an empty
  // vector.
  if (engine::mapping::StandardGamepadTemplate::GetElementTargets(elementMap->elementIdentifierId, s_targets) == 0)
    return nullptr;
  // Only the first target decides the picture, even if the element has several.
  const auto paths = s_paths.find(s_targets.front());
  if (paths == s_paths.end()) return nullptr;
  // For example, template id 4 on a pad with the PlayStation style takes entry 1,
  // ControllerIcons/PS4/PS4_Cross.
  return loadSprite(paths->second[static_cast<std::size_t>(GetStyle(*joystick))]);
}
