#pragma once
// A winner's name on a bet-win display: the name and the payout, popping in
// at a size that follows the payout, with a chime.

#include <string>

#include "core/util/TweenHash.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class TwitchBetWinUsername : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> UsernameText;
  engine::Ref<engine::Text> BetWinText;
  TweenHash ScaleUpHash;

  void Show(const std::string& userName, float targetScale, int winAmount);
};
