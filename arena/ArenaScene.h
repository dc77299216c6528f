#pragma once
// The arena's dressing in the gameplay scene, built from
// data/arena/ArenaScene.json: the player camera manager with its colour
// grading strips; the sun; the overview camera with its viewpoints, the
// title-screen cameras and the logo; the arena's looks (a highlight material
// per arena style for the arena and the upgrade room, the white lights, the
// floor, banners in several shapes); the TVs and their channels; the crowd
// in the stands with its spectator robots and reactions; the seasonal sets;
// and the guide arrows. A section the file lacks is built with its defaults;
// a file that is not JSON is reported and the managers are built bare, so
// the game still runs.

#include <string>
#include <string_view>

class ArenaScene {
 public:
  static constexpr const char* kResourcePath = "arena/ArenaScene.json";

  // Builds the dressing from the text; false, with `source` and the faults in
  // `error`, when the text is not a JSON object (the managers are built bare)
  // or an entry cannot be read (it is left out, the rest is built).
  static bool Build(std::string_view json, std::string_view source, std::string& error);
  // Reads the shipped file and builds it; a fault is logged as an error.
  static void BuildShipped();
};
