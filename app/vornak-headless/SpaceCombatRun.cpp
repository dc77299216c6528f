// The space combat in the real game: an endless game is started from the
// title screen, and high above the arena a space-combat starter makes the
// player's battle cruiser, zero gravity with it. The camera flies to the
// bridge and back, the player boards, and the three lessons play: the laser
// fires, the laser is refused during the missile lesson and a missile flies,
// the evasive keys are pressed. Then two imperial cruisers and a human ally
// come from level spawners and fight; the director flies the player's ship at
// the enemies by its keys and look input and fires. Every beat is printed as
// "space: <event>"; in the end the stopper brings the player's robot back.
#include <string>
#include <vector>

#include "HeadlessScenario.h"
#include "LiftRide.h"
#include "SpaceSigns.h"
#include "ai/enemies/AILevelObjectTemplates.h"
#include "ai/enemies/LevelEnemySpawner.h"
#include "app/common/GameRun.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/PhysicsManager.h"
#include "core/WorldQueries.h"
#include "engine/Prelude.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "online/SingleplayerServerStarter.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/space/BattleCruiserAIController.h"
#include "story/space/BattleCruiserCharacterModel.h"
#include "story/space/BattleCruiserController.h"
#include "story/space/BattleCruiserShields.h"
#include "story/space/BattleCruiserTemplates.h"
#include "story/space/Chapter5SpaceTutorialController.h"
#include "story/space/SpaceCombatManager.h"
#include "story/space/SpaceCombatStarter.h"
#include "story/space/SpaceRepairRobot.h"

namespace vornak::headless {
namespace {

// The starter sits at this point, and the spawners and the stopper are placed by offsets from it,
// so moving it moves the whole battle.
const Vector3 kBattleCentre(0.0f, 600.0f, 0.0f);

// One cruiser's shield as the watch last told it. wasDown turns true when the shattering is told
// and false once the recharge is told, so each change is printed once however many frames it
// lasts.
struct ShieldWatch {
  Ref<BattleCruiserShields> shield;
  std::string ship;
  bool wasDown = false;
};

// The state shared by the event listeners, the frame watch, the director's routine and the final
// check. The scenario's start replaces it whole.
struct SpaceResult {
  std::vector<std::string> said;
  std::vector<ShieldWatch> shields;
  std::vector<Ref<LevelEnemySpawner>> spawners;
  Ref<BattleCruiserController> ship;
  int destroyed = 0;
  bool aiLaser = false, aiMissile = false, aiGatling = false, locked = false, repairing = false, done = false;
} g_space;

// Keeps the event besides logging it. The final check looks events up by their opening words, so
// rewording a line here means changing the matching prefix there.
void say(const std::string& event) {
  g_space.said.push_back(event);
  Debug::Log("space: {}", event);
}

// rfind with position 0 matches only at the start of a line: "boarded" finds "boarded the battle
// cruiser", but "cruiser" would not.
bool said(const std::string& prefix) {
  for (const std::string& line : g_space.said)
    if (line.rfind(prefix, 0) == 0) return true;
  return false;
}

// The event comes for every killed character, so the cast sorts out the cruisers. No team is
// tested: any cruiser killed raises the count.
void onCharacterKilled(Character* killed) {
  if (dynamic_cast<BattleCruiserController*>(killed) == nullptr) return;
  ++g_space.destroyed;
  say("destroyed " + killed->CharacterName);
}

// The flag is a field of g_space passed by reference. It keeps a weapon that fires many times to
// one printed line, and the final check reads it too.
void onAIFired(const char* what, bool& flag) {
  if (flag) return;
  flag = true;
  say(std::string("AI fired its ") + what);
}

// The watch of every frame: shields, the lock warning and the repair robots.
class SpaceWatch : public Behaviour {
 protected:
  void Update() override {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    if (tracker == nullptr) return;
    // The living characters are gone through every frame, so cruisers spawned later in the battle
    // are picked up without being announced.
    for (const Ref<Character>& ref : tracker->GetAllLivingCharacters()) {
      auto* cruiser = dynamic_cast<BattleCruiserController*>(ref.get());
      if (cruiser == nullptr || cruiser->GetCharacterModel() == nullptr) continue;
      BattleCruiserShields* shield = cruiser->GetCharacterModel()->Shield.get();
      bool known = false;
      // A living ship turns up here every frame. Without this search by pointer its shield would
      // be added again each time, and every change told many times over.
      for (const ShieldWatch& watch : g_space.shields) known = known || watch.shield.get() == shield;
      if (!known && shield != nullptr) g_space.shields.push_back({shield, cruiser->CharacterName, false});
      // One flag serves all the ships, so only the first repair robot of the battle is told.
      if (!g_space.repairing && cruiser->GetRepairRobot() != nullptr) {
        g_space.repairing = true;
        say("the " + cruiser->CharacterName + " sends its repair robot");
      }
    }
    for (ShieldWatch& watch : g_space.shields) {
      const BattleCruiserShields* shield = watch.shield.get();
      // Entries are never taken out of the list. Those whose shield is gone or whose owner has
      // died are passed over, so a ship's end is not told as a shattered shield.
      if (shield == nullptr || shield->OwnerHasDied()) continue;
      const bool down = !shield->HasShieldPower();
      if (down && !watch.wasDown) say("shield shattered on the " + watch.ship);
      // Recharging is told only from a power of 1 upward. A shield that is up again at 0.4 prints
      // nothing and keeps wasDown, so flickering around empty does not give a run of lines.
      if (!down && watch.wasDown && shield->GetShieldPower() >= 1.0f) {
        say("shield recharged on the " + watch.ship);
        watch.wasDown = false;
      }
      // This must come after both tests: set any earlier, wasDown would already be true on the
      // first frame without power and the shattering would never be told.
      if (down) watch.wasDown = true;
    }
    const SpaceCombatManager* manager = SpaceCombatManager::Instance();
    // The lock is read off the indicator pool: an active indicator means a missile has locked on.
    // Only the first one is told.
    if (!g_space.locked && manager != nullptr &&
        manager->BattleCruiserMissileLockIndicatorPool.GetNumActiveObjects() > 0) {
      g_space.locked = true;
      say("a missile locked on the player");
    }
  }
};

// Turns the player's ship toward a point by look input, as a mouse would.
void steerToward(BattleCruiserController& ship, const Vector3& point) {
  // In the ship's own space the angles below are the turn still missing, with zero meaning the
  // point lies straight ahead.
  const Vector3 local = ship.transform()->InverseTransformPoint(point);
  // Brings angles above 180 to the short way round: 350 becomes -10, so the ship turns ten degrees
  // back and not almost a full circle.
  const auto wrap = [](float a) { return a > 180.0f ? a - 360.0f : a; };
  const float x = wrap(WorldQueries::GetRotationXFromDirection(local));
  const float y = wrap(WorldQueries::GetRotationYFromDirection(local));
  // The ship's factor is divided out so that the clamp below is in degrees. A factor of zero or
  // less counts as 1, which avoids dividing by zero.
  const float rate = ship.RotationPerCursorMovement > 0.0f ? ship.RotationPerCursorMovement : 1.0f;
  // At most three degrees are asked for in one call, and smaller errors pass unchanged, so the
  // turn fades out on target. With a rate of 0.5, an error of 40 gives a movement of 6 and an
  // error of 1 gives 2.
  ship.SetHorizontalCursorMovement(std::clamp(y, -3.0f, 3.0f) / rate);
  ship.SetVerticalCursorMovement(std::clamp(-x, -3.0f, 3.0f) / rate);
}

// Plays the whole scenario as one routine. When a needed object is missing it logs an error and
// returns early, which leaves g_space.done false and so fails the final check.
class SpaceDirector : public Behaviour {
 protected:
  void Start() override { StartRoutine(Run()); }

 private:
  Routine Run() {
    co_await StartEndlessFromTitle();
    co_await Wait::Seconds(1.0f);
    GlobalEventManager* events = GlobalEventManager::Instance();
    // The listeners are added before the starter is made, so nothing the battle's ships do goes
    // unheard. They write only to g_space and do not refer to the director.
    if (events != nullptr) {
      events->AddEventListener<Character*>(GlobalEvents::CharacterKilled,
                                           engine::Delegate<void(Character*)>(&onCharacterKilled));
      events->AddEventListener(GlobalEvents::SpaceCombatTutorialFinished,
                               GlobalEventManager::Callback([] { say("the tutorial is finished"); }));
      events->AddEventListener<BattleCruiserAIController*>(
          GlobalEvents::AIFiredLaser, engine::Delegate<void(BattleCruiserAIController*)>(
                                          [](BattleCruiserAIController*) { onAIFired("laser", g_space.aiLaser); }));
      events->AddEventListener<BattleCruiserAIController*>(
          GlobalEvents::AIFiredMissile,
          engine::Delegate<void(BattleCruiserAIController*)>(
              [](BattleCruiserAIController*) { onAIFired("missile", g_space.aiMissile); }));
      events->AddEventListener<BattleCruiserAIController*>(
          GlobalEvents::AIFiredGatlingGun,
          engine::Delegate<void(BattleCruiserAIController*)>(
              [](BattleCruiserAIController*) { onAIFired("gatling gun", g_space.aiGatling); }));
    }
    GameObject::Create("SpaceWatch")->AddComponent<SpaceWatch>();
    SpaceCombatManager* manager = SpaceCombatManager::Instance();
    if (manager == nullptr) {
      Debug::LogError("space: the gameplay scene has no space combat manager");
      co_return;
    }

    GameObject* starterObject = GameObject::Create("SpaceCombatStarter", LevelSpecificWorldRoot::GetTransform());
    starterObject->transform()->SetPosition(kBattleCentre);
    auto* starter = starterObject->AddComponent<SpaceCombatStarter>();
    starter->ActivateFromTrigger("");
    const PhysicsManager* physics = PhysicsManager::Instance();
    // Read in the same frame as the activation, so the starter has to have set the override by the
    // time its call returns.
    if (physics != nullptr && physics->HasGravityOverride()) say("gravity off");
    g_space.ship = manager->GetLastPlayerShipSpawned();
    co_await Wait::Seconds(0.5f);
    starter->AnimateCameraToBridge();
    co_await Wait::Seconds(1.5f);
    starter->AnimateCameraToPlayer();
    co_await Wait::Seconds(1.0f);
    starter->ActivatePlayerShip();
    BattleCruiserController* ship = g_space.ship.get();
    const CharacterTracker* tracker = CharacterTracker::Instance();
    // Boarding counts only if the tracker now names the spawned ship as the player. The ship's
    // mere existence is not enough, since the keys below must reach the character being played.
    if (ship == nullptr || tracker == nullptr || tracker->GetPlayer() != ship) {
      Debug::LogError("space: the player did not board the cruiser");
      co_return;
    }
    say("boarded the battle cruiser");

    GameObject* tutorialObject = GameObject::Create("Chapter5Tutorial");
    auto* tutorial = tutorialObject->AddComponent<Chapter5SpaceTutorialController>();
    tutorial->TutorialUITemplate = &BattleCruiserTemplates::TutorialPanel();
    co_await Wait::Seconds(0.2f);
    tutorial->ShowTutorialUI1_Lasers();
    say("lesson: lasers");
    ship->SetAttackShipLaserKeyDown(true);
    co_await Wait::Seconds(0.1f);
    if (AnyLaserFiring(ship)) say("the laser fired");
    // Gives the first shot time to end. A beam still firing at the next laser test would hide the
    // refusal.
    co_await Wait::Seconds(1.5f);
    tutorial->ShowTutorialUI2_Missiles();
    say("lesson: missiles");
    ship->SetAttackShipLaserKeyDown(true);
    co_await Wait::Seconds(0.1f);
    // Both halves are needed: a laser that is silent for some other reason, while the manager does
    // not disable it, is not told as refused.
    if (!AnyLaserFiring(ship) && manager->IsLaserDisabledForTutorial())
      say("the laser is refused in the missile lesson");
    ship->SetAttackShipRocketKeyDown(true);
    co_await Wait::Seconds(0.1f);
    if (LaunchedMissiles() > 0) say("a missile flies");
    co_await Wait::Seconds(1.0f);
    // The last lesson ends by an event: the listener added above says the line that the loop below
    // looks for, for at most 400 frames. If it does not come the fight still goes on, and the
    // final check fails for the missing line.
    tutorial->ShowTutorialUI3_EvasiveManeuvers();
    say("lesson: evasive manoeuvres");
    // The director presses the evasion keys by the input script (Q, E, Left Shift).
    for (int i = 0; i < 400 && said("the tutorial is finished") == false; ++i) co_await Wait::NextFrame();

    for (const char* kind : {"BattleCruiser", "BattleCruiserMissiles", "HumanBattleCruiser"}) {
      const engine::Template* made = engine::Template::Find(AILevelObjectTemplates::SpawnerPath(kind));
      if (made == nullptr) continue;
      // The place follows from the spawners kept so far: none gives -60, one gives 0, two give 60.
      // A kind that was skipped therefore leaves no gap in the row.
      const float side = static_cast<float>(g_space.spawners.size()) * 60.0f - 60.0f;
      GameObject* object = engine::Instantiate(
          *made, LevelSpecificWorldRoot::GetTransform(),
          kBattleCentre + Vector3(side, 0.0f, std::string(kind) == "HumanBattleCruiser" ? -40.0f : 220.0f),
          Quaternion::identity());
      if (auto* spawner = object != nullptr ? object->GetComponent<LevelEnemySpawner>() : nullptr) {
        spawner->SharedAcrossDifficulties = true;
        g_space.spawners.emplace_back(spawner);
      }
    }
    // The spawners get a second to make their ships. One that has no character by then is passed
    // over without a line.
    co_await Wait::Seconds(1.0f);
    for (const Ref<LevelEnemySpawner>& spawner : g_space.spawners)
      if (const Character* spawned = spawner ? spawner->GetCharacter() : nullptr)
        say("spawned the " + spawned->CharacterName);

    // The fight: the director flies at the nearest enemy and fires.
    float until = engine::Time::time() + 40.0f;
    while (engine::Time::time() < until && ship->IsAlive()) {
      // The target is chosen anew each frame, so when one ship is destroyed the next nearest
      // follows at once.
      const Character* enemy = nullptr;
      float nearest = 0.0f;
      for (const Ref<Character>& ref : tracker->GetAllLivingCharacters()) {
        const auto* other = dynamic_cast<const BattleCruiserController*>(ref.get());
        // Passes over everything that is not a cruiser, and the living cruisers of the player's
        // own team.
        if (other == nullptr || other->IsPlayerTeam || !other->IsAlive()) continue;
        const float d = (other->transform()->position() - ship->transform()->position()).magnitude();
        if (enemy == nullptr || d < nearest) {
          enemy = other;
          nearest = d;
        }
      }
      if (enemy == nullptr) break;
      steerToward(*ship, enemy->transform()->position());
      const float distance = (enemy->transform()->position() - ship->transform()->position()).magnitude();
      // Forward is held only beyond 80 units: at 120 the ship closes in, at 60 it only turns and
      // fires, which keeps it from flying into its target.
      ship->SetVerticalMovement(distance > 80.0f ? 1.0f : 0.0f);
      ship->SetAttackShipLaserKeyDown(true);
      ship->SetAttackShipLaserKeyHeld(true);
      // One missile key press every 120 frames, which is every two seconds at 60 frames a second.
      if (engine::Time::frameCount() % 120 == 0) ship->SetAttackShipRocketKeyDown(true);
      co_await Wait::NextFrame();
    }
    // The count is printed for the reader only; the final check does not ask for any cruiser to be
    // destroyed.
    say(std::to_string(g_space.destroyed) + " cruisers destroyed");

    GameObject* stopperObject = GameObject::Create("SpaceCombatStopper", LevelSpecificWorldRoot::GetTransform());
    stopperObject->transform()->SetPosition(kBattleCentre + Vector3(0.0f, 0.0f, -20.0f));
    auto* stopper = stopperObject->AddComponent<SpaceCombatStopper>();
    // Set before the stop is called, as that call is what reads it.
    stopper->DestroyPlayerShip = true;
    stopper->StopSpaceCombatAndSpawnPlayerRobot();
    co_await Wait::Seconds(0.5f);
    // The return takes both signs: the tracker's player is a walking robot again and the gravity
    // override is lifted.
    if (dynamic_cast<FirstPersonMover*>(tracker->GetPlayer()) != nullptr && !physics->HasGravityOverride())
      say("the player's robot is back, gravity with it");
    g_space.done = true;
  }
};

const HeadlessScenarioRegistration kScenario({
    "space-combat",
    "the space combat beside an endless game: gravity off, boarding the player's cruiser, the three lessons with "
    "the laser refused in the second, the tutorial's end, enemy and allied cruisers fighting, shields shattering "
    "and recharging, a missile lock, a repair, cruisers destroyed and the robot's return, each printed as "
    "\"space: <event>\" (70 seconds)",
    70.0,
    "headless/space_combat.input",
    [] {
      // Clears what an earlier run said, since old lines would satisfy the check.
      g_space = SpaceResult();
      vornak::app::StartGame();
      GameObject* director = GameObject::Create("SpaceDirector");
      director->AddComponent<SpaceDirector>();
      // The director is made before the title leads into the game. It has to outlive that scene
      // change, or its routine would end with the title screen.
      DontDestroyOnLoad(director);
    },
    [] {
      // Fire from any one of the three AI weapons is enough. Shields, the missile lock, repairs
      // and destroyed cruisers depend on how the fight goes, so they are printed but not required.
      return g_space.done && said("gravity off") && said("boarded") && said("the laser is refused") &&
             said("the tutorial is finished") && (g_space.aiLaser || g_space.aiMissile || g_space.aiGatling) &&
             said("the player's robot is back");
    },
    [] { SingleplayerServerStarter::ShutDown(); },
    "a beat of the space combat did not happen: gravity, boarding, the lessons, the tutorial's end, the AI's fire "
    "or the robot's return",
});

}  // namespace
}  // namespace vornak::headless
