/*
 * Holds a ban or warning record's conversions: to the text shown to the player, and to and from
 * JSON. FromJson checks the outer shape, reads the members and leaves the date to ParseDateTime,
 * while ToJson writes the date through isoTime in a form ParseDateTime accepts. The message is a
 * translated template whose placeholders replaceAll fills, with longDate supplying the date. Dates
 * are handled in UTC throughout, to the whole second.
 */
#include "online/BanOrWarningMessage.h"

#include <ctime>

#include <nlohmann/json.hpp>

#include "core/GameVersionManager.h"
#include "ui/text/LocalizationManager.h"

namespace {

// The search resumes behind the inserted text, so a replacement that contains the pattern does not
// loop: "a" to "aa" turns "aba" into "aabaa". The pattern must not be empty, since an empty one is
// found at every position without end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The date as the player's language writes a long date: the sheets give the
// order ("longDateFormat") and the names of the weekdays and months.
std::string longDate(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  std::string text = LocalizationManager::GetTranslatedString("longDateFormat");
  // tm_wday counts from Sunday as 0 and is used as it is, while tm_mon also counts from 0 but gets
  // 1 added: a Sunday in March asks for weekday_0 and month_3.
  replaceAll(text, "{weekday}", LocalizationManager::GetTranslatedString("weekday_" + std::to_string(utc.tm_wday)));
  replaceAll(text, "{month}", LocalizationManager::GetTranslatedString("month_" + std::to_string(utc.tm_mon + 1)));
  replaceAll(text, "{day}", std::to_string(utc.tm_mday));
  replaceAll(text, "{year}", std::to_string(utc.tm_year + 1900));
  return text;
}

std::string isoTime(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

std::string BanOrWarningMessage::GetTranslatedTitle() const {
  return LocalizationManager::GetTranslatedString(IsWarning ? "banWarningTitle" : "Banned from Multiplayer!");
}

std::string BanOrWarningMessage::GetTranslatedBanMessage() const {
  // Zero days stands for a permanent ban, so NumDays 7 picks temporaryBanMessage; for a warning
  // the day count does not affect the choice.
  const char* key = IsWarning ? "banWarningMessage" : (NumDays != 0 ? "temporaryBanMessage" : "permanentBanMessage");
  std::string text = LocalizationManager::GetTranslatedString(key);
  replaceAll(text, "{0}", LocalizationManager::GetTranslatedString(PlayerAction));
  replaceAll(text, "{1}", LocalizationManager::GetTranslatedString("gameMode_" + std::string(GameModeName(GameMode))));
  replaceAll(text, "{2}", std::to_string(NumDays));
  replaceAll(text, "{3}", longDate(BanDateTime));
  return text;
}

bool BanOrWarningMessage::ShouldShowRules() const {
  if (GameVersionManager::IsConsoleOrMobileBuild()) return false;
  // A permanent ban, with NumDays 0, does not show the rules.
  return IsWarning || NumDays > 0;
}

std::string BanOrWarningMessage::ToJson() const {
  return nlohmann::json{
      {"IsWarning", IsWarning}, {"PlayerAction", PlayerAction}, {"GameMode", static_cast<int>(GameMode)},
      {"MessageID", MessageID}, {"NumDays", NumDays},           {"BanDateTime", isoTime(BanDateTime)}}
      .dump();
}

// Accepts "2024-05-01T10:00:00.123Z" and drops the fraction; a missing Z is also read as UTC, but
// an offset such as +02:00 is left over and fails. On failure the output is untouched.
bool BanOrWarningMessage::ParseDateTime(std::string_view text, std::chrono::system_clock::time_point& out) {
  // strptime needs a terminated string, which a string_view does not promise.
  const std::string copy(text);
  std::tm utc{};
  const char* rest = strptime(copy.c_str(), "%Y-%m-%dT%H:%M:%S", &utc);
  if (rest == nullptr) return false;
  if (*rest == '.')
    while (*++rest >= '0' && *rest <= '9') {
    }
  if (*rest == 'Z') ++rest;
  if (*rest != '\0') return false;
  out = std::chrono::system_clock::from_time_t(timegm(&utc));
  return true;
}

std::optional<BanOrWarningMessage> BanOrWarningMessage::FromJson(std::string_view text, std::string& error) {
  // With exceptions switched off, bad JSON comes back as a discarded value, which the next test
  // catches.
  const nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  if (value.is_discarded() || !value.is_object()) {
    error = "the ban record is not a JSON object";
    return std::nullopt;
  }
  BanOrWarningMessage record;
  // value() takes the default for an absent member but throws when one is present with an
  // incompatible type, such as text in NumDays.
  try {
    record.IsWarning = value.value("IsWarning", false);
    record.PlayerAction = value.value("PlayerAction", std::string());
    record.MessageID = value.value("MessageID", std::string());
    record.NumDays = value.value("NumDays", 0);
    const auto mode = value.find("GameMode");
    // The mode may be a number, as ToJson writes it, or a name. An unknown name or another type
    // leaves the record's default.
    if (mode != value.end() && mode->is_number_integer()) {
      record.GameMode = static_cast<::GameMode>(mode->get<int>());
    } else if (mode != value.end() && mode->is_string()) {
      // The name search ends at Adventure, so a mode numbered after it would not be found by name.
      for (int i = 0; i <= static_cast<int>(::GameMode::Adventure); ++i)
        if (GameModeName(static_cast<::GameMode>(i)) == mode->get<std::string>())
          record.GameMode = static_cast<::GameMode>(i);
    }
    const auto date = value.find("BanDateTime");
    // An absent or non-string date keeps the default, whereas a string that does not parse rejects
    // the whole record.
    if (date != value.end() && date->is_string() && !ParseDateTime(date->get<std::string>(), record.BanDateTime)) {
      error = "the ban record's date does not parse";
      return std::nullopt;
    }
  } catch (const std::exception& e) {
    error = std::string("the ban record has a member of the wrong type: ") + e.what();
    return std::nullopt;
  }
  return record;
}
