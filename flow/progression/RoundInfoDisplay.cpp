/*
 * Builds a small overlay and refills it whenever one of four global events fires. Create assembles
 * the widgets and hands them to the component, and Start subscribes, blanks the texts and hides
 * everything. From then on refresh pulls the current numbers from the level, challenge, tier and
 * playtest managers, shows the content and sets a deadline. Update does nothing but watch that
 * deadline and hide the content once it has passed.
 */
#include "flow/progression/RoundInfoDisplay.h"

#include <string>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/EndlessModeManager.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Start and OnDestroy both walk this list, so an event added here is subscribed and unsubscribed
// together.
constexpr const char* kRefreshEvents[] = {GlobalEvents::GameRestarted, GlobalEvents::LevelSpawned,
                                          GlobalEvents::ArenaLiftArrived, GlobalEvents::UILanguageChanged};
// Measured in unscaled time, so slowing or pausing the game clock does not keep the display up
// longer.
constexpr float kShownSeconds = 0.5f;

// A null row blanks the text but leaves the colour alone; the next real row sets both.
void showTier(engine::Text* label, const EndlessTierDescription* row) {
  if (label == nullptr) return;
  if (row == nullptr) {
    label->SetText("");
    return;
  }
  label->SetText(LocalizationManager::GetTranslatedString(row->TierDescription));
  label->SetColor(row->TextColor);
}

}  // namespace

// The component sits on the root while setShown switches the child "Content", so hiding the
// display does not deactivate the object whose Update has to run. The layout is applied once all
// named children exist and before the component is made, so the position saved in Start is the
// laid-out one.
RoundInfoDisplay* RoundInfoDisplay::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Stretched("RoundInfoDisplay", parent);
  engine::RectTransform* content = UIFactory::Stretched("Content", root);
  engine::Image* panel = UIFactory::Panel("Panel", content);
  engine::Text* round = UIFactory::Label("RoundNumberLabel", panel->rectTransform());
  engine::Text* difficulty = UIFactory::Label("DifficultyLabel", panel->rectTransform());
  engine::Text* warning = UIFactory::Label("ChallengePlaytestWarningLabel", content);
  engine::Image* playtest = UIFactory::Panel("PlaytestPanel", content);
  engine::Text* playtestRound = UIFactory::Label("PlaytestRoundNumberLabel", playtest->rectTransform());
  engine::Text* playtestDifficulty = UIFactory::Label("PlaytestDifficultyLabel", playtest->rectTransform());
  UIFactory::ApplyLayout(*root, "round_info");
  return UIFactory::Make<RoundInfoDisplay>(root, [&](RoundInfoDisplay& d) {
    d.Panel = panel->gameObject();
    d.RoundNumberLabel = round;
    d.DifficultyLabel = difficulty;
    d.ChallengePlaytestWarningLabel = warning->gameObject();
    d.PlaytestPanel = playtest->gameObject();
    d.PlaytestRoundNumberLabel = playtestRound;
    d.PlaytestDifficultyLabel = playtestDifficulty;
    d._content = content->gameObject();
  });
}

// Without an event manager the flag stays false, and OnDestroy then has nothing to remove.
void RoundInfoDisplay::Start() {
  if (!_hasAddedEventListeners) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      for (const char* name : kRefreshEvents)
        events->AddEventListener(name, GlobalEventManager::Callback::Bind(this, &RoundInfoDisplay::refresh));
      _hasAddedEventListeners = true;
    }
  }
  for (const engine::Ref<engine::Text>* label :
       {&RoundNumberLabel, &DifficultyLabel, &PlaytestRoundNumberLabel, &PlaytestDifficultyLabel})
    if (*label) (*label)->SetText("");
  if (PlaytestPanel) PlaytestPanel->SetActive(false);
  if (ChallengePlaytestWarningLabel) ChallengePlaytestWarningLabel->SetActive(false);
  // Saved before refresh can move the label to the origin; modes with tiers get this position
  // back.
  if (RoundNumberLabel) _endlessTextPosition = RoundNumberLabel->rectTransform()->anchoredPosition();
  setShown(false);
}

void RoundInfoDisplay::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    for (const char* name : kRefreshEvents)
      events->RemoveEventListener(name, GlobalEventManager::Callback::Bind(this, &RoundInfoDisplay::refresh));
  _hasAddedEventListeners = false;
}

void RoundInfoDisplay::setShown(bool shown) {
  if (_content) _content->SetActive(shown);
  if (DisplayCamera) DisplayCamera->SetActive(shown);
}

void RoundInfoDisplay::Update() {
  // A negative timer means no hide is pending. An event at 12.0 s sets 12.5; another at 12.3 moves
  // it to 12.8, so repeated events extend the display instead of cutting it short.
  if (_disableTimer >= 0.0f && engine::Time::unscaledTime() > _disableTimer) {
    _disableTimer = -1.0f;
    setShown(false);
  }
}

void RoundInfoDisplay::refresh() {
  // 1.
  setShown(true);
  _disableTimer = engine::Time::unscaledTime() + kShownSeconds;
  // 2.
  const LevelManager* levels = LevelManager::Instance();
  // Wins count finished levels, so two wins read as round 3. Without a level manager the display
  // falls back to round 1.
  const int won = levels != nullptr ? levels->GetNumberOfLevelsWon() : 0;
  std::string round = std::to_string(won + 1);
  if (GameModeManager::UsesChallengeRoundInfoProgressNumbers())
    if (const ChallengeManager* challenges = ChallengeManager::Instance()) {
      const int toBeat = challenges->GetCurrentChallengeNumLevelsToBeat();
      // A challenge that reports fewer than one level to beat keeps the plain round number.
      if (toBeat >= 1) round += "/" + std::to_string(toBeat);
    }
  if (RoundNumberLabel) RoundNumberLabel->SetText(round);
  // 3.
  const bool playtest = GameModeManager::UsesPlaytestRoundInfoPanel();
  // The two panels exclude each other, and both are set each time because the mode may have
  // changed since the last event.
  if (PlaytestPanel) PlaytestPanel->SetActive(playtest);
  if (Panel) Panel->SetActive(!playtest);
  if (ChallengePlaytestWarningLabel)
    ChallengePlaytestWarningLabel->SetActive(GameModeManager::UsesChallengePlaytestRoundInfoWarning());
  const EndlessModeManager* tiers = EndlessModeManager::Instance();
  // 4.
  if (playtest) {
    // The first playtest level alone decides the tier; an empty list gives a null row.
    const auto& playtestLevels = WorkshopLevelManager::GetPlaytestLevels();
    const EndlessTierDescription* row = tiers != nullptr && !playtestLevels.empty()
                                            ? tiers->GetTierDescriptionFromTier(playtestLevels.front()->DifficultyTier)
                                            : nullptr;
    showTier(PlaytestDifficultyLabel.get(), row);
    // A non-null row can only have come from a non-null tiers, so the call below needs no check of
    // its own. A tier that starts after 8 beaten levels shows round 9.
    if (PlaytestRoundNumberLabel && row != nullptr)
      PlaytestRoundNumberLabel->SetText(
          std::to_string(tiers->GetNumLevelsToBeatToStartDifficultyTierDescription(row) + 1));
    return;
  }
  // 5.
  if (GameModeManager::HasDifficultyTiers()) {
    showTier(DifficultyLabel.get(), tiers != nullptr ? tiers->GetCurrentDifficultyDescription() : nullptr);
    if (RoundNumberLabel) RoundNumberLabel->rectTransform()->SetAnchoredPosition(_endlessTextPosition);
  } else {
    // With no tier text beside it, the round number moves to its anchor point.
    if (DifficultyLabel) DifficultyLabel->SetText("");
    if (RoundNumberLabel) RoundNumberLabel->rectTransform()->SetAnchoredPosition(engine::Vector2(0.0f, 0.0f));
  }
}
