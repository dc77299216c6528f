#pragma once
// One row of a high-score list: how far a run got and who played it.

#include <memory>

#include "core/persistence/JsonMapping.h"
#include "core/persistence/records/HumanFactSet.h"

class HighScoreData {
 public:
  int LevelReached = 0;
  std::shared_ptr<HumanFactSet> HumanFacts;

  // Orders a list with the greater LevelReached first; equal rows compare equal.
  static bool CompareByHighScoreDesc(const HighScoreData& a, const HighScoreData& b) {
    return a.LevelReached > b.LevelReached;
  }
};

VORNAK_JSON_RECORD(HighScoreData, LevelReached, HumanFacts)
