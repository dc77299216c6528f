// A robot's special abilities on the single-player server: the player's robot,
// which owns the energy laser and flame breath (from the upgrade catalogue),
// fires the laser, which pays its energy, warms up, fires and sweeps; its
// energy store fills up again; it switches to flame breath and breathes fire
// for a while, the store draining as it breathes, and fills up again. Then a
// mortar shell falls between two robots and its blast knocks both down. Each
// beat is printed, with the store's level and the player's energy bar.
#include <algorithm>
#include <cmath>
#include <string>

#include "HeadlessScenario.h"
#include "SwordsmenScene.h"
#include "combat/abilities/EnergyLaserAbility.h"
#include "combat/abilities/EnergySource.h"
#include "combat/abilities/EnergyUI.h"
#include "combat/abilities/FlameBreathAbility.h"
#include "combat/projectiles/Grenade.h"
#include "combat/projectiles/ProjectileManager.h"
#include "core/TimeManager.h"
#include "core/persistence/records/UpgradeType.h"
#include "engine/Prelude.h"
#include "engine/ui/Image.h"
#include "flow/GameFlowManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "robots/RobotTemplates.h"

namespace vornak::headless {
namespace {

// Builds a small scene and runs a single coroutine through it, one beat after another, each
// waiting for the one before to end. The ability beats press the caster's buttons, poll the
// ability flags and the energy store frame by frame, and leave what they saw in g_log. The two
// targets write to the same log from inside their own fall handling. Nothing is judged along the
// way: a beat that cannot go on returns early, its flags keep their defaults, and Succeeded reads
// the whole log at the end.
struct AbilitiesLog {
  bool laserStarted = false;
  bool laserFired = false;
  bool laserStopped = false;
  // Goes into the line printed when the laser starts and takes no part in the verdict.
  float energyAfterLaserPaid = -1.0f;
  bool refilledAfterLaser = false;
  bool flameStarted = false;
  bool flameStopped = false;
  // Both minimums start far above any real reading so that the first sample replaces them:
  // min(1e9, 0.8) gives 0.8. If the robot never breathes fire the huge value stays, and the bar
  // test in Succeeded fails because 1e9 is not below 0.99.
  float lowestEnergyWhileBreathing = 1e9f;
  float lowestBarWhileBreathing = 1e9f;
  // Written at the end of each waitUntilFull, so the reading after the flame breath is the one
  // that is judged.
  float barWhenFull = -1.0f;
  bool refilledAfterFlame = false;
  bool shellLanded = false;
  int knockedDown = 0;
};
AbilitiesLog g_log;

// A robot that says when a blast knocks it over.
class KnockTarget : public FirstPersonMover {
 public:
  void SendFalling(const Vector3& direction, float powerMultiplier, float stayDownMultiplier,
                   float verticalForceAddition, Character* characterWhoKickedUs) override {
    // Read before the base call, which may itself start the fall; afterwards a new fall could not
    // be told from one already in progress.
    const bool wasFalling = IsFalling();
    FirstPersonMover::SendFalling(direction, powerMultiplier, stayDownMultiplier, verticalForceAddition,
                                  characterWhoKickedUs);
    // A fall counts if it begins with this call and leaves the robot alive, so a second push on a
    // robot already going down does not raise the number.
    if (wasFalling || !IsAlive()) return;
    ++g_log.knockedDown;
    Debug::Log("[Abilities] the blast knocks {} down", CharacterName);
  }
};

// The template is built on the first call and kept, so both targets share it and the returned
// reference stays valid. Its factory puts a KnockTarget on the root as the mover, which is what
// routes SendFalling through the override above.
const engine::Template& TargetTemplate() {
  static const engine::Template robot = RobotTemplates::MakeHumanoid(
      "Mech_Swordsman1", [](GameObject& root) -> FirstPersonMover* { return root.AddComponent<KnockTarget>(); });
  return robot;
}

// BuildScene fills in the public references after adding the component. Run waits a second before
// it first touches them, so they are set by then.
class AbilitiesDirector : public Behaviour {
 public:
  Ref<FirstPersonMover> Caster;
  Ref<FirstPersonMover> Left, Right;
  Ref<EnergyUI> Bar;

 protected:
  void Start() override { StartRoutine(Run()); }

 private:
  // Looked up anew on each call, so with no caster or no store it gives null, and level and
  // maximum fall back to 0.
  EnergySource* energy() const { return Caster ? Caster->GetEnergySource() : nullptr; }
  float level() const { return energy() != nullptr ? energy()->GetCurrentEnergy() : 0.0f; }
  float maximum() const { return energy() != nullptr ? energy()->GetMaxEnergy() : 0.0f; }
  // The margin of 0.0001 absorbs float rounding: 1.99995 of 2 is full, 1.99 is not. With no energy
  // store both sides are 0, which also reads as full.
  bool full() const { return level() >= maximum() - 1e-4f; }
  // The bar's fill, 0 to 1 (-1 without a bar).
  float bar() const {
    const engine::Image* fill = Bar ? Bar->FillImage.get() : nullptr;
    return fill != nullptr ? fill->fillAmount() : -1.0f;
  }

  // Waits at most 10 seconds of game time and then takes one last reading, so a store that fills
  // too slowly yields false instead of holding up the run. The reference is written after several
  // suspensions and so must outlive the coroutine; both callers pass fields of the global log.
  Routine waitUntilFull(bool& refilled, const char* after) {
    const float from = Time::time();
    while (!full() && Time::time() - from < 10.0f) co_await Wait::NextFrame();
    co_await Wait::NextFrame();  // the bar follows the store in its next update
    refilled = full();
    g_log.barWhenFull = bar();
    Debug::Log("[Abilities] energy {:.2f} of {:.2f} again {:.1f} s after the {}; the bar is {:.0f} % full", level(),
               maximum(), Time::time() - from, after, bar() * 100.0f);
  }

  // The use-ability key goes down for one command and is held as long as asked.
  Routine pressUseAbility(float holdSeconds) {
    Caster->SetUseAbilityButtonDown(true);
    Caster->SetUseAbilityButtonHeld(true);
    co_await Wait::Seconds(holdSeconds);
    Caster->SetUseAbilityButtonHeld(false);
  }

  // The next-ability key until the ability of that type is the current one.
  Routine makeCurrent(UpgradeType type) {
    // The 0.1 second pause gives the robot time to act on a press before the test is repeated.
    // After four presses, about 0.4 seconds, the routine gives up silently, which is why both
    // callers check CurrentAbilityIs again.
    for (int tries = 0; tries < 4 && !Caster->CurrentAbilityIs(type); ++tries) {
      Caster->SetNextAbilityButtonDown(true);
      co_await Wait::Seconds(0.1f);
    }
  }

  Routine fireLaser() {
    auto* laser = Caster->GetAbility<EnergyLaserAbility>();
    if (laser == nullptr) {
      Debug::LogWarning("[Abilities] {} has no energy laser", Caster->CharacterName);
      co_return;
    }
    co_await makeCurrent(UpgradeType::EnergyLaser);
    if (!Caster->CurrentAbilityIs(UpgradeType::EnergyLaser)) co_return;
    // Read after the switch and before the key press, so the printed pair brackets the press
    // alone: the price, plus whatever else moves the store in that 0.1 second.
    const float before = level();
    co_await pressUseAbility(0.1f);
    // If the laser is not in use once the key has been held, the beat ends here and all three
    // laser flags stay false.
    if (!laser->GetIsUsingAbilityFlag()) co_return;
    g_log.laserStarted = true;
    g_log.energyAfterLaserPaid = level();
    // Sampled after the key hold, so it can lie a few frames past the real start.
    const int frame = TimeManager::GetNetworkServerFrame();
    Debug::Log(
        "[Abilities] the energy laser starts near server frame {}: energy {:.2f} -> {:.2f}; warm-up at {:.2f} s, "
        "fires {:.2f}-{:.2f} s (server time)",
        frame, before, g_log.energyAfterLaserPaid, laser->GetStartLaserWarmupTime(), laser->GetStartLaserTime(),
        laser->GetEndLaserTime());
    co_await Wait::NextFrame();
    Debug::Log("[Abilities] the bar drops to {:.0f} %", bar() * 100.0f);
    // Runs until the ability clears its own flag. laserFired latches on the first frame the beam
    // is seen, so the message prints once, and laserStopped becomes true only when the flag has
    // dropped.
    while (laser->GetIsUsingAbilityFlag()) {
      if (laser->IsBeingFiredAfterWarmup() && !g_log.laserFired) {
        g_log.laserFired = true;
        Debug::Log("[Abilities] the beam fires at {:.2f} s", TimeManager::GetNetworkServerTime());
      }
      co_await Wait::NextFrame();
    }
    g_log.laserStopped = true;
    Debug::Log("[Abilities] the energy laser stops at {:.2f} s; energy {:.2f}", TimeManager::GetNetworkServerTime(),
               level());
  }

  Routine breatheFire() {
    auto* flame = Caster->GetAbility<FlameBreathAbility>();
    if (flame == nullptr) {
      Debug::LogWarning("[Abilities] {} has no flame breath", Caster->CharacterName);
      co_return;
    }
    co_await makeCurrent(UpgradeType::FlameBreath);
    if (!Caster->CurrentAbilityIs(UpgradeType::FlameBreath)) co_return;
    Debug::Log("[Abilities] flame breath is the current ability; energy {:.2f}", level());
    // The keys are set here and not through pressUseAbility, because that routine only sleeps
    // during the hold while this one has to sample the store and the bar on each frame.
    Caster->SetUseAbilityButtonDown(true);
    Caster->SetUseAbilityButtonHeld(true);
    const float from = Time::time();
    // The ability may start a little after the key goes down, so the flag is tested inside the
    // loop and earlier frames do not enter the minimums.
    while (Time::time() - from < 1.2f) {
      if (flame->GetIsUsingAbilityFlag()) {
        if (!g_log.flameStarted) Debug::Log("[Abilities] flame breath starts; energy {:.2f}", level());
        g_log.flameStarted = true;
        g_log.lowestEnergyWhileBreathing = std::min(g_log.lowestEnergyWhileBreathing, level());
        g_log.lowestBarWhileBreathing = std::min(g_log.lowestBarWhileBreathing, bar());
      }
      co_await Wait::NextFrame();
    }
    Caster->SetUseAbilityButtonHeld(false);
    const float released = Time::time();
    // Letting go of the key need not end the breath at once, so the store is followed until the
    // flag drops, for at most 3 seconds.
    while (flame->GetIsUsingAbilityFlag() && Time::time() - released < 3.0f) {
      g_log.lowestEnergyWhileBreathing = std::min(g_log.lowestEnergyWhileBreathing, level());
      co_await Wait::NextFrame();
    }
    // This is also true when the breath never began, as the flag is clear then too; Succeeded asks
    // for flameStarted as well to rule that out.
    g_log.flameStopped = !flame->GetIsUsingAbilityFlag();
    Debug::Log("[Abilities] flame breath stops; energy drained to {:.2f}, the bar to {:.0f} %",
               g_log.lowestEnergyWhileBreathing, g_log.lowestBarWhileBreathing * 100.0f);
  }

  Routine dropMortarShell() {
    ProjectileManager* projectiles = ProjectileManager::Instance();
    Grenade* shell = projectiles != nullptr ? projectiles->CreateMortarProjectile(Caster.get()) : nullptr;
    if (shell == nullptr) {
      Debug::LogWarning("[Abilities] no mortar shell could be made");
      co_return;
    }
    // With Left at (-8, 0, 10) and Right at (-6, 0, 10) the midpoint is (-7, 0, 10), so the shell
    // is released at (-7, 6, 10) with a robot 1 unit to either side. The positions are read at
    // this moment, so the aim holds even if the robots have shifted.
    const Vector3 between = (Left->transform()->position() + Right->transform()->position()) * 0.5f;
    shell->transform()->SetPosition(between + Vector3(0.0f, 6.0f, 0.0f));
    shell->Throw(Vector3(0.0f, -2.0f, 0.0f));
    Debug::Log("[Abilities] a mortar shell falls between {} and {}", Left->CharacterName, Right->CharacterName);
    const float from = Time::time();
    while (Time::time() - from < 5.0f && g_log.knockedDown < 2) {
      if (shell->HasLanded() && !g_log.shellLanded) {
        g_log.shellLanded = true;
        Debug::Log("[Abilities] the shell lands");
      }
      co_await Wait::NextFrame();
    }
  }

  Routine Run() {
    co_await Wait::Seconds(1.0f);
    if (GameFlowManager* flow = GameFlowManager::Instance()) flow->SetHasRoundStarted(true);
    Debug::Log("[Abilities] {} holds energy {:.2f} of {:.2f}, filling {:.2f} a second; its bar has {} divider(s)",
               Caster->CharacterName, level(), maximum(), energy() != nullptr ? energy()->FillRate : 0.0f,
               Bar ? Bar->GetNumDividers() : -1);
    // The refill between the two abilities lets the breath start from a full store, unless that
    // wait ran out, and the last refill supplies the bar reading that is judged. A beat that
    // returns early does not stop the later ones.
    co_await fireLaser();
    co_await waitUntilFull(g_log.refilledAfterLaser, "laser");
    co_await breatheFire();
    co_await waitUntilFull(g_log.refilledAfterFlame, "flame breath");
    co_await dropMortarShell();
  }
};

void BuildScene(Scene&) {
  g_log = AbilitiesLog{};
  BuildSwordsmenScene("Abilities");
  FirstPersonMover* caster =
      BuildScriptedSwordsman(RobotTemplates::Mech_Swordsman1, "Caster", Vector3::zero(), 0.0f, true,
                             {{UpgradeType::SwordUnlock, 1},
                              {UpgradeType::EnergyCapacity, 1},
                              {UpgradeType::EnergyLaser, 1},
                              {UpgradeType::FlameBreath, 1}});
  FirstPersonMover* left =
      BuildScriptedSwordsman(TargetTemplate(), "Left", Vector3(-8.0f, 0.0f, 10.0f), 180.0f, false, {});
  FirstPersonMover* right =
      BuildScriptedSwordsman(TargetTemplate(), "Right", Vector3(-6.0f, 0.0f, 10.0f), 180.0f, false, {});
  // Returning here leaves the scene without a director, so the log keeps its defaults and the run
  // counts as failed.
  if (caster == nullptr || left == nullptr || right == nullptr) {
    Debug::LogError("[Abilities] the robots could not be built");
    return;
  }
  // The caster is the player: the energy bar of the interface follows its store.
  if (CharacterTracker* tracker = CharacterTracker::Instance()) tracker->SetPlayer(caster);
  GameObject* bar = engine::Instantiate(EnergyUI::MakeTemplate());
  auto* director = GameObject::Create("Director")->AddComponent<AbilitiesDirector>();
  // Without a bar the beats still run, but bar() then gives -1 and the run cannot succeed.
  director->Bar = bar != nullptr ? bar->GetComponent<EnergyUI>() : nullptr;
  director->Caster = caster;
  director->Left = left;
  director->Right = right;
}

// The bar test needs both ends: a low of 0.4 followed by 1.0 passes, while a missing bar reads -1
// each time, which meets the first half and fails the second. The knockdown count must be exactly
// 2, so one robot left standing fails the run.
bool Succeeded() {
  Debug::Log(
      "[Abilities] laser started {}, fired {}, stopped {}, refilled {}; flame breath started {}, stopped {}, "
      "lowest energy {:.2f} (bar {:.0f} %), refilled {} (bar {:.0f} %); shell landed {}, robots knocked down {}",
      g_log.laserStarted, g_log.laserFired, g_log.laserStopped, g_log.refilledAfterLaser, g_log.flameStarted,
      g_log.flameStopped, g_log.lowestEnergyWhileBreathing, g_log.lowestBarWhileBreathing * 100.0f,
      g_log.refilledAfterFlame, g_log.barWhenFull * 100.0f, g_log.shellLanded, g_log.knockedDown);
  // The bar drained with the store and stood full again with it.
  const bool barFollowed = g_log.lowestBarWhileBreathing < 0.99f && g_log.barWhenFull > 0.999f;
  return g_log.laserStarted && g_log.laserFired && g_log.laserStopped && g_log.refilledAfterLaser &&
         g_log.flameStarted && g_log.flameStopped && g_log.refilledAfterFlame && barFollowed && g_log.shellLanded &&
         g_log.knockedDown == 2;
}

const HeadlessScenarioRegistration kScenario({
    "abilities",
    "a robot fires its energy laser and breathes fire, its energy draining and filling up again, then a mortar "
    "shell's blast knocks two robots down (25 seconds)",
    25.0,
    nullptr,
    [] {
      // LoadScene is given only a name, so the builder has to be registered under that name first.
      SceneManager::RegisterScene("Abilities", BuildScene);
      SceneManager::LoadScene("Abilities");
    },
    &Succeeded,
    &ShutDownSwordsmenScene,
    "the laser and the flame breath did not both run and refill, or the mortar shell did not knock both robots down",
});

}  // namespace
}  // namespace vornak::headless
