// Our robots without any device: the player's robot and a swordsman built
// from their templates and the stored humanoid body idle, strike once each
// (every swing's events reaching the model once), and the swordsman is killed.
#include "HeadlessScenario.h"

#include <string>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Prelude.h"
#include "engine/animation/Animator.h"
#include "engine/core/Template.h"
#include "robots/CharacterAnimationManager.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "robots/HumanoidModel.h"
#include "robots/RobotTemplates.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace vornak::headless {
namespace {

// Slot 0 belongs to the player's robot and slot 1 to the swordsman, in the order Run builds them.
// The counts live outside the scene's objects because RobotsDemoSucceeded reads them without
// access to any component.
int g_swings[2] = {0, 0};
int g_cuts[2] = {0, 0};
int g_killed = 0;

// Sits beside a model's relay and counts the swing events its clips send.
class SwingCounter : public Behaviour {
 public:
  // Index into g_swings and g_cuts, so it must be 0 or 1. BuildRobot sets it as soon as the
  // component is added.
  int robot = 0;
  // The handlers are bound by name: the strings must match the event names the clips send, or the
  // counts stay at zero.
  SwingCounter() {
    RegisterMessage("OnSwordSwingStarted", &SwingCounter::OnSwordSwingStarted);
    RegisterMessage("OnSwordCutFinished", &SwingCounter::OnSwordCutFinished);
  }
  void OnSwordSwingStarted() { ++g_swings[robot]; }
  void OnSwordCutFinished() { ++g_cuts[robot]; }
};

// Builds a robot from its template and its model from the stored body.
CharacterModel* BuildRobot(const engine::Template& robotTemplate, const Vector3& at, int index) {
  GameObject* object = engine::Instantiate(robotTemplate, at, Quaternion::identity());
  auto* robot = object->GetComponent<FirstPersonMover>();
  const engine::Template* modelTemplate = RobotTemplates::FindModelTemplate(robotTemplate);
  // Run takes null as a failed build and stops there, before any strike.
  if (robot == nullptr || modelTemplate == nullptr) return nullptr;
  // The model becomes a child of the robot, so it moves with it; the zeroed local position puts it
  // exactly on the robot's origin.
  GameObject* modelObject = engine::Instantiate(*modelTemplate, object->transform());
  modelObject->transform()->SetLocalPosition(Vector3::zero());
  auto* model = modelObject->GetComponent<CharacterModel>();
  model->SetOwner(robot);
  model->CreateKickProbes(1.0f);
  model->SetObjectPusherActive(robot->IsPlayerTeam);
  if (CharacterAnimationManager* animations = CharacterAnimationManager::Instance())
    animations->CacheAnimationDurations(model->UpperAnimator->sharedController());
  // The counter has to be on the model's own object, since that is where the swing events arrive.
  modelObject->AddComponent<SwingCounter>()->robot = index;
  if (CharacterTracker* tracker = CharacterTracker::Instance()) tracker->TrackLivingCharacter(robot);
  return model;
}

class RobotsDirector : public Behaviour {
 protected:
  void Start() override { StartRoutine(Run()); }

 private:
  // The timeline is 0.5 s of idling, the strikes, 1.2 s for both swings to end, then the kill:
  // about 1.7 s, which fits in the scenario's 3 s.
  Routine Run() {
    CharacterModel* player = BuildRobot(RobotTemplates::Mech_Player, Vector3(0, 0, 0), 0);
    CharacterModel* enemy = BuildRobot(RobotTemplates::Mech_Swordsman1, Vector3(0, 0, 6), 1);
    if (player == nullptr || enemy == nullptr) {
      Debug::LogError("[RobotsDemo] the robots could not be built");
      // Stopping here leaves all counts at zero, so the scenario is reported as failed.
      co_return;
    }
    for (CharacterModel* model : {player, enemy}) {
      model->PlayUpper("Idle_Sword");
      model->PlayLegs("Idle");
    }
    co_await Wait::Seconds(0.5f);
    player->PlayUpper("StrikeRight");
    enemy->PlayUpper("StrikeLeft");
    co_await Wait::Seconds(1.2f);
    Debug::Log("[RobotsDemo] player swings {} cuts {}, swordsman swings {} cuts {}", g_swings[0], g_cuts[0],
               g_swings[1], g_cuts[1]);
    enemy->GetOwner()->Kill(player->GetOwner(), DamageSourceType::Sword, 0);
  }
};

void OnCharacterKilled(Character* killed) {
  ++g_killed;
  Debug::Log("[RobotsDemo] CharacterKilled {}", killed != nullptr ? killed->CharacterName : std::string("?"));
}

}  // namespace

void RegisterRobotsDemoScene() {
  SceneManager::RegisterScene("RobotsDemo", [](Scene&) {
    // Counts left from an earlier load would break the exact comparison in RobotsDemoSucceeded.
    g_swings[0] = g_swings[1] = g_cuts[0] = g_cuts[1] = g_killed = 0;
    auto* events = GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    // The listener is in place before the director exists, so the kill cannot come too early to be
    // counted.
    events->AddEventListener<Character*>(GlobalEvents::CharacterKilled,
                                         GlobalEventManager::TypedCallback<Character*>(&OnCharacterKilled));
    // BuildRobot skips the tracker and the animation manager silently when their instances are
    // missing, so both are created ahead of the director.
    GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    GameObject::Create("Animations")->AddComponent<CharacterAnimationManager>();
    GameObject::Create("Director")->AddComponent<RobotsDirector>();
  });
}

bool RobotsDemoSucceeded() {
  // The counts must be exactly one: an event that reaches the model twice gives 2 and fails, just
  // as a missing one does.
  return g_swings[0] == 1 && g_cuts[0] == 1 && g_swings[1] == 1 && g_cuts[1] == 1 && g_killed == 1;
}

namespace {

const HeadlessScenarioRegistration kScenario({
    "robots",
    "load the robots demo scene: two robots idle, strike, one is killed (3 seconds)",
    3.0,
    nullptr,
    [] {
      RegisterRobotsDemoScene();
      engine::SceneManager::LoadScene("RobotsDemo");
    },
    &RobotsDemoSucceeded,
    nullptr,
    "the robots demo did not run its course",
});

}  // namespace

}  // namespace vornak::headless
