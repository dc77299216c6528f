#pragma once
// The payout of a viewers' bet on screen: the winning key, the paid total,
// then the winners' names popping up one after another at random places, in
// sizes that follow their payouts (or a "no winners" badge), and then it
// hides itself. One showing at a time.

#include <string>
#include <utility>
#include <vector>

#include "core/util/TweenHash.h"
#include "core/util/TweenMover.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "streaming/betting/TwitchBetWinUsername.h"

class TwitchBetWinUI : public engine::Behaviour {
 public:
  using WinAmounts = std::vector<std::pair<std::string, int>>;

  engine::Ref<engine::Text> PrizePoolNumberLabel;
  engine::Ref<engine::Text> WinningBetIDLabel;
  engine::Ref<engine::RectTransform> UsernameContainer;
  engine::Ref<TweenMover> NoWinnerDisplay;
  TweenHash NoWinnersScaleHash;
  engine::Ref<TwitchBetWinUsername> UsernameTemplate;
  float WaitTimeBeforeDistributingPrizePool = 1.5f;
  float WaitTimeAfterDistributingPrizePool = 2.5f;
  float MaxTimeToShowBetWins = 6.0f;
  int MaxBetWinsToShow = 12;
  float MaxWaitTimeBetweenWinDisplays = 0.75f;
  float MinScaleMultiplier = 0.25f;
  float MaxScale = 1.5f;

  // The display as the screen root holds it (hidden), its look from data/ui/bet_win.json.
  static TwitchBetWinUI* Create(const char* name, const char* title, engine::RectTransform* parent);

  void Show(const WinAmounts& winAmounts, const std::string& winningBetID, int totalPrizePool);
  void Hide();
  float GetTotalTimeEstimate(int numBets) const;
  // The names shown so far in the current showing.
  int NamesShown() const { return _namesShown; }

 private:
  engine::Routine showWinners(WinAmounts winAmounts);

  engine::RoutineHandle _showing;
  int _namesShown = 0;
};
