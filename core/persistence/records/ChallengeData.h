#pragma once
// The saved completion of one challenge. All of them live in one dictionary
// from challenge id to record, saved as "ChallengeData".

#include <string>

#include "core/persistence/JsonMapping.h"

struct ChallengeData {
  std::string ChallengeID;
  bool HasBeatenChallenge = false;
};

VORNAK_JSON_RECORD(ChallengeData, ChallengeID, HasBeatenChallenge)
