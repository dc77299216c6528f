#pragma once
// The object tags the game gives meaning to.

#include <string_view>

class Tags {
 public:
  // "Environment" and "EnvironmentNoPathfinding".
  static bool IsEnvironment(std::string_view tag) { return tag == "Environment" || tag == "EnvironmentNoPathfinding"; }
};
