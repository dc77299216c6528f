#pragma once
// A ban from online play, or a warning, as the backend's player data holds
// it for the local player: what the player did, in which mode, for how many
// days (below 0: no expiry) and since when.

#include <string>

struct BanOrWarningMessage {
  bool IsWarning = false;
  std::string PlayerAction;
  std::string GameMode;
  std::string MessageID;
  int NumDays = -1;
  std::string BanDateTime;

  // The translation of "banWarningTitle" for a warning, else of "Banned from Multiplayer!".
  std::string GetTranslatedTitle() const;
  // The translated warning, temporary-ban or permanent-ban text with the
  // action, the mode, the days and the ban date filled in for "{action}",
  // "{mode}", "{days}" and "{date}".
  std::string GetTranslatedBanMessage() const;
  // Whether the notice offers the rules: never on console and phone flavours;
  // elsewhere for a warning or a ban with an expiry.
  bool ShouldShowRules() const;
};
