#pragma once
// One line of the kill feed: killer, weapon, victim, laid out right to left
// (the victim at the line's right edge, the weapon left of him, the killer
// left of the weapon). A line beside the player list leaves the victim out
// (his name is the label it stands by). A line stays for its time, then goes
// back to its pool and calls its completion once.

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class MultiplayerKillEvent;

class KillFeedItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> VictimLabel;
  engine::Ref<engine::Text> KillerLabel;
  engine::Ref<engine::Text> WeaponLabel;
  engine::Ref<engine::RectTransform> KillInfoContainer;
  engine::Ref<engine::RectTransform> KillerLabelContainer;
  float VictimPaddingLeft = 8.0f;
  float WeaponPaddingLeft = 8.0f;
  float TimeToStayOnScreen = 5.0f;
  float TimeToStayOnScreenInPlayerList = 3.0f;

  // A line under the parent (active), with its labels.
  static KillFeedItem* Create(engine::RectTransform* parent);

  // Plays the line for the kill; `complete` (may be empty) is called once
  // when the line has gone back to its pool.
  void PlayAnimationFor(const MultiplayerKillEvent& kill, std::function<void()> complete, bool hideVictimLabel);
  // The line beside a player's label: no completion, no victim.
  void PlayPlayerInfoLabelAnimationFor(const MultiplayerKillEvent& kill) { PlayAnimationFor(kill, nullptr, true); }
  // Seconds the current play keeps the line.
  float GetTimeToStayOnScreen() const { return _timeToStayOnScreen; }

 private:
  void layout();
  engine::Routine stayThenReturn();

  std::function<void()> _completeCallback;
  float _timeToStayOnScreen = 0.0f;
  engine::RoutineHandle _stay;
};
