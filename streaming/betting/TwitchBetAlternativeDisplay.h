#pragma once
// One row of a bet-pool panel: an alternative's key and its total; it pops
// in when made, plays "CoinsAdded" when its total changes and slides to its
// place when the order changes.

#include <string>

#include "core/util/TweenHash.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class TwitchBetAlternativeDisplay : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> BetNameLabel;
  engine::Ref<engine::Text> BetAmountLabel;
  TweenHash MoveHash;
  TweenHash NewBetScaleHash;

  void Initialize(const std::string& betName);
  void SetBetAmount(int amount);
  void MoveTo(float x, float y);
  int PreviousBetAmount() const { return _previousBetAmount; }

 private:
  bool _hasSetStartPosition = false;
  int _previousBetAmount = -1;
};
