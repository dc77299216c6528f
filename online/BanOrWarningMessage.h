#pragma once
// A ban from online play, or a warning, as the backend keeps it: the
// read-only user-data key "banOrWarningMessage" and the reason text of an
// account ban hold the same JSON record. NumDays 0 is a permanent ban.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "flow/GameMode.h"

struct BanOrWarningMessage {
  bool IsWarning = false;
  std::string PlayerAction;  // translation key of what the player did ("speedhacking")
  ::GameMode GameMode = ::GameMode::None;
  std::string MessageID;                              // a warning shows once per id and period
  int NumDays = 0;                                    // 0: a permanent ban
  std::chrono::system_clock::time_point BanDateTime;  // when the ban ends

  // The translation of "banWarningTitle" for a warning, else of "Banned from Multiplayer!".
  std::string GetTranslatedTitle() const;
  // The warning, temporary-ban or permanent-ban text with {0} the action,
  // {1} the mode, {2} the days and {3} the end as a long date in the
  // player's language.
  std::string GetTranslatedBanMessage() const;
  // Whether the notice offers the rules: never on console and phone builds;
  // elsewhere for a warning or a temporary ban.
  bool ShouldShowRules() const;

  // Compact JSON; the mode by its number, the date as ISO 8601 UTC.
  std::string ToJson() const;
  // Reads the record; none, with the reason, when the text is not one.
  static std::optional<BanOrWarningMessage> FromJson(std::string_view text, std::string& error);
  // "2027-01-16T08:00:00Z" (fractions and a "Z" optional); false for anything else.
  static bool ParseDateTime(std::string_view text, std::chrono::system_clock::time_point& out);
};
