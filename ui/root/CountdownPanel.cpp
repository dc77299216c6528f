/*
 * Turns the time left until a stored target date into four pairs of label and root object.
 * Initialize stores the target, writes both texts and picks the counting or the complete state.
 * While the countdown is active, Update works the remaining time out afresh from Now, so no error
 * builds up between frames. The two helpers skip unset references, so a panel may leave some of
 * them out.
 */
#include "ui/root/CountdownPanel.h"

#include "core/util/NumberUtils.h"

namespace {

void show(const engine::Ref<engine::GameObject>& object, bool visible) {
  if (object) object->SetActive(visible);
}

void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void CountdownPanel::Initialize(Clock::time_point targetDate, const std::string& countdownContextText,
                                const std::string& countdownCompleteText) {
  _targetDate = targetDate;
  // Update returns at once until this is set, so a panel that was never initialized keeps its
  // designed look.
  _isCountdownActive = true;
  setText(CountdownContextLabel, countdownContextText);
  setText(CountdownCompleteLabel, countdownCompleteText);
  if (_targetDate < Now()) {
    if (countdownCompleteText.empty()) {
      gameObject()->SetActive(false);
      return;
    }
    setState(true);
  } else {
    setState(false);
  }
}

void CountdownPanel::setState(bool complete) {
  for (const engine::Ref<engine::GameObject>& object : CountdownCountingObjects) show(object, !complete);
  if (CountdownCompleteLabel) CountdownCompleteLabel->gameObject()->SetActive(complete);
}

void CountdownPanel::Update() {
  if (!_isCountdownActive) return;
  const auto span = _targetDate - Now();
  if (span < Clock::duration::zero()) {
    setState(true);
    return;
  }
  // The cast drops the fraction: 90061.9 seconds left gives 90061, which splits into 1 day, 1
  // hour, 1 minute and 1 second. Days are not wrapped, while the smaller units are remainders.
  const long long total = std::chrono::duration_cast<std::chrono::seconds>(span).count();
  const long long days = total / 86400;
  const int hours = static_cast<int>(total / 3600 % 24);
  const int minutes = static_cast<int>(total / 60 % 60);
  const int seconds = static_cast<int>(total % 60);
  if (days >= 1) {
    setText(DaysLabel, std::to_string(days));
    show(DaysRoot, true);
  } else {
    show(DaysRoot, false);
  }
  if (hours >= 1) {
    setText(HoursLabel, NumberUtils::AddLeadingZero(hours));
    show(HoursRoot, true);
  } else if (days != 0) {
    setText(HoursLabel, "00");
  } else {
    show(HoursRoot, false);
  }
  if (minutes >= 1) {
    setText(MinutesLabel, NumberUtils::AddLeadingZero(minutes));
    show(MinutesRoot, true);
  } else if (days != 0 || hours != 0) {
    setText(MinutesLabel, "00");
  } else {
    show(MinutesRoot, false);
  }
  if (seconds >= 1) {
    setText(SecondsLabel, NumberUtils::AddLeadingZero(seconds));
    show(SecondsRoot, true);
  } else if (days != 0 || hours != 0 || minutes != 0) {
    setText(SecondsLabel, "00");
  } else {
    show(SecondsRoot, false);
  }
}
