#pragma once
// Globally unique identifiers: 128 random bits (version 4, RFC 4122 variant)
// in the standard 36-character form, lower case with hyphens
// ("3f2b8c1e-9d4a-4b6f-8e2d-0c5a7b9e1f34"). Drawn from a generator of their
// own, so they do not disturb the game's seeded random numbers.

#include <string>

namespace engine {

class Guid {
 public:
  static std::string NewGuid();
  // Whether the text has the standard form (any version, either case).
  static bool IsValid(const std::string& text);
};

}  // namespace engine
