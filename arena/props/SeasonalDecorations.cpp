// The seasonal date windows and what they dress.
#include <ctime>

#include "arena/props/SeasonalDecorationsManager.h"
#include "arena/props/SeasonalOverrideSet.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "story/speech/CommentatorAnimator.h"
#include "story/speech/SpeechAudioManager.h"

// Leaves out untouched whenever it returns false, so callers must test the result first.
bool SeasonalOverrideSet::LocalMidnight(int year, int month, int day, TimePoint& out) {
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day < 0 ? 0 : day))};
  // Checked before mktime, which would quietly turn 30 February into a day in March. The month
  // range is tested on the plain int, because a negative value changes when cast to unsigned.
  if (month < 1 || month > 12 || day < 1 || !date.ok()) return false;
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  // A negative value lets mktime work out whether daylight saving time applies on that date.
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1)) return false;
  out = std::chrono::system_clock::from_time_t(seconds);
  return true;
}

bool SeasonalOverrideSet::ShouldBeActive() {
  // The year of the real clock, also while a test time is set.
  const std::time_t realNow = std::time(nullptr);
  std::tm local{};
  localtime_r(&realNow, &local);
  const int year = local.tm_year + 1900;
  TimePoint start, end;
  if (!LocalMidnight(year, StartMonth, StartDay, start) || !LocalMidnight(year, EndMonth, EndDay, end)) {
    // The flag is kept per set and never reset, so repeated queries don't fill the log.
    if (!_hasWarnedOfMissingDay)
      engine::Debug::LogWarning("SeasonalOverrideSet: {:02}-{:02} .. {:02}-{:02} names a day that {} does not have",
                                StartMonth, StartDay, EndMonth, EndDay, year);
    _hasWarnedOfMissingDay = true;
    return false;
  }
  const TimePoint now = GetNow();
  // Both dates are taken in the same year, so a window over new year has its end before its start.
  // For 1 December to 6 January, 20 December passes the first test, 3 January the second, and a
  // day in March neither.
  if (end < start) return now >= start || now <= end;
  // With 1 to 31 December, 30 December at 23:00 is inside and 31 December at 01:00 is outside.
  return start <= now && now <= end;
}

namespace {

// Puts the new model under the old one's parent with its position and rotation; scale is not
// copied. A speaker without a current animator is left alone, as there is no pose to take over.
void replaceSpeakerModel(SpeakerNames speaker, const engine::Template& model) {
  SpeechAudioManager* speech = SpeechAudioManager::Instance();
  SpeakerDefinition* definition = speech != nullptr ? speech->GetSpeakerDefinition(speaker) : nullptr;
  ISpeechAnimator* old = definition != nullptr ? definition->SpeechAnimator.get() : nullptr;
  if (old == nullptr) return;
  engine::Transform* oldTransform = old->transform();
  engine::GameObject* replacement = engine::Instantiate(model, oldTransform->parent());
  replacement->transform()->SetPosition(oldTransform->position());
  replacement->transform()->SetEulerAngles(oldTransform->eulerAngles());
  // The new model's face, which the season's commentator templates carry.
  definition->SpeechAnimator = replacement->GetComponent<ISpeechAnimator>();
  // Destroyed last: the old transform supplied the pose, and the definition already refers to the
  // new model.
  engine::Destroy(old->gameObject());
}

}  // namespace

// There is no early exit, so a later active set replaces the model an earlier one has just placed.
// Dates are read only during this call.
void SeasonalDecorationsManager::Initialize() {
  for (SeasonalOverrideSet& set : SeasonalOverrides) {
    if (!set.ShouldBeActive()) continue;
    if (set.CommentatronOverrideTemplate.valid())
      replaceSpeakerModel(SpeakerNames::Commentatron, set.CommentatronOverrideTemplate);
    if (set.AnalysisBotOverrideTemplate.valid())
      replaceSpeakerModel(SpeakerNames::AnalysisBot, set.AnalysisBotOverrideTemplate);
  }
}

// The pointer leads into SeasonalOverrides, so it must not be kept across changes to that list.
const std::vector<engine::Template>* SeasonalDecorationsManager::GetAudienceTemplateOverrides() {
  for (SeasonalOverrideSet& set : SeasonalOverrides)
    if (set.ShouldBeActive() && !set.AudienceTemplates.empty()) return &set.AudienceTemplates;
  return nullptr;
}
