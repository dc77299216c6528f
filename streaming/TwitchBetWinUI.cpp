/*
 * Builds the payout screen and plays each payout as one timed routine. Show resets the labels,
 * stops a running routine, removes old names and starts showWinners. That routine waits, pops up
 * the names or the badge, waits again, empties the container and deactivates the screen. The
 * _showing handle ties these together: Show and Hide use it to stop the routine, and the routine
 * clears it when it ends.
 */
#include "streaming/TwitchBetWinUI.h"

#include <algorithm>

#include "engine/core/Template.h"
#include "engine/math/Random.h"
#include "ui/widgets/UIFactory.h"

TwitchBetWinUI* TwitchBetWinUI::Create(const char* name, const char* title, engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen(name, parent);
  engine::RectTransform* panel = UIFactory::Panel("Panel", root)->rectTransform();
  UIFactory::Label("Title", panel, title);
  engine::Text* key = UIFactory::Label("WinningBetIDLabel", panel);
  engine::Text* pool = UIFactory::Label("PrizePoolNumberLabel", panel);
  // Holds nothing but winner copies, because Show and showWinners destroy all its children. The
  // name template therefore sits beside it, under the root.
  engine::RectTransform* names = UIFactory::Rect("UsernameContainer", root);
  engine::RectTransform* none = UIFactory::Label("NoWinnerDisplay", root, "No winners!")->rectTransform();
  auto* noneMover = none->gameObject()->AddComponent<TweenMover>();
  none->gameObject()->SetActive(false);
  // The winner-name template: an inactive child each winner copies.
  engine::RectTransform* entry = UIFactory::Rect("UsernameTemplate", root);
  engine::Text* entryName = UIFactory::Label("UsernameText", entry);
  engine::Text* entryWin = UIFactory::Label("BetWinText", entry);
  entry->gameObject()->AddComponent<TweenMover>();
  auto* username = entry->gameObject()->AddComponent<TwitchBetWinUsername>();
  username->UsernameText = entryName;
  username->BetWinText = entryWin;
  username->ScaleUpHash.EaseType = EaseType::easeOutBack;
  username->ScaleUpHash.TimeToTravel = 0.4f;
  entry->gameObject()->SetActive(false);
  UIFactory::ApplyLayout(*root, "bet_win");
  // The lambda captures this function's locals by reference, so it has to run before Create
  // returns.
  return UIFactory::Make<TwitchBetWinUI>(root, [&](TwitchBetWinUI& ui) {
    ui.PrizePoolNumberLabel = pool;
    ui.WinningBetIDLabel = key;
    ui.UsernameContainer = names;
    ui.NoWinnerDisplay = noneMover;
    ui.NoWinnersScaleHash.EaseType = EaseType::easeOutBack;
    ui.NoWinnersScaleHash.TimeToTravel = 0.5f;
    ui.UsernameTemplate = username;
  });
}

float TwitchBetWinUI::GetTotalTimeEstimate(int numBets) const {
  // With no bets the division would be by zero, so the longest gap is used.
  const float gap = numBets > 0 ? MaxTimeToShowBetWins / static_cast<float>(numBets) : MaxWaitTimeBetweenWinDisplays;
  return WaitTimeBeforeDistributingPrizePool + WaitTimeAfterDistributingPrizePool +
         std::min(MaxWaitTimeBetweenWinDisplays, gap);
}

void TwitchBetWinUI::Show(const WinAmounts& winAmounts, const std::string& winningBetID, int totalPrizePool) {
  gameObject()->SetActive(true);
  if (WinningBetIDLabel) WinningBetIDLabel->SetText(winningBetID);
  if (PrizePoolNumberLabel) PrizePoolNumberLabel->SetText(std::to_string(totalPrizePool));
  if (NoWinnerDisplay) NoWinnerDisplay->gameObject()->SetActive(false);
  // One showing at a time: a new payout replaces the names of the last.
  if (_showing) StopRoutine(_showing);
  if (UsernameContainer) {
    // The children are copied to a list first, so destroying them can't disturb the loop.
    const std::vector<engine::Transform*> names = UsernameContainer->children();
    for (engine::Transform* child : names) engine::Destroy(child->gameObject());
  }
  _namesShown = 0;
  _showing = StartRoutine(showWinners(winAmounts));
}

// Names already on screen stay in the container, and the next Show removes them.
void TwitchBetWinUI::Hide() {
  if (_showing) StopRoutine(_showing);
  _showing = {};
  gameObject()->SetActive(false);
}

// Takes the winners by value so that the routine owns its copy. The caller's list may be gone by
// the time a wait ends.
engine::Routine TwitchBetWinUI::showWinners(WinAmounts winAmounts) {
  co_await engine::Wait::Seconds(WaitTimeBeforeDistributingPrizePool);
  // Only the first MaxBetWinsToShow entries are shown, so the order of the list decides who
  // appears.
  const int count = std::min(static_cast<int>(winAmounts.size()), MaxBetWinsToShow);
  if (count <= 0) {
    if (NoWinnerDisplay) {
      NoWinnerDisplay->gameObject()->SetActive(true);
      NoWinnerDisplay->transform()->SetLocalScale({4.0f, 4.0f, 4.0f});
      NoWinnerDisplay->ScaleTo({1.0f, 1.0f, 1.0f}, NoWinnersScaleHash);
    }
    co_await engine::Wait::Seconds(WaitTimeAfterDistributingPrizePool);
  } else {
    // Many winners share MaxTimeToShowBetWins, while few are held to the longest gap. With the
    // defaults, 12 winners appear 6 / 12 = 0.5 seconds apart, and 4 winners would get 1.5 but are
    // held to 0.75.
    const float gap = std::min(MaxWaitTimeBetweenWinDisplays, MaxTimeToShowBetWins / static_cast<float>(count));
    int largest = 0;
    // Looks at the whole list, including winners past the cap, so no shown payout has a share
    // above 1.
    for (const auto& [name, payout] : winAmounts) largest = std::max(largest, payout);
    for (int i = 0; i < count; ++i) {
      if (UsernameTemplate && UsernameContainer) {
        engine::GameObject* copy = engine::Instantiate(*UsernameTemplate->gameObject(), UsernameContainer.get());
        copy->SetActive(true);
        const engine::Rect area = UsernameContainer->rect();
        if (auto* rect = dynamic_cast<engine::RectTransform*>(copy->transform())) {
          // Offsets reach half the container's size either way, so a width of 400 gives -200 to
          // 200.
          rect->SetAnchoredPosition({engine::Random::Range(-area.width() * 0.5f, area.width() * 0.5f),
                                     engine::Random::Range(-area.height() * 0.5f, area.height() * 0.5f)});
        }
        // Sizes follow the share of the largest payout, with a floor that keeps small wins
        // readable. Against a largest payout of 200, a win of 100 gives 0.5 * 1.5 = 0.75, and a
        // win of 10 gives 0.05, raised to 0.25, so 0.375. If no payout is above zero, everyone
        // gets full size.
        const float relative =
            largest > 0 ? static_cast<float>(winAmounts[i].second) / static_cast<float>(largest) : 1.0f;
        if (auto* name = copy->GetComponent<TwitchBetWinUsername>())
          name->Show(winAmounts[i].first, std::max(MinScaleMultiplier, relative) * MaxScale, winAmounts[i].second);
      }
      ++_namesShown;
      co_await engine::Wait::Seconds(gap);
    }
  }
  co_await engine::Wait::Seconds(WaitTimeAfterDistributingPrizePool);
  if (UsernameContainer) {
    const std::vector<engine::Transform*> names = UsernameContainer->children();
    for (engine::Transform* child : names) engine::Destroy(child->gameObject());
  }
  // Forgets the handle first, so a later Show or Hide doesn't try to stop a routine that has
  // ended.
  _showing = {};
  gameObject()->SetActive(false);
}
