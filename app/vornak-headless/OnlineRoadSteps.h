#pragma once
// What the online roads share, as a player meets the online modes: the
// Multiplayer entry of the title screen and a mode's card clicked once the
// backend login is through, a private match made or joined by its invite
// code on the mode's menu, the wait for the match server's connection, the
// upgrade choice closed, a networked robot steered, the
// kills the server announces printed as they come, and the way out of a
// result screen by its main-menu button back to the title. Each road of
// "--online-road=<name>" registers itself here from its own file.

#include <functional>
#include <string>
#include <vector>

#include "RoadHands.h"
#include "RoadSteering.h"
#include "app/common/ProgramOptions.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "modes/BattleRoyaleManager.h"

class Character;
class DuelInviteMenu;
class TitleScreenUI;

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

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

// On a mode's match menu (`menu`, opened by its card; `what` names it when it did not open): "Private match",
// then "Create match" for a player given no invite code, or "Join with code", the code typed into the code field
// and Go. Tells "private match", then "create match" or "join with code", "invite code typed" and "go"; `asked`
// says whether the match was asked for.
engine::Routine AskForPrivateMatch(RoadHands& hands, DuelInviteMenu* menu, std::string what, bool& asked);

// From the title screen into a private match: the card named `card`, then the title screen's `menu` (told as
// `what`) asked for the private match as AskForPrivateMatch does, then the connection to the match server.
// `connected` says whether it got there.
engine::Routine EnterPrivateMatch(RoadHands& hands, std::string card, engine::Ref<DuelInviteMenu> TitleScreenUI::*menu,
                                  std::string what, bool& connected);

// The host passes his private match's invite code on: a line "invite code: <code>" (no road line: the code
// differs from match to match) for whoever runs the other players, and the road's "invite code shown".
void PassOnInviteCode(const std::string& code);

// A button of a screen that comes up in its own time, as `button` finds it (null while there is none).
using RoadButton = std::function<const engine::GameObject*()>;
// Waits (at most `seconds`) until the button is active in the hierarchy; `shown` says whether it came, and when it
// did not the road tells `missing`.
engine::Routine WaitForButton(RoadButton button, float seconds, std::string missing, bool& shown);
// Waits for the button as WaitForButton does, then tells `told` and clicks it; `clicked` says whether it was.
engine::Routine ClickWhenShown(RoadHands& hands, RoadButton button, float seconds, std::string told,
                               std::string missing, bool& clicked);

// Whether the local player's name comes before every other player's of the match (false while his record is
// missing): the roads give the first player his part by it.
bool LocalPlayerComesFirst();

// A last-bot-standing match's progress by its name, as the runs print it.
const char* BattleRoyaleProgressName(BattleRoyaleMatchProgress progress);

// Another player's living robot of the match (the first the tracker holds), or null.
Character* OtherPlayerNow();

// Whether the upgrade choice shows with its exit button, and a click on that button.
bool UpgradeChoiceShown();
engine::Routine CloseUpgradeChoice(RoadHands& hands);

// One frame of a networked robot's steering towards `target`: turning while walking sends it round its target
// instead of towards it, so the player turns on the spot until the aim holds within `walkAim` degrees, then walks
// straight; arrived, he turns on the spot to the fine aim. `aimError` gets the aim's error; true once within
// `within`.
bool SteerOnTheSpot(RoadHands& hands, RoadSteering& steering, const engine::Vector3& target, float within, bool walk,
                    float yawOffset, float walkAim, float& aimError);

// Clicks a result screen's main-menu button, waits until this game is no client any more and back at the title;
// tells "main menu clicked" and then "left the match" or "still in the match".
engine::Routine LeaveByMainMenu(RoadHands& hands, const engine::RectTransform* button, bool& left);

}  // namespace vornak::headless
