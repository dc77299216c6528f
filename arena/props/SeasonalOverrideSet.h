#pragma once
// One seasonal decoration set: a date window of the year (it may span new
// year) and what it dresses while the window is on: the two commentator
// robots' models and the audience robots. The end is the first instant of
// the end day.

#include <chrono>
#include <vector>

#include "engine/core/Template.h"

class SeasonalOverrideSet {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  int StartMonth = 12;
  int StartDay = 1;
  int EndMonth = 12;
  int EndDay = 31;
  engine::Template CommentatronOverrideTemplate;
  engine::Template AnalysisBotOverrideTemplate;
  std::vector<engine::Template> AudienceTemplates;

  virtual ~SeasonalOverrideSet() = default;

  // False, with one warning per set, when the start or end day does not
  // exist this year.
  bool ShouldBeActive();
  virtual TimePoint GetNow() const { return _hasNowOverride ? _nowOverride : std::chrono::system_clock::now(); }
  void SetNowOverride(TimePoint now) {
    _nowOverride = now;
    _hasNowOverride = true;
  }

  // Local midnight of the day, or nothing when the day does not exist.
  static bool LocalMidnight(int year, int month, int day, TimePoint& out);

 private:
  bool _hasNowOverride = false;
  TimePoint _nowOverride;
  bool _hasWarnedOfMissingDay = false;
};
