/*
 * Plays chapters 3 and 4 as coroutines that steer the robot through a RoadFighter and read the
 * game's state by polling it. The two public functions string the steps together, one per screen
 * or level, and co_await each to its end before the next begins. The polling loops here end at a
 * deadline or a frame count, and a step that times out or finds its object absent returns
 * normally. A failure therefore shows only in the SayRoad lines or in what later steps find, not
 * in a return value. Scene objects are looked up when a step needs them; what passes between steps
 * is the fighter and its hands.
 */
#include "StoryChapterRoads.h"

#include <string>
#include <string_view>

#include "LiftRide.h"
#include "RoadFighter.h"
#include "ai/behaviours/EnableAITrigger.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeUI.h"
#include "combat/upgrades/UpgradeUIIcon.h"
#include "core/persistence/records/UpgradeType.h"
#include "engine/Prelude.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/MetagameLevelTrigger.h"
#include "flow/progression/MetagameProgressManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/chapters/Chapter4BluescreenMessageUI.h"
#include "story/chapters/ExplodingElevator.h"
#include "story/chapters/Story3_EndCutscene.h"
#include "story/chapters/StoryTowerObjects.h"
#include "story/cutscenes/CutSceneManager.h"
#include "ui/root/GameUIRoot.h"

namespace vornak::headless {
namespace {

// Null while there is no UI root or it holds no upgrade screen, so callers ask again each frame
// instead of once.
UpgradeUI* upgradeScreen() {
  const GameUIRoot* root = GameUIRoot::Instance();
  return root != nullptr ? root->UpgradeUI.get() : nullptr;
}

std::string confirmLabel(const UpgradeUI& screen) {
  return screen.StoryConfirmButtonLabel ? screen.StoryConfirmButtonLabel->text() : std::string();
}

template <typename T>
T* firstOfKind() {
  // The true takes in inactive objects too, so a result may not be active yet: theMainFrame waits
  // for that itself.
  const std::vector<T*> found = FindObjectsOfType<T>(true);
  return found.empty() ? nullptr : found.front();
}

// The walk-in zone of the current level with the id `zone`.
const EnableAITrigger* zoneNamed(std::string_view zone) {
  // The first match wins if several triggers share an id. With no match the callers skip their
  // walk and carry on.
  for (const EnableAITrigger* trigger : FindObjectsOfType<EnableAITrigger>())
    if (trigger->ZoneID == zone) return trigger;
  return nullptr;
}

// Without a manager this is false, so a caller's polling goes on until its deadline.
bool progressReached(MetagameProgress progress) {
  const MetagameProgressManager* manager = MetagameProgressManager::Instance();
  return manager != nullptr && manager->CurrentProgressHasReached(progress);
}

// Returns on success and on timeout alike. For 20 seconds the longest stay is about 20.5, as the
// closing half second follows either way.
Routine waitForLevel(const char* id, float seconds) {
  const float until = Time::time() + seconds;
  while (Time::time() < until) {
    const LevelManager* levels = LevelManager::Instance();
    // The id alone is not enough: the level it names may still be spawning, and lookups made then
    // could miss its objects.
    if (levels != nullptr && levels->GetLastSpawnedLevelID() == id && !levels->IsSpawningCurrentLevel()) break;
    co_await Wait::NextFrame();
  }
  co_await Wait::Seconds(0.5f);
}

// One human's turn on the upgrade screen: the first upgrade the skill points buy is clicked, then the
// confirm button, whose label names what comes next.
Routine chooseUpgrades(RoadHands& hands, const char* human) {
  UpgradeUI* screen = upgradeScreen();
  const float until = Time::time() + 60.0f;
  while ((screen == nullptr || !screen->IsVisible()) && Time::time() < until) {
    co_await Wait::NextFrame();
    screen = upgradeScreen();
  }
  if (screen == nullptr || !screen->IsVisible()) {
    SayRoad(std::string("no upgrade screen for the ") + human);
    co_return;
  }
  // If the screen is still up from the first human's turn, the loop above passes at once and this
  // pause is all that separates the two turns.
  co_await Wait::Seconds(1.0f);  // the screen's opening
  SayRoad(std::string("upgrades for the ") + human + ": " + confirmLabel(*screen));
  for (const Ref<UpgradeUIIcon>& icon : screen->GetIcons())
    if (icon && icon->gameObject()->activeInHierarchy() && icon->GetCanUpgradeRightNow(std::string())) {
      SayRoad("upgrade clicked " + std::string(UpgradeTypeName(icon->GetDescription()->UpgradeType)));
      co_await ClickOnRect(hands, static_cast<const engine::RectTransform*>(icon->transform()));
      co_await Wait::Seconds(0.5f);
      // One upgrade per human. Leaving here also means the icon list is not walked further after
      // the click's waits.
      break;
    }
  if (!screen->StoryConfirmButtonLabel) co_return;
  // The label is only the button's text, so the click goes to the rect of its parent.
  co_await ClickOnRect(
      hands, static_cast<const engine::RectTransform*>(screen->StoryConfirmButtonLabel->transform()->parent()));
}

// The mind into the ally that waits at the transfer tutorial, waving, with T.
Routine transferIntoTheAlly(RoadFighter& fighter) {
  const Story3_ConsiousnessTransferTutorial* tutorial = firstOfKind<Story3_ConsiousnessTransferTutorial>();
  const float until = Time::time() + 30.0f;
  // Ends at once if no tutorial exists, so the level must have spawned before this runs. The 30
  // seconds are spent only on one that shows no hint yet.
  while (tutorial != nullptr && !tutorial->IsShowingHint() && Time::time() < until) {
    co_await Wait::NextFrame();
    tutorial = firstOfKind<Story3_ConsiousnessTransferTutorial>();
  }
  if (tutorial == nullptr || !tutorial->IsShowingHint()) {
    SayRoad("the transfer tutorial shows no hint");
    co_return;
  }
  SayRoad("the ally waves at the transfer tutorial");
  // The transfer is recognised by the main player changing from this one. A moment with no player
  // at all counts as still under way.
  const Character* before = MainPlayerNow();
  co_await TapKey(fighter.Hands(), KeyCode::T);
  const float moved = Time::time() + 10.0f;
  while ((MainPlayerNow() == before || MainPlayerNow() == nullptr) && Time::time() < moved) co_await Wait::NextFrame();
  if (MainPlayerNow() == before) {
    SayRoad("T moved no mind");
    co_return;
  }
  SayRoad("the mind moves into the ally");
  co_await Wait::Seconds(1.0f);
}

// The place's position is handed over once, at the start, so a target that moves is not followed.
// Arrival is not reported to the caller.
Routine walkInto(RoadFighter& fighter, const engine::Transform* place, float within, float seconds) {
  if (place == nullptr) co_return;
  co_await fighter.WalkTo(place->position(), within, seconds);
}

Routine theFleetBeacon(RoadFighter& fighter) {
  if (const MetagameLevelTrigger* beacon = firstOfKind<MetagameLevelTrigger>()) {
    co_await walkInto(fighter, beacon->transform(), 1.0f, 20.0f);
    const float until = Time::time() + 5.0f;
    // The end of the walk does not prove that the beacon fired, so the progress itself is awaited.
    while (!progressReached(MetagameProgress::P6_EnteredFleetBeacon) && Time::time() < until)
      co_await Wait::NextFrame();
  }
  co_await transferIntoTheAlly(fighter);
  if (const StorySpeechTrigger* box = firstOfKind<StorySpeechTrigger>()) {
    const engine::Transform* at = box->transform();
    co_await walkInto(fighter, at, 1.0f, 20.0f);
  }
  if (ExplodingElevator* elevator = firstOfKind<ExplodingElevator>()) {
    const float open = Time::time() + 10.0f;
    while (!elevator->AreDoorsOpen() && Time::time() < open) co_await Wait::NextFrame();
    // Closer than the 1.0 used for the zones, to bring the robot well into the elevator.
    co_await walkInto(fighter, elevator->transform(), 0.5f, 20.0f);
    const float until = Time::time() + 30.0f;
    while (!elevator->IsExplosionFinished() && Time::time() < until) co_await Wait::NextFrame();
    // Asked apart from the wait above, which may also have ended by its deadline.
    SayRoad(elevator->HasExploded() ? "the elevator is blown apart" : "the elevator stands");
    co_await Wait::Seconds(2.0f);
    // Knocked down by the blast, the robot gets up as a player makes it: W.
    const auto down = [] {
      // No player, or a character of another kind, counts as not down and ends the loop below.
      const auto* robot = dynamic_cast<const FirstPersonMover*>(MainPlayerNow());
      return robot != nullptr && robot->IsOnFloorFromKick();
    };
    // The state is checked before each tap, so a standing robot gets no key. If the second tap
    // raises it, the loop ends after two taps and about two seconds, with one line said.
    for (int tries = 0; tries < 5 && down(); ++tries) {
      co_await TapKey(fighter.Hands(), KeyCode::W);
      co_await Wait::Seconds(1.0f);
      if (!down()) SayRoad("W: the robot gets up");
    }
  }
  // This walk has to precede the fight, since reaching the cubes is what wakes the guards.
  if (const EnableAITrigger* cubes = zoneNamed("WarCubes")) {
    co_await walkInto(fighter, cubes->transform(), 1.0f, 20.0f);
    SayRoad("up to the war cubes");
  }
  co_await fighter.Fight();
  if (const EnableAITrigger* exit = zoneNamed("ToMainFrame"))
    co_await walkInto(fighter, exit->transform(), 1.0f, 30.0f);
}

Routine theMainFrame(RoadFighter& fighter) {
  co_await Wait::Seconds(1.5f);  // the guards wake once the level is there
  co_await fighter.Fight();
  // Looked up only after the fight; it may exist but still be inactive, hence the wait before
  // walking to it.
  Story3_EndCutscene* end = firstOfKind<Story3_EndCutscene>();
  if (end == nullptr) co_return;
  const float active = Time::time() + 10.0f;
  while (!end->gameObject()->activeInHierarchy() && Time::time() < active) co_await Wait::NextFrame();
  co_await walkInto(fighter, end->transform(), 0.5f, 30.0f);
}

// The hacked screen that stops the first transfer of chapter 4, continued with its button.
Routine continueTheHackedScreen(RoadHands& hands) {
  const GameUIRoot* ui = GameUIRoot::Instance();
  Chapter4BluescreenMessageUI* message = ui != nullptr ? ui->Chapter4BluescreenMessageUI.get() : nullptr;
  if (message == nullptr) co_return;
  // The world stands still under the screen: its wait counts real frames.
  for (int frame = 0; frame < 600 && !message->gameObject()->activeInHierarchy(); ++frame) co_await Wait::NextFrame();
  if (!message->gameObject()->activeInHierarchy()) {
    SayRoad("no hacked screen stops the transfer");
    co_return;
  }
  SayRoad("the hacked screen stops the transfer");
  for (int frame = 0; frame < 60; ++frame) co_await Wait::NextFrame();
  // The path is relative to the message's own transform. If the hierarchy differs, the routine
  // returns without a click and the screen stays up.
  const engine::Transform* button = message->transform()->Find("Frame/ContinueButton");
  if (button == nullptr) co_return;
  SayRoad("continue clicked");
  // The click as ClickOnRect makes it, its pauses counted in frames.
  engine::Vector3 corners[4];
  // Corners 0 and 2 lie diagonally opposite, so their average is the button's centre: (100, 40)
  // and (300, 100) give (200, 70).
  static_cast<const engine::RectTransform*>(button)->GetWorldCorners(corners);
  hands.PointAt((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
  for (int frame = 0; frame < 6; ++frame) co_await Wait::NextFrame();
  // Press and release fall six frames apart, so the UI gets to process each in a frame of its own.
  hands.Click(true);
  for (int frame = 0; frame < 6; ++frame) co_await Wait::NextFrame();
  hands.Click(false);
  for (int frame = 0; frame < 12; ++frame) co_await Wait::NextFrame();
}

}  // namespace

Routine PlayBattleCruiserRoad(RoadFighter& fighter) {
  const float built = Time::time() + 30.0f;
  while (MainPlayerNow() == nullptr && Time::time() < built) co_await Wait::NextFrame();
  co_await Wait::Seconds(2.0f);  // the flashback starts once the level is there
  // This waits only while a cutscene is running. Reached before the flashback began, it would fall
  // through at once, which is why the pause above comes first.
  const float remembered = Time::time() + 60.0f;
  while (CutSceneManager::IsInCutscene() && Time::time() < remembered) co_await Wait::NextFrame();
  co_await Wait::Seconds(1.0f);
  SayRoad("on the deck of the battle cruiser");
  // Taken before the walk, because entering the zone starts the transfer that replaces this
  // player.
  const Character* before = MainPlayerNow();
  if (const EnableAITrigger* zone = zoneNamed("FirstTransfer"))
    co_await walkInto(fighter, zone->transform(), 1.0f, 20.0f);
  fighter.Hands().LetGo();
  co_await continueTheHackedScreen(fighter.Hands());
  const float moved = Time::time() + 15.0f;
  while ((MainPlayerNow() == before || MainPlayerNow() == nullptr) && Time::time() < moved) co_await Wait::NextFrame();
  if (MainPlayerNow() != nullptr && MainPlayerNow() != before)
    SayRoad("the mind moves into " + MainPlayerNow()->CharacterName);
  // Comes after the transfer's wait and before the fight, as the main player is by now another
  // character than the one that walked here.
  fighter.NewBody();
  co_await Wait::Seconds(1.0f);
  co_await fighter.Fight();
  if (const EnableAITrigger* zone = zoneNamed("Finale")) co_await walkInto(fighter, zone->transform(), 1.0f, 30.0f);
}

Routine PlayTowerAssaultRoad(RoadFighter& fighter) {
  // Both turns come before the wait for a player, since the first human is built only after the
  // second confirm.
  co_await chooseUpgrades(fighter.Hands(), "first human");
  co_await chooseUpgrades(fighter.Hands(), "second human");
  const float built = Time::time() + 30.0f;
  while (MainPlayerNow() == nullptr && Time::time() < built) co_await Wait::NextFrame();
  co_await Wait::Seconds(0.5f);
  co_await WaitForConstruction();
  co_await Wait::Seconds(1.0f);
  SayRoad("the first human walks out of the hideout");
  if (const EnableAITrigger* door = zoneNamed("ToFleetBeacon"))
    co_await walkInto(fighter, door->transform(), 1.0f, 40.0f);
  // theFleetBeacon looks up most of its objects just once and skips those it does not find, so it
  // must not start before the level is there.
  co_await waitForLevel("Story-Tower", 20.0f);
  co_await theFleetBeacon(fighter);
  co_await waitForLevel("Story-TowerTop", 20.0f);
  co_await theMainFrame(fighter);
}

}  // namespace vornak::headless
