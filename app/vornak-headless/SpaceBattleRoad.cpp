/*
 * Plays the space battle from boarding the cruiser to the return to the title screen, using a
 * player's mouse and keys through RoadHands. PlaySpaceBattleRoad awaits the stages in a fixed
 * order: lessons, a measurement of the mouse, the battle, then the credits. Progress is polled
 * frame by frame from the game's own objects, while two global events write the end of the
 * tutorial and the destroyed cruisers into the shared g_road. The waits have time limits, and the
 * road checks the stages it depends on and returns early when one was not reached.
 * SpaceBattleRoadPlayed therefore turns true only after the title screen has been seen.
 */
#include "SpaceBattleRoad.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "LiftRide.h"
#include "RoadHands.h"
#include "SpaceSigns.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/PhysicsManager.h"
#include "engine/Prelude.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/space/BattleCruiserCharacterModel.h"
#include "story/space/BattleCruiserController.h"
#include "story/space/BattleCruiserShields.h"
#include "story/space/Chapter5SpaceTutorialController.h"
#include "story/space/SpaceCombatManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/title/CreditsCrawlAnimation.h"
#include "ui/title/TitleScreenUI.h"
#include "voxels/bodyparts/DamageSourceType.h"
#include "voxels/bodyparts/MechBodyPart.h"

namespace vornak::headless {
namespace {

// The battle's limits: how long the road fights at most, how long it chases
// one enemy before the director steps in, the aim the laser needs (degrees)
// and the distance at which the ship stops closing in.
constexpr float kBattleSeconds = 700.0f;
// The clock restarts whenever another enemy becomes the nearest. Five full chases (600 s) fit into
// the battle's 700 s, a sixth does not.
constexpr float kEnemySeconds = 120.0f;
// Yaw and pitch are tested separately, so 5 degrees off in both still counts as aimed.
constexpr float kLaserAim = 6.0f;
constexpr float kCloseEnough = 90.0f;
// The shield power below which the ship breaks off, and above which it attacks again.
constexpr float kRetreatBelow = 0.15f;
// The wide gap to kRetreatBelow keeps the ship from wavering: a shield at 0.14 starts the retreat,
// 0.5 on the way up continues it, and 0.81 ends it.
constexpr float kAttackAbove = 0.8f;

// Written by the event callbacks and read by the road's routines. The destroyed count takes in
// cruisers of both sides, the player's own included.
struct SpaceRoadState {
  bool listening = false;
  bool tutorialFinished = false;
  int destroyed = 0;
  bool played = false;
} g_road;

void say(const std::string& line) {
  std::printf("road: %s\n", line.c_str());
  // Flushed per line, so the progress is visible at once even when the output goes to a pipe or a
  // file.
  std::fflush(stdout);
}

void onTutorialFinished() {
  g_road.tutorialFinished = true;
  say("the tutorial is finished");
}

void onCharacterKilled(Character* killed) {
  // The cast also yields null for a null character, so robots and empty events both end here.
  if (dynamic_cast<BattleCruiserController*>(killed) == nullptr) return;
  ++g_road.destroyed;
  say("destroyed " + killed->CharacterName + (killed->IsPlayerTeam ? " (our side)" : ""));
}

void listen() {
  if (g_road.listening) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  // Without a manager nothing is subscribed, tutorialFinished stays false and the road ends after
  // the lessons.
  if (events == nullptr) return;
  events->AddEventListener(GlobalEvents::SpaceCombatTutorialFinished,
                           GlobalEventManager::Callback(&onTutorialFinished));
  events->AddEventListener<Character*>(GlobalEvents::CharacterKilled,
                                       engine::Delegate<void(Character*)>(&onCharacterKilled));
  g_road.listening = true;
}

// Null while the tracked player is anything but a cruiser, which lets the road use it as the sign
// that the player has boarded. Callers ask again after a wait, because the ship can be gone by
// then.
BattleCruiserController* playerShip() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  return tracker != nullptr ? dynamic_cast<BattleCruiserController*>(tracker->GetPlayer()) : nullptr;
}

const Chapter5SpaceTutorialUI* tutorialPanel() {
  // The loop returns in its first pass; it is a short way to take the first panel found, or fall
  // through to null when there is none.
  for (const Chapter5SpaceTutorialUI* panel : engine::FindObjectsOfType<Chapter5SpaceTutorialUI>()) return panel;
  return nullptr;
}

// The member pointer picks which lesson's root to look at. The panel itself must be active in the
// hierarchy too, because activeSelf tells nothing about a hidden parent.
bool lessonShown(engine::Ref<GameObject> Chapter5SpaceTutorialUI::*lesson) {
  const Chapter5SpaceTutorialUI* panel = tutorialPanel();
  return panel != nullptr && panel->gameObject()->activeInHierarchy() && (panel->*lesson) &&
         (panel->*lesson)->activeSelf();
}

// Returns both when the condition holds and when the time is up, without telling which, so callers
// test the condition again. It counts game time and so does not suit the frozen game of the
// credits. A condition that already holds costs no frame.
Routine waitUntil(bool (*done)(), float seconds) {
  const float until = Time::time() + seconds;
  while (!done() && Time::time() < until) co_await Wait::NextFrame();
}

// The nearest enemy cruiser still flying, or null.
BattleCruiserController* nearestEnemy(const Vector3& from) {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return nullptr;
  BattleCruiserController* nearest = nullptr;
  float best = 0.0f;
  for (const engine::Ref<Character>& ref : tracker->GetAllLivingCharacters()) {
    auto* other = dynamic_cast<BattleCruiserController*>(ref.get());
    if (other == nullptr || other->IsPlayerTeam || other->IsNeutral || !other->IsAlive()) continue;
    const float d = (other->transform()->position() - from).magnitude();
    // The null test comes first, so the starting 0 in best is never compared with a real distance.
    if (nearest == nullptr || d < best) {
      nearest = other;
      best = d;
    }
  }
  return nearest;
}

// Where a player aims at an enemy cruiser: its command bridge, the part that
// sinks the ship (the middle of its hit boxes), else the ship's middle.
Vector3 bridgeOf(BattleCruiserController& enemy) {
  Vector3 sum = Vector3::zero();
  int boxes = 0;
  for (MechBodyPart* part : enemy.GetAllBodyParts()) {
    if (part == nullptr || part->PartType != MechBodyPartType::CommandBridge) continue;
    for (const engine::Collider* box : part->gameObject()->GetComponentsInChildren<engine::Collider>(false)) {
      sum = sum + box->bounds().center();
      ++boxes;
    }
  }
  // With no bridge boxes found the sum has nothing to divide by, hence the fallback. Two boxes
  // centred at x = 2 and x = 4 give an aim at x = 3.
  return boxes > 0 ? sum / static_cast<float>(boxes) : enemy.transform()->position();
}

// A player's mouse on the ship. How far one unit of motion turns the nose
// (and which way) is felt once, when the ship is handed over: a few frames of
// motion along each axis and back. Each frame after that sends the motion that
// turns the nose a share of the way to the aim.
class ShipAim {
 public:
  // The motion to send this frame in mouse units, and the errors it answers in degrees: yaw is
  // positive with the target to the right, pitch with the target above.
  struct Step {
    float dx = 0.0f, dy = 0.0f;
    float yawError = 0.0f, pitchError = 0.0f;
  };

  // Each pass sends 6 frames of 4 units, 24 in all. A turn of 12 degrees gives 0.5 degrees a unit;
  // the pass back gives -12 / -24, again 0.5, and brings the nose back to about where it was. The
  // second pass of an axis overwrites the first one's value.
  Routine Feel(RoadHands& hands) {
    for (const bool vertical : {false, true})
      for (const float sign : {1.0f, -1.0f}) {
        const BattleCruiserController* ship = playerShip();
        if (ship == nullptr) co_return;
        const engine::Transform& t = *ship->transform();
        // The axes are copied before the motion, because the turn is measured against where the
        // ship pointed at the start.
        const Vector3 right = t.right(), up = t.up(), forward = t.forward();
        for (int i = 0; i < kFeelFrames; ++i) {
          hands.Look(vertical ? 0.0f : sign * kFeelUnits, vertical ? sign * kFeelUnits : 0.0f);
          co_await Wait::NextFrame();
        }
        // The pause lets a turn that lags behind the mouse show up in the measurement.
        co_await Wait::Seconds(0.1f);
        // The ship may have gone or been replaced during the waits; comparing the pointers first
        // avoids reading a ship that no longer exists.
        if (playerShip() != ship) co_return;
        const Vector3 now = ship->transform()->forward();
        const Vector3 local(Vector3::Dot(now, right), Vector3::Dot(now, up), Vector3::Dot(now, forward));
        // Pitch is taken against the length of the horizontal part, so a sideways drift of the
        // nose does not count as pitch.
        const float turned = vertical ? std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z))
                                      : std::atan2(local.x, local.z);
        const float perUnit = turned * Mathf::Rad2Deg / (sign * kFeelUnits * static_cast<float>(kFeelFrames));
        // A turn too small to measure keeps the former value, so Toward never divides by nearly
        // zero. The sign is kept, which makes an inverted axis steer correctly as well.
        if (std::fabs(perUnit) > 1e-4f) (vertical ? _pitchPerUnit : _yawPerUnit) = perUnit;
      }
    Debug::Log("[SpaceRoad] the mouse turns the ship {:.3f} and pitches it {:.3f} degrees a unit", _yawPerUnit,
               _pitchPerUnit);
  }

  // With 30 degrees of yaw error and 0.5 degrees a unit, the step is 0.2 * 30 / 0.5 = 12 units,
  // which turns 6 degrees and leaves 24 for the next frames. The shrinking steps prevent
  // overshoot. At 180 degrees the 72 units are cut to 60.
  Step Toward(const engine::Transform& ship, const Vector3& target) const {
    const Vector3 local = ship.InverseTransformPoint(target);
    Step step;
    step.yawError = std::atan2(local.x, local.z) * Mathf::Rad2Deg;
    step.pitchError = std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z)) * Mathf::Rad2Deg;
    step.dx = std::clamp(kShare * step.yawError / _yawPerUnit, -kMostUnits, kMostUnits);
    step.dy = std::clamp(kShare * step.pitchError / _pitchPerUnit, -kMostUnits, kMostUnits);
    return step;
  }

 private:
  static constexpr int kFeelFrames = 6;
  static constexpr float kFeelUnits = 4.0f;
  static constexpr float kShare = 0.2f;
  static constexpr float kMostUnits = 60.0f;
  float _yawPerUnit = 1.0f;
  float _pitchPerUnit = 1.0f;
};

// The three lessons, answered as the panel asks.
Routine Lessons(RoadHands& hands) {
  // Each lesson waits for its part of the panel and then tests again, since the wait may have
  // timed out. Leaving early without the finished event ends the whole road.
  co_await waitUntil([] { return lessonShown(&Chapter5SpaceTutorialUI::TutorialRoot1_Laser); }, 60.0f);
  if (!lessonShown(&Chapter5SpaceTutorialUI::TutorialRoot1_Laser)) co_return;
  say("lesson: lasers");
  hands.Press(true);
  const float laserBy = Time::time() + 1.0f;
  while (!AnyLaserFiring(playerShip()) && Time::time() < laserBy) co_await Wait::NextFrame();
  if (AnyLaserFiring(playerShip())) say("the laser fired");
  co_await Wait::Seconds(0.2f);
  hands.Press(false);

  co_await waitUntil([] { return lessonShown(&Chapter5SpaceTutorialUI::TutorialRoot2_Missiles); }, 30.0f);
  if (!lessonShown(&Chapter5SpaceTutorialUI::TutorialRoot2_Missiles)) co_return;
  say("lesson: missiles");
  co_await Wait::Seconds(0.5f);
  // The left button is pressed on purpose, to see that the laser stays off during this lesson. The
  // result is only reported and does not change the road's course.
  hands.Press(true);
  co_await Wait::Seconds(0.3f);
  const SpaceCombatManager* manager = SpaceCombatManager::Instance();
  if (!AnyLaserFiring(playerShip()) && manager != nullptr && manager->IsLaserDisabledForTutorial())
    say("the laser is refused in the missile lesson");
  hands.Press(false);
  hands.PressRight(true);
  // The right button stays down until a missile is counted, for a second at most.
  const float missileBy = Time::time() + 1.0f;
  while (LaunchedMissiles() == 0 && Time::time() < missileBy) co_await Wait::NextFrame();
  if (LaunchedMissiles() > 0) say("a missile flies");
  hands.PressRight(false);

  co_await waitUntil([] { return lessonShown(&Chapter5SpaceTutorialUI::TutorialRoot3_EvasiveManeuvers); }, 30.0f);
  if (!lessonShown(&Chapter5SpaceTutorialUI::TutorialRoot3_EvasiveManeuvers)) co_return;
  say("lesson: evasive manoeuvres");
  // The flag is looked at between rounds, so a round once begun taps all three keys even if the
  // tutorial finishes meanwhile.
  for (int round = 0; round < 5 && !g_road.tutorialFinished; ++round)
    for (const engine::KeyCode key : {engine::KeyCode::Q, engine::KeyCode::E, engine::KeyCode::LeftShift}) {
      co_await Wait::Seconds(0.3f);
      co_await TapKey(hands, key);
    }
  co_await waitUntil([] { return g_road.tutorialFinished; }, 5.0f);
}

// The battle: the nearest enemy is turned to with the mouse, closed in on
// with W, cut with the laser (the left button, let go now and then so that
// each pass starts anew) and sent a missile (the right button) every few
// seconds. An enemy that outlives kEnemySeconds of the chase is destroyed by
// the director, and said so.
Routine Battle(RoadHands& hands, const ShipAim& aim) {
  // laser and rocket record which mouse buttons are down, so the loop sends changes only and the
  // code after it can release what is still held.
  bool thrust = false, laser = false, rocket = false, boosting = false, retreating = false, stranded = false;
  float retreatSince = 0.0f;
  float laserToggleAt = 0.0f, nextMissile = 0.0f;
  const BattleCruiserController* chased = nullptr;
  float chasedSince = 0.0f;
  const float until = Time::time() + kBattleSeconds;
  while (Time::time() < until) {
    // Ship and enemy are looked up anew each frame, because either can be destroyed while the
    // routine waits.
    BattleCruiserController* ship = playerShip();
    if (ship == nullptr || !ship->IsAlive()) break;
    BattleCruiserController* enemy = nearestEnemy(ship->transform()->position());
    if (enemy == nullptr) break;
    if (enemy != chased) {
      chased = enemy;
      chasedSince = Time::time();
    } else if (Time::time() > chasedSince + kEnemySeconds) {
      say("the director destroys " + enemy->CharacterName);
      enemy->Kill(ship, DamageSourceType::None, -1);
      // A frame passes before the next enemy is chosen, and the rest of the loop is skipped so
      // that nothing aims at the ship just destroyed.
      co_await Wait::NextFrame();
      continue;
    }
    // With the shield gone the ship turns away and boosts off until it has recharged.
    const BattleCruiserCharacterModel* model = ship->GetCharacterModel();
    const BattleCruiserShields* shield = model != nullptr ? model->Shield.get() : nullptr;
    // A ship without a model or shield counts as fully shielded and so never starts a retreat.
    const float shieldPower = shield != nullptr ? shield->GetShieldPower() : 1.0f;
    // A ship whose engines are shot off cannot flee: it fights on where it
    // is, until it moves again (its repair robot rebuilt them).
    const float speed = ship->GetVelocity().magnitude();
    if (stranded && speed >= 2.0f) stranded = false;
    if (!retreating && !stranded && shieldPower < kRetreatBelow) {
      retreating = true;
      retreatSince = Time::time();
    }
    if (retreating && shieldPower > kAttackAbove) retreating = false;
    // The two seconds give the ship time to turn and gather speed. If it is still slower than 2
    // after that, it is marked stranded, which blocks a new retreat however low the shield is.
    if (retreating && Time::time() > retreatSince + 2.0f && speed < 2.0f) {
      retreating = false;
      stranded = true;
    }
    const Vector3 at = ship->transform()->position();
    // A point 200 units beyond the ship on the line from the enemy: with the enemy at x = 0 and
    // the ship at x = 10 it lies at x = 210. It is computed anew each frame, so the ship never
    // reaches it.
    const Vector3 away = at + (at - enemy->transform()->position()).normalized() * 200.0f;
    const Vector3 target = retreating ? away : bridgeOf(*enemy);
    const ShipAim::Step step = aim.Toward(*ship->transform(), target);
    // The boost waits until the nose is within 30 degrees of the way out; earlier it would drive
    // the ship towards the enemy it flees.
    hands.Hold(engine::KeyCode::LeftShift, retreating && std::fabs(step.yawError) < 30.0f, boosting);
    if (engine::Time::frameCount() % 300 == 0)
      Debug::Log("[SpaceRoad] {:.1f} s: {} at {:.0f} m, aim off {:.1f} / {:.1f}, shield {:.2f}, speed {:.0f}{}",
                 Time::time(), enemy->CharacterName, (enemy->transform()->position() - at).magnitude(), step.yawError,
                 step.pitchError, shieldPower, ship->GetVelocity().magnitude(), retreating ? ", retreating" : "");
    hands.Look(step.dx, step.dy);
    const float distance = (enemy->transform()->position() - at).magnitude();
    const bool aimed = !retreating && std::fabs(step.yawError) < kLaserAim && std::fabs(step.pitchError) < kLaserAim;
    // Thrust needs the nose within 45 degrees of the target, so the ship does not fly off sideways
    // while turning. In a retreat the distance does not matter.
    hands.Hold(engine::KeyCode::W, (retreating || distance > kCloseEnough) && std::fabs(step.yawError) < 45.0f, thrust);
    if (Time::time() >= laserToggleAt) {
      // While the aim holds, the button alternates: 0.8 s down, 0.15 s up. Once pressed it stays
      // down for its 0.8 s even if the aim is lost; without an aim the test is repeated after 0.15
      // s.
      const bool fire = aimed && !laser;
      if (fire != laser) {
        hands.Press(fire);
        laser = fire;
      }
      laserToggleAt = Time::time() + (laser ? 0.8f : 0.15f);
    }
    // The button is released on the loop's next pass, so each missile gets a fresh press. The 3 s
    // count from the press, and pitch is not asked for.
    if (rocket) {
      hands.PressRight(false);
      rocket = false;
    } else if (!retreating && Time::time() >= nextMissile && std::fabs(step.yawError) < 30.0f) {
      hands.PressRight(true);
      rocket = true;
      nextMissile = Time::time() + 3.0f;
    }
    co_await Wait::NextFrame();
  }
  // The loop can end with keys and buttons still down; released here, they do not carry over into
  // the later stages.
  if (laser) hands.Press(false);
  if (rocket) hands.PressRight(false);
  hands.Hold(engine::KeyCode::LeftShift, false, boosting);
  hands.Hold(engine::KeyCode::W, false, thrust);
}

bool creditsShowing() {
  const GameUIRoot* ui = GameUIRoot::Instance();
  return ui != nullptr && ui->CreditsCrawl && ui->CreditsCrawl->IsShowing();
}

// The credits run over the frozen game: the waits here are in real time.
Routine LeaveCredits(RoadHands& hands) {
  const GameUIRoot* ui = GameUIRoot::Instance();
  CreditsCrawlAnimation* crawl = ui != nullptr ? ui->CreditsCrawl.get() : nullptr;
  if (crawl == nullptr) co_return;
  bool held = false;
  hands.Hold(engine::KeyCode::Space, true, held);
  // Real time, because game time may stand still under the credits. Space is let go after the loop
  // whether the button appeared or not.
  const float until = Time::realtimeSinceStartup() + 60.0f;
  while (!crawl->IsShowingExitButton() && Time::realtimeSinceStartup() < until) co_await Wait::NextFrame();
  hands.Hold(engine::KeyCode::Space, false, held);
  if (!crawl->IsShowingExitButton() || !crawl->ExitButton) co_return;
  say("the credits offer their exit");
  co_await Wait::RealSeconds(1.0f);
  engine::Vector3 corners[4];
  static_cast<const engine::RectTransform*>(crawl->ExitButton->transform())->GetWorldCorners(corners);
  // Corners 0 and 2 lie diagonally opposite, so their average is the button's middle: (100, 40)
  // and (300, 80) give (200, 60).
  const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
  hands.PointAt(middle.x, middle.y);
  co_await Wait::RealSeconds(0.1f);
  // Pointing, pressing and letting go are 0.1 s apart, so the UI can take them in as separate
  // steps.
  hands.Click(true);
  co_await Wait::RealSeconds(0.1f);
  hands.Click(false);
  say("credits exit clicked");
}

bool onTitleScreen() {
  const GameUIRoot* ui = GameUIRoot::Instance();
  return ui != nullptr && ui->TitleScreenUI && ui->TitleScreenUI->gameObject()->activeInHierarchy();
}

}  // namespace

Routine PlaySpaceBattleRoad(RoadHands& hands) {
  g_road = SpaceRoadState();
  listen();
  co_await waitUntil([] { return playerShip() != nullptr; }, 90.0f);
  const PhysicsManager* physics = PhysicsManager::Instance();
  if (physics != nullptr && physics->HasGravityOverride()) say("gravity off");
  if (playerShip() == nullptr) {
    say("the player never boarded the battle cruiser");
    co_return;
  }
  say("boarded the " + playerShip()->CharacterName);
  co_await Lessons(hands);
  // The event decides here, not the return of Lessons, which also comes back early when a panel
  // fails to appear.
  if (!g_road.tutorialFinished) co_return;
  ShipAim aim;
  // The measurement has to precede the battle, whose steering divides by the rates found here.
  co_await aim.Feel(hands);
  co_await Battle(hands, aim);
  // A missing ship is not a defeat, as the player may already be a robot again; a ship that is
  // present but dead ends the road.
  if (playerShip() != nullptr && !playerShip()->IsAlive()) {
    say("the player's cruiser was destroyed");
    co_return;
  }
  say(std::to_string(g_road.destroyed) + " cruisers destroyed");
  co_await waitUntil(
      [] {
        const CharacterTracker* tracker = CharacterTracker::Instance();
        const PhysicsManager* now = PhysicsManager::Instance();
        return tracker != nullptr && dynamic_cast<FirstPersonMover*>(tracker->GetPlayer()) != nullptr &&
               now != nullptr && !now->HasGravityOverride();
      },
      20.0f);
  if (dynamic_cast<FirstPersonMover*>(CharacterTracker::Instance()->GetPlayer()) == nullptr) co_return;
  say("the player's robot is back, gravity with it");
  co_await waitUntil(&creditsShowing, 20.0f);
  if (!creditsShowing()) co_return;
  say("credits roll");
  co_await LeaveCredits(hands);
  const float until = Time::realtimeSinceStartup() + 60.0f;
  while (!onTitleScreen() && Time::realtimeSinceStartup() < until) co_await Wait::NextFrame();
  if (!onTitleScreen()) co_return;
  say("back at the title screen");
  // Set at the very end, so any earlier return leaves the road counted as not played.
  g_road.played = true;
}

bool SpaceBattleRoadPlayed() { return g_road.played; }

}  // namespace vornak::headless
