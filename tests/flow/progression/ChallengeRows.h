#pragma once
// Challenge rows for tests: an id and the fields a test cares about.
#include <functional>
#include <string>

#include "flow/progression/ChallengeDefinition.h"

namespace challengetest {

inline ChallengeDefinition Row(std::string id, const std::function<void(ChallengeDefinition&)>& configure = {}) {
  ChallengeDefinition row;
  row.ChallengeID = std::move(id);
  if (configure) configure(row);
  return row;
}

}  // namespace challengetest
