#pragma once
// Counts down to a date on a title-screen message: days, hours, minutes and
// seconds, each shown only while it or a larger unit is above zero; once the
// date has passed it shows its completion text (or hides the whole panel
// when there is none).

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class CountdownPanel : public engine::Behaviour {
 public:
  using Clock = std::chrono::system_clock;

  engine::Ref<engine::Text> DaysLabel, HoursLabel, MinutesLabel, SecondsLabel;
  engine::Ref<engine::GameObject> DaysRoot, HoursRoot, MinutesRoot, SecondsRoot;
  engine::Ref<engine::Text> CountdownContextLabel, CountdownCompleteLabel;
  std::vector<engine::Ref<engine::GameObject>> CountdownCountingObjects;

  // The current UTC time (tests move it).
  static inline Clock::time_point (*Now)() = [] { return Clock::now(); };

  void Initialize(Clock::time_point targetDate, const std::string& countdownContextText,
                  const std::string& countdownCompleteText);
  bool IsCountdownActive() const { return _isCountdownActive; }

 protected:
  void Update() override;

 private:
  void setState(bool complete);

  Clock::time_point _targetDate;
  bool _isCountdownActive = false;
};
