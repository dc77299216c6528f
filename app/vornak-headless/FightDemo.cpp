// Two swordsmen fight without any device, on the single-player server: a
// timed script presses their keys (no AI) and moves them where a beat needs
// them. Red's chop cuts Blue, both chop at once so their blades meet, Blue
// kicks Red over and Red rolls up, Red's level side swing cuts across Blue
// at its shoulders and takes a part off (a chop comes down along a hanging
// arm and only splits it), and Red's chops finish Blue if it still stands.
// Each beat is printed as the robots report it, each sound as it starts
// playing; the sword trails' points and the flames drawn are counted.
#include <memory>
#include <string>
#include <vector>

#include "HeadlessScenario.h"
#include "ReportingAudioDevice.h"
#include "SwordsmenScene.h"
#include "arena/GlobalFireParticleSystem.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Prelude.h"
#include "engine/core/Template.h"
#include "flow/GameFlowManager.h"
#include "robots/FirstPersonMover.h"
#include "robots/RobotTemplates.h"
#include "robots/SwordLineRenderManager.h"
#include "voxels/bodyparts/BaseBodyPart.h"

namespace vornak::headless {
namespace {

struct FightLog {
  int strikes = 0;
  int blocks = 0;
  int cuts = 0;
  int severed = 0;
  int fells = 0;
  int getUps = 0;
  int killed = 0;
  int sounds = 0;
  long trailPoints = 0;
};
FightLog g_log;

// A swordsman that says what happens to it.
class FightRobot : public FirstPersonMover {
 public:
  void OnSwordHitSword(FirstPersonMover* opponent, BlockSwordEvent* blockEvent, bool localIsPlayer1) override {
    ++g_log.blocks;
    Debug::Log("[Fight] sword block: {}'s blade met {}'s", CharacterName,
               opponent != nullptr ? opponent->CharacterName : std::string("?"));
    FirstPersonMover::OnSwordHitSword(opponent, blockEvent, localIsPlayer1);
  }
  void OnBodyPartsDamaged(BaseBodyPart* damagedBodyPart, const std::vector<BaseBodyPart*>& disconnectedBodyParts,
                          const Vector3& impactDirection, int attackID, bool knockbackOnImpact, Character* damageOrigin,
                          DamageSourceType damageSourceType) override {
    if (attackID != _lastAttackIDReported) {
      _lastAttackIDReported = attackID;
      ++g_log.cuts;
      Debug::Log("[Fight] voxels cut: {}'s {}", CharacterName,
                 damagedBodyPart != nullptr ? damagedBodyPart->gameObject()->name() : std::string("body"));
    }
    for (BaseBodyPart* part : disconnectedBodyParts) {
      ++g_log.severed;
      Debug::Log("[Fight] limb severed: {}'s {}", CharacterName,
                 part != nullptr ? part->gameObject()->name() : std::string("part"));
    }
    FirstPersonMover::OnBodyPartsDamaged(damagedBodyPart, disconnectedBodyParts, impactDirection, attackID,
                                         knockbackOnImpact, damageOrigin, damageSourceType);
  }
  void SendFalling(const Vector3& direction, float powerMultiplier, float stayDownMultiplier,
                   float verticalForceAddition, Character* characterWhoKickedUs) override {
    if (characterWhoKickedUs != nullptr && IsAlive() && Time::time() > _lastFellTime + 0.5f) {
      _lastFellTime = Time::time();
      ++g_log.fells;
      Debug::Log("[Fight] a kick fells {}: {} kicked it", CharacterName, characterWhoKickedUs->CharacterName);
    }
    FirstPersonMover::SendFalling(direction, powerMultiplier, stayDownMultiplier, verticalForceAddition,
                                  characterWhoKickedUs);
  }

 private:
  int _lastAttackIDReported = -1;
  float _lastFellTime = -1000.0f;
};

const engine::Template& FightRobotTemplate() {
  static const engine::Template robot = RobotTemplates::MakeHumanoid(
      "Mech_Swordsman1", [](GameObject& root) -> FirstPersonMover* { return root.AddComponent<FightRobot>(); });
  return robot;
}

FirstPersonMover* buildRobot(const char* name, const Vector3& at, float yaw, bool redTeam) {
  return BuildScriptedSwordsman(
      FightRobotTemplate(), name, at, yaw, redTeam,
      {{UpgradeType::SwordUnlock, 1}, {UpgradeType::KickUnlock, 1}, {UpgradeType::BlockSwords, 1}});
}

void onCharacterKilled(Character* killed) {
  ++g_log.killed;
  Debug::Log("[Fight] CharacterKilled {}", killed != nullptr ? killed->CharacterName : std::string("?"));
}

class FightDirector : public Behaviour {
 public:
  Ref<FirstPersonMover> Red, Blue;

 protected:
  void Start() override { StartRoutine(Run()); }
  void LateUpdate() override {
    // Every point of every sword trail, once per frame it is drawn.
    if (const SwordLineRenderManager* trails = SwordLineRenderManager::Instance())
      for (const Ref<SwordLineRenderer>& line : trails->Renderers)
        if (line) g_log.trailPoints += static_cast<long>(line->GetWorldPositions().size());
    for (FirstPersonMover* robot : {Red.get(), Blue.get()}) {
      if (robot == nullptr) continue;
      const int index = robot == Red.get() ? 0 : 1;
      if (robot->GetAttackCount() > _strikes[index]) {
        _strikes[index] = robot->GetAttackCount();
        ++g_log.strikes;
        Debug::Log("[Fight] strike: {} swings its sword", robot->CharacterName);
      }
      const bool down = robot->IsOnFloorFromKick() || robot->IsFalling();
      if (_down[index] && !down && robot->IsAlive()) {
        ++g_log.getUps;
        Debug::Log("[Fight] {} gets up", robot->CharacterName);
      }
      _down[index] = down;
    }
  }

 private:
  static void strike(FirstPersonMover* robot) {
    if (robot != nullptr && robot->IsAlive()) robot->SetAttackKeyDown(true);
  }

  // Puts a robot where the script needs it: Red at the centre facing +z, Blue
  // facing it from (x, z).
  static void place(FirstPersonMover* robot, float x, float z, float yaw) {
    if (robot == nullptr || !robot->IsAlive()) return;
    robot->transform()->SetPosition(Vector3(x, 0.0f, z));
    robot->transform()->SetEulerAngles(Vector3(0.0f, yaw, 0.0f));
    Debug::Log("[Fight] {} steps to ({:.2f}, {:.2f})", robot->CharacterName, x, z);
  }
  void placeBlue(float x, float z) { place(Blue.get(), x, z, 180.0f); }

  Routine Run() {
    co_await Wait::Seconds(1.0f);
    if (GameFlowManager* flow = GameFlowManager::Instance()) flow->SetHasRoundStarted(true);
    // Both right arms swing in one plane: Red's chop cuts Blue's sword arm, then
    // both chop at once and the blades meet.
    placeBlue(2.1f, 2.4f);
    co_await Wait::Seconds(0.3f);
    strike(Red.get());
    co_await Wait::Seconds(1.2f);
    for (int i = 0; i < 4 && g_log.blocks == 0; ++i) {
      strike(Red.get());
      strike(Blue.get());
      co_await Wait::Seconds(1.2f);
    }
    // Blue walks into Red and kicks it over; Red lies, then gets up.
    placeBlue(0.0f, 2.4f);
    Blue->SetVerticalMovement(1.0f);
    co_await Wait::Seconds(0.3f);
    Blue->SetVerticalMovement(0.0f);
    if (Blue->IsAlive()) Blue->SetSecondAttackKeyDown(true);
    co_await Wait::Seconds(3.0f);
    // Red presses attack to roll up and walks back.
    strike(Red.get());
    co_await Wait::Seconds(1.5f);
    place(Red.get(), 0.0f, 0.0f, 0.0f);
    // A chop comes down along a hanging arm and only splits it; Red's side
    // swing sweeps level across Blue's shoulders and takes a part off.
    for (const Vector3& at : kSideSwingPlaces) {
      if (g_log.severed > 0 || !Blue->IsAlive()) break;
      place(Red.get(), 0.0f, 0.0f, 0.0f);
      placeBlue(at.x, at.z);
      co_await Wait::Seconds(0.3f);
      if (!Red->IsAlive()) break;
      // The strike with the stick held sideways swings level instead of chopping down.
      Red->SetHorizontalMovement(1.0f);
      strike(Red.get());
      co_await Wait::Seconds(0.05f);
      Red->SetHorizontalMovement(0.0f);
      co_await Wait::Seconds(1.2f);
    }
    // Red chops down on Blue's head.
    place(Red.get(), 0.0f, 0.0f, 0.0f);
    placeBlue(1.05f, 2.4f);
    co_await Wait::Seconds(0.5f);
    for (int i = 0; i < 6 && Blue->IsAlive(); ++i) {
      strike(Red.get());
      co_await Wait::Seconds(1.2f);
    }
  }

  // Where Blue stands for Red's level swings: its left arm under the middle of the blade's sweep.
  static constexpr Vector3 kSideSwingPlaces[] = {{0.0f, 0.0f, 3.3f}, {0.0f, 0.0f, 3.7f}, {-0.4f, 0.0f, 3.0f},
                                                 {0.4f, 0.0f, 3.5f}, {0.0f, 0.0f, 2.9f}, {-0.8f, 0.0f, 3.3f}};

  int _strikes[2] = {0, 0};
  bool _down[2] = {false, false};
};

void onSoundStarted(const engine::AudioClip& clip) {
  ++g_log.sounds;
  Debug::Log("[Fight] sound: {}", clip.name());
}

void BuildScene(Scene&) {
  g_log = FightLog{};
  ReportingAudioDevice::SetListener(&onSoundStarted);
  GlobalEventManager* events = BuildSwordsmenScene("Fight");
  events->AddEventListener<Character*>(GlobalEvents::CharacterKilled,
                                       GlobalEventManager::TypedCallback<Character*>(&onCharacterKilled));
  FirstPersonMover* red = buildRobot("Red", Vector3::zero(), 0.0f, true);
  FirstPersonMover* blue = buildRobot("Blue", Vector3(0.0f, 0.0f, 2.4f), 180.0f, false);
  if (red == nullptr || blue == nullptr) {
    Debug::LogError("[Fight] the robots could not be built");
    return;
  }
  auto* director = GameObject::Create("Director")->AddComponent<FightDirector>();
  director->Red = red;
  director->Blue = blue;
}

bool Succeeded() {
  ReportingAudioDevice::SetListener(nullptr);
  const GlobalFireParticleSystem* fire = GlobalFireParticleSystem::Instance();
  Debug::Log("[Fight] strikes {}, blocks {}, cuts {}, limbs severed {}, kicks that fell {}, get-ups {}, killed {}",
             g_log.strikes, g_log.blocks, g_log.cuts, g_log.severed, g_log.fells, g_log.getUps, g_log.killed);
  Debug::Log("[Fight] sounds {}, sword trail points drawn {}, flames drawn {}", g_log.sounds, g_log.trailPoints,
             fire != nullptr ? fire->GetNumSpawned() : 0);
  return g_log.strikes > 0 && g_log.blocks > 0 && g_log.cuts > 0 && g_log.severed > 0 && g_log.fells > 0 &&
         g_log.getUps > 0 && g_log.killed == 1 && g_log.sounds > 0;
}

const HeadlessScenarioRegistration kScenario({
    "fight",
    "two scripted swordsmen fight on the single-player server: strikes, a sword block, cuts, a kick that fells a "
    "robot and its getting up, a severed part, and one death, with every sound it plays and its sword trails (45 "
    "seconds)",
    45.0,
    nullptr,
    [] {
      SceneManager::RegisterScene("Fight", BuildScene);
      SceneManager::LoadScene("Fight");
    },
    &Succeeded,
    &ShutDownSwordsmenScene,
    "the fight did not show a strike, a block, a cut, a severed limb, a felling kick, a get-up and one death, or "
    "played no sound",
});

}  // namespace
}  // namespace vornak::headless
