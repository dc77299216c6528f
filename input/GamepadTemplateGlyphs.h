#pragma once
// Button pictures for any gamepad the icon table does not list: the pad's
// element is taken through the standard gamepad template to a template
// element, whose picture comes in an Xbox, a PlayStation and a Switch look
// chosen by the pad's names. Sprites are loaded once per path (a missing one
// too, with one warning) and kept for the run.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
namespace mapping {
class Controller;
struct ActionElementMap;
}  // namespace mapping
}  // namespace engine

class GamepadTemplateGlyphs {
 public:
  enum class GlyphStyle { Xbox = 0, PlayStation = 1, Switch = 2 };

  // The picture of the element the map reads on this pad, or none.
  static std::shared_ptr<engine::Sprite> GetIcon(const engine::mapping::Controller* joystick,
                                                 const engine::mapping::ActionElementMap* elementMap);
  // The look of the pad's pictures, from its hardware name and its name.
  static GlyphStyle GetStyle(const engine::mapping::Controller& joystick);
  static GlyphStyle GetStyle(const std::string& hardwareName, const std::string& name);
  // The cached sprite of an image resource, loading it the first time.
  static std::shared_ptr<engine::Sprite> loadSprite(const std::string& path);

  // Template element id -> image resource per look.
  static const std::map<int, std::array<std::string, 3>> s_paths;

 private:
  static inline std::map<std::string, std::shared_ptr<engine::Sprite>> s_spriteCache;
  static inline std::vector<int> s_targets;
};
