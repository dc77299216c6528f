#pragma once
// New GUIDs in their 36-character text form: 32 lower-case hexadecimal digits
// in groups of 8, 4, 4, 4 and 12 joined by hyphens (random, version 4). They
// name levels, zones, sections and export folders. Drawn from a generator of
// their own, so seeding the game's shared random numbers does not repeat them.

#include <string>

class LevelGuid {
 public:
  static std::string NewGuidText();
};
