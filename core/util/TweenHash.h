#pragma once
// Tween settings as designers set them on objects and code builds them on the
// fly: easing, duration, delay, local space and real time. GetHash turns them
// into the tween runner's argument table.

#include "core/util/EaseType.h"
#include "core/util/TweenArguments.h"

class TweenHash {
 public:
  ::EaseType EaseType = ::EaseType::easeInQuad;
  float TimeToTravel = 1.0f;
  // Kept with the settings; tweens never read it.
  float Speed = -1.0f;
  float Delay = 0.0f;
  bool IsLocal = false;
  bool IgnoreTimeScale = false;

  TweenHash() = default;

  float GetTotalTime() const { return TimeToTravel + Delay; }

  // "easeType", "islocal", then "delay" when there is one, then either
  // "ignoretimescale" (a real-time tween runs the default second, whatever
  // TimeToTravel says) or "time" when it is above 0.
  TweenArguments GetHash() const {
    TweenArguments arguments;
    arguments.Set("easeType", static_cast<int>(EaseType));
    arguments.Set("islocal", IsLocal);
    if (Delay > 0.0f) arguments.Set("delay", Delay);
    if (IgnoreTimeScale) {
      arguments.Set("ignoretimescale", true);
    } else if (TimeToTravel > 0.0f) {
      arguments.Set("time", TimeToTravel);
    }
    return arguments;
  }
};
