#pragma once
// The arena's dressing in the gameplay scene, built from
// data/arena/ArenaScene.json: the player camera manager with its colour
// grading strips, the sun and its manager. A section the file lacks is
// built with its defaults; a file that is not JSON is reported and the
// managers are built bare, so the game still runs.

#include <string>
#include <string_view>

class ArenaScene {
 public:
  static constexpr const char* kResourcePath = "arena/ArenaScene.json";

  // Builds the dressing from the text; false, with `source` and the fault in
  // `error`, when the text is not a JSON object (the managers are built bare).
  static bool Build(std::string_view json, std::string_view source, std::string& error);
  // Reads the shipped file and builds it; a fault is logged as an error.
  static void BuildShipped();
};
