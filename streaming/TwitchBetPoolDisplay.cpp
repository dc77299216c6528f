/*
 * Keeps a bet panel's rows, heading and badge in step with the bet alternatives that a subclass
 * reports. A panel is built once from code, and its first Show creates the row map and subscribes
 * to the global events that the subclass names. From then on the refresh event rebuilds or moves
 * rows and the clear event empties the panel. The map, keyed by bet name, is the shared state:
 * refresh fills it, clear empties it, and the height and the badge depend on its size. Until that
 * first Show there is no map, and refresh does nothing.
 */
#include "streaming/TwitchBetPoolDisplay.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/core/Template.h"
#include "flow/GameModeManager.h"
#include "streaming/betting/TwitchBetPoolDisplayGroup.h"
#include "streaming/betting/TwitchBettingManager.h"
#include "ui/widgets/UIFactory.h"

// Runs from Create just after the display component is added, while the root is still inactive. It
// fills the display's references in place, so everything refresh and onInterestAdded use exists
// before the first Show.
void TwitchBetPoolDisplay::build(TwitchBetPoolDisplay& display, const char* heading, engine::RectTransform* root) {
  display.BetLabel = UIFactory::Label("BetLabel", root, heading)->gameObject();
  display.BetLabel->SetActive(false);
  display.topBetDisplayAnchor = UIFactory::Rect("TopBetDisplayAnchor", root);
  // The row template: an inactive child that each new alternative copies.
  engine::RectTransform* row = UIFactory::Rect("BetAlternativeTemplate", root);
  // These two labels belong to the template itself. It stays inactive and is never entered in the
  // row map, so it doesn't count as a row.
  engine::Text* name = UIFactory::Label("BetNameLabel", row);
  engine::Text* amount = UIFactory::Label("BetAmountLabel", row);
  row->gameObject()->AddComponent<TweenMover>();
  auto* animator = row->gameObject()->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("TwitchBetAlternativeDisplay"));
  auto* alternative = row->gameObject()->AddComponent<TwitchBetAlternativeDisplay>();
  alternative->BetNameLabel = name;
  alternative->BetAmountLabel = amount;
  alternative->MoveHash.EaseType = EaseType::easeOutQuad;
  alternative->MoveHash.TimeToTravel = 0.35f;
  alternative->NewBetScaleHash.EaseType = EaseType::easeOutBack;
  alternative->NewBetScaleHash.TimeToTravel = 0.4f;
  row->gameObject()->SetActive(false);
  display.BetAlternativeTemplate = alternative;
  engine::RectTransform* badge = UIFactory::Panel("BetPoolIncreaseLabel", root)->rectTransform();
  display.BetPoolPercentageLabel = UIFactory::Label("BetPoolPercentageLabel", badge);
  display.BetPoolIncreaseLabel = badge->gameObject()->AddComponent<TweenMover>();
  display.BetPoolIncraseScaleHash.EaseType = EaseType::easeOutBack;
  display.BetPoolIncraseScaleHash.TimeToTravel = 0.5f;
  badge->gameObject()->SetActive(false);
  root->gameObject()->AddComponent<TweenMover>();
}

// The base versions of these three methods throw, so a subclass that leaves one out fails with an
// exception at its first Show, where listen and refresh call them, and not with a silently empty
// panel.
const char* TwitchBetPoolDisplay::getEventToRefreshDisplaysFor() const {
  throw std::logic_error("override this in subclasses!");
}
const char* TwitchBetPoolDisplay::getEventToClearDisplaysFor() const {
  throw std::logic_error("override this in subclasses!");
}
std::vector<TwitchBetAlternative> TwitchBetPoolDisplay::getBetAlternatives() const {
  throw std::logic_error("override this in subclasses!");
}

// Adds or removes the same set of listeners, so both directions stay in one place. The callbacks
// are bound afresh on each call, so a removal has to be matched by object and method and not by
// the callback instance. The event names must be the same on both calls too.
void TwitchBetPoolDisplay::listen(bool add) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  const auto refreshCallback = GlobalEventManager::Callback::Bind(this, &TwitchBetPoolDisplay::refresh);
  const auto clearCallback = GlobalEventManager::Callback::Bind(this, &TwitchBetPoolDisplay::clear);
  const auto restarted = GlobalEventManager::Callback::Bind(this, &TwitchBetPoolDisplay::onGameRestarted);
  const auto badge = GlobalEventManager::TypedCallback<float>::Bind(this, &TwitchBetPoolDisplay::onInterestAdded);
  // A null name means that this panel has no badge, and the badge listener is skipped both when
  // adding and when removing.
  const char* badgeEvent = getBetPoolInterestAddedEventName();
  if (add) {
    events->AddEventListener(getEventToRefreshDisplaysFor(), refreshCallback);
    events->AddEventListener(getEventToClearDisplaysFor(), clearCallback);
    events->AddEventListener(GlobalEvents::GameRestarted, restarted);
    if (badgeEvent != nullptr) events->AddEventListener<float>(badgeEvent, badge);
  } else {
    events->RemoveEventListener(getEventToRefreshDisplaysFor(), refreshCallback);
    events->RemoveEventListener(getEventToClearDisplaysFor(), clearCallback);
    events->RemoveEventListener(GlobalEvents::GameRestarted, restarted);
    if (badgeEvent != nullptr) events->RemoveEventListener<float>(badgeEvent, badge);
  }
}

void TwitchBetPoolDisplay::Show() {
  gameObject()->SetActive(true);
  // Show can run many times, but the listeners go in once. A second registration would make each
  // event run its handler twice.
  if (!_hasAddedListeners) {
    _betDisplays = std::make_unique<std::map<std::string, engine::Ref<TwitchBetAlternativeDisplay>>>();
    listen(true);
    _hasAddedListeners = true;
  }
  // Bets may have changed before the panel was listening, so the rows are brought up to date here
  // without waiting for an event.
  refresh();
  if (BetPoolIncreaseLabel) BetPoolIncreaseLabel->gameObject()->SetActive(false);
}

void TwitchBetPoolDisplay::OnDestroy() {
  // Unsubscribing keeps the event manager from calling a destroyed panel. It happens here and not
  // in a base class destructor because listen calls virtual getters, which would by then resolve
  // to the throwing base versions.
  if (_hasAddedListeners) listen(false);
  _hasAddedListeners = false;
}

// Gives null before the first Show and for a name without a row. It uses find, since operator[]
// would insert an empty entry and so raise RowCount.
TwitchBetAlternativeDisplay* TwitchBetPoolDisplay::Row(const std::string& key) const {
  if (!_betDisplays) return nullptr;
  const auto it = _betDisplays->find(key);
  return it != _betDisplays->end() ? it->second.get() : nullptr;
}

void TwitchBetPoolDisplay::refresh() {
  if (!_betDisplays) return;
  const std::vector<TwitchBetAlternative> alternatives = getBetAlternatives();
  const engine::Vector2 anchor = topBetDisplayAnchor ? topBetDisplayAnchor->anchoredPosition() : engine::Vector2{};
  for (std::size_t i = 0; i < alternatives.size(); ++i) {
    const TwitchBetAlternative& alternative = alternatives[i];
    // operator[] inserts an empty reference for a new name, so an empty row here means that none
    // has been made yet. Binding by reference lets the assignment below store the new row in the
    // map.
    engine::Ref<TwitchBetAlternativeDisplay>& row = (*_betDisplays)[alternative.BetName];
    if (!row && BetAlternativeTemplate) {
      engine::GameObject* copy = engine::Instantiate(*BetAlternativeTemplate->gameObject(), transform());
      copy->SetActive(true);
      row = copy->GetComponent<TwitchBetAlternativeDisplay>();
      if (row) row->Initialize(alternative.BetName);
    }
    if (!row) continue;
    row->SetBetAmount(alternative.BetAmount);
    const float step = static_cast<float>(i);
    // The position in the list decides the slot, so a changed order moves existing rows. With the
    // default spacing of -30, the third alternative (i = 2) goes 60 below the anchor.
    row->MoveTo(anchor.x + step * betDisplaySpacing.x, anchor.y + step * betDisplaySpacing.y);
  }
  if (BetLabel) BetLabel->SetActive(!alternatives.empty());
  // Comes last because the row count, and with it GetHeightOfChildren, may have changed above.
  RefreshGroupLayout();
}

void TwitchBetPoolDisplay::clear() {
  if (_betDisplays) {
    // The map holds only references, so the row objects are destroyed first. Clearing the map
    // alone would leave them on the panel.
    for (auto& [key, row] : *_betDisplays)
      if (row) engine::Destroy(row->gameObject());
    _betDisplays->clear();
  }
  if (BetLabel) BetLabel->SetActive(false);
  RefreshGroupLayout();
}

void TwitchBetPoolDisplay::onGameRestarted() {
  // In a streamer game the rows outlive a restart and go only with the clear event.
  if (!GameModeManager::IsTwitchMode()) clear();
}

void TwitchBetPoolDisplay::onInterestAdded(float multiplier) {
  // Without rows there are no stakes to show growth for, so the event is ignored.
  if (RowCount() == 0 || !BetPoolIncreaseLabel) return;
  // Rounds before the cast because a float multiplier is seldom exact: 1.15 arrives as about
  // 1.1499999, which gives 14.99999, and the cast alone would show 14% where this shows 15%.
  const double percent = std::nearbyint((static_cast<double>(multiplier) - 1.0) * 100.0);
  if (BetPoolPercentageLabel)
    BetPoolPercentageLabel->SetText("+" + std::to_string(static_cast<long long>(percent)) + "%");
  engine::GameObject* badge = BetPoolIncreaseLabel->gameObject();
  badge->SetActive(true);
  // Starts at three times its size and shrinks to normal, also when the badge is already showing.
  badge->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
  BetPoolIncreaseLabel->ScaleTo({1.0f, 1.0f, 1.0f}, BetPoolIncraseScaleHash);
  // Stops the earlier countdown, which would otherwise hide the new badge before its full display
  // time.
  if (_badgeRoutine) StopRoutine(_badgeRoutine);
  _badgeRoutine = StartRoutine(hideBadgeLater(BetPoolInterestDisplayTime));
}

engine::Routine TwitchBetPoolDisplay::hideBadgeLater(float seconds) {
  co_await engine::Wait::Seconds(seconds);
  if (BetPoolIncreaseLabel) BetPoolIncreaseLabel->gameObject()->SetActive(false);
}

float TwitchBetPoolDisplay::GetHeightOfChildren() const {
  // The spacing is negative for rows that run downwards, hence the absolute value: four rows at
  // -30 give 120.
  return std::fabs(betDisplaySpacing.y) * static_cast<float>(RowCount());
}

// Works from the digits of the longest amount. With the defaults, 12345 has five digits, two more
// than the three allowed for, and gives 2 * 14 = 28. Amounts of up to three digits, or no
// alternatives, give 0.
float TwitchBetPoolDisplay::GetXOffset() const {
  std::size_t longest = 0;
  for (const TwitchBetAlternative& alternative : getBetAlternatives())
    longest = std::max(longest, std::to_string(alternative.BetAmount).size());
  const int extra = static_cast<int>(longest) - DigitsBeforeScootingToLeft;
  return extra > 0 ? XOffsetPerExtraDigit * static_cast<float>(extra) : 0.0f;
}
