#pragma once
// The object tags the game gives meaning to.

#include <string_view>

class Tags {
 public:
  static constexpr std::string_view Environment = "Environment";
  static constexpr std::string_view EnvironmentNoPathfinding = "EnvironmentNoPathfinding";
  static constexpr std::string_view DontSwapMaterialInEditor = "DontSwapMaterialInEditor";

  // Level geometry: "Environment" and "EnvironmentNoPathfinding".
  static bool IsEnvironment(std::string_view tag) { return tag == Environment || tag == EnvironmentNoPathfinding; }
};
