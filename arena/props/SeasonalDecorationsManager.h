#pragma once
// Dresses the game for the seasons at start-up: while a set's date window is
// on, the commentator robots wear its models (the last set in the list that
// names a model wins) and the audience is built from the first active set's
// robots.

#include <vector>

#include "arena/props/SeasonalOverrideSet.h"
#include "core/Singleton.h"

class SeasonalDecorationsManager : public Singleton<SeasonalDecorationsManager> {
 public:
  std::vector<SeasonalOverrideSet> SeasonalOverrides;

  void Initialize();
  // The audience robots of the first active set that has any, else none.
  const std::vector<engine::Template>* GetAudienceTemplateOverrides();
};
