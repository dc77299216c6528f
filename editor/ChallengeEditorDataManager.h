#pragma once
// The challenge editor's saved challenges. What is here so far: the queries
// the level data manager makes about challenges that use a level (none until
// the challenge editor keeps its challenges).

#include <string>

class ChallengeEditorDataManager {
 public:
  // Whether a beaten challenge uses the level at that path.
  static bool DoAnyBeatenChallengesReference(const std::string& levelPath);
  // Raises the content version of every challenge that uses the level.
  static void BumpVersionInAllChallengesReferencing(const std::string& levelPath);
};
