#pragma once
// What the online roads share, as a player meets the online modes: the
// Multiplayer entry of the title screen and a mode's card clicked once the
// backend login is through, the wait for the match server's connection, the
// kills the server announces printed as they come, and the way out of a
// result screen by its main-menu button back to the title. Each road of
// "--online-road=<name>" registers itself here from its own file.

#include <string>
#include <vector>

#include "RoadHands.h"
#include "app/common/ProgramOptions.h"
#include "engine/core/Routine.h"

namespace engine {
class RectTransform;
}

namespace vornak::headless {

// One online road, chosen by its name: `start` makes its director once the game has started, `succeeded` judges
// it at the end.
struct OnlineRoad {
  const char* name;
  void (*start)();
  bool (*succeeded)();
};
struct OnlineRoadRegistration {
  explicit OnlineRoadRegistration(const OnlineRoad& road);
};

// The online roads' own options (the invite code a friend passed on), for the runner's usage text, and their
// reading.
std::vector<app::ProgramOptions::Option> OnlineRoadOptions();
void ReadOnlineRoadOptions(const app::ProgramOptions& options);
// "--invite-code": the code of a private match to join; empty for a player who makes his own match.
const std::string& OnlineRoadInviteCode();

// Prints "road: kill <killer> <victim>" for every kill the server announces, from the first call on that finds
// the game's event manager; true once listening. Called every frame until it is.
bool ListenForRoadKills();
// The kill announcements and a robot's own death come by different ways, in either order: a road that tells the
// kills at its next step of the match holds them (they are cleared), and tells those held so far.
void HoldRoadKills(bool hold);
void TellHeldRoadKills();

// At the title screen: waits for the backend login (30 s), clicks Multiplayer, then the card named `card` among
// the multiplayer modes. Tells "title screen" and "<card, in small letters> card"; `clicked` says whether the
// card was reached.
engine::Routine OpenMultiplayerCard(RoadHands& hands, std::string card, bool& clicked);

// Waits (90 s) until matchmaking has connected this player to the match server or failed; tells "connected" or
// "not connected: <reason>".
engine::Routine WaitForMatchConnection(bool& connected);

// Clicks a result screen's main-menu button, waits until this game is no client any more and back at the title;
// tells "main menu clicked" and then "left the match" or "still in the match".
engine::Routine LeaveByMainMenu(RoadHands& hands, const engine::RectTransform* button, bool& left);

}  // namespace vornak::headless
