/*
 * Builds ready-made stealth enemies and their surroundings for tests. SetUp adds a physics manager
 * and a stealth manager to the base scene, then Enemy puts together a robot, an optional combat
 * controller and a child carrying the stealth controller with its two behaviours. WayPoint and
 * Wall place patrol points and box obstacles around it. An enemy and its way points are tied only
 * by the route name, so a test has to pass the same string to both.
 */
#pragma once
// Stealth enemies for the stealth tests: a humanoid enemy facing +z with an
// idle combat controller and, on a child, the stealth controller running the
// search and the patrol as the shipped template lists them.
#include <stdexcept>
#include <string>

#include "ai/behaviours/LevelEnemySpawnerStealthEnabler.h"
#include "ai/behaviours/LookForPlayerStealthAIBehaviour.h"
#include "ai/behaviours/PatrolAIBehaviour.h"
#include "ai/behaviours/StealthAIManager.h"
#include "ai/behaviours/StealthGameEnemyAIController.h"
#include "core/PhysicsManager.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "levels/objects/PatrolWayPoint.h"
#include "tests/ai/AIFixture.h"

namespace aitest {

class StealthFixture : public AIFixture {
 protected:
  void SetUp() override {
    AIFixture::SetUp();
    engine::GameObject::Create("Physics")->AddComponent<PhysicsManager>();
    stealthManager = engine::GameObject::Create("Stealth")->AddComponent<StealthAIManager>();
    stealthManager->Initialize();
  }

  // Plain pointers into components owned by their game objects. The combat pointer stays null when
  // Enemy is told to leave that controller out; the search and patrol pointers are set in every
  // value Enemy returns, because it throws otherwise.
  struct StealthEnemy {
    KeyedRobot* robot = nullptr;
    AIController* combat = nullptr;
    StealthGameEnemyAIController* stealth = nullptr;
    LookForPlayerStealthAIBehaviour* search = nullptr;
    PatrolAIBehaviour* patrol = nullptr;
  };

  // The search is tuned so that nothing but what a test does moves it on.
  StealthEnemy Enemy(const engine::Vector3& position, const std::string& route = {},
                     float playerRangeToStartMove = 0.0f, bool withCombatController = true) {
    StealthEnemy made;
    made.robot = Robot(Side::Enemy, position, "StealthEnemy");
    if (withCombatController) {
      made.combat = made.robot->gameObject()->AddComponent<AIController>();
      // Switched off before the stealth controller is initialized, so the enemy starts with its
      // combat AI idle.
      made.combat->SetEnabled(false);
    }
    const engine::Template search("Test/Search", [](engine::GameObject& root, const engine::TemplateValues&) {
      auto* b = root.AddComponent<LookForPlayerStealthAIBehaviour>();
      b->RangeToStopWalking = 1.0f;
      b->StuckThreshold = -1.0f;
      b->SeekJumpPadIfTargetAboveY = 100.0f;
      // A wait of 100 s, like the 100 s of seeing the player from afar below, outlasts a test that
      // steps a few seconds.
      b->WaitBeforeInvestigating = 100.0f;
      b->TimeSeeingPlayerFromAfarBeforeActivating = 100.0f;
      b->WaitBetweenCanSeePlayerChecks = {0.1f, 0.1f};
      b->InvestigatingWithoutMovingTimeout = 2.0f;
      b->WaitBeforeWalkingBackAfterInvestigating = 1.0f;
    });
    const engine::Template patrol("Test/Patrol", [](engine::GameObject& root, const engine::TemplateValues&) {
      auto* b = root.AddComponent<PatrolAIBehaviour>();
      b->RangeToStopWalking = 1.0f;
      b->StuckThreshold = -1.0f;
      b->SeekJumpPadIfTargetAboveY = 100.0f;
    });
    // The lambda holds the two local templates by reference, so this template must be instantiated
    // before Enemy returns, as happens just below.
    const engine::Template controller("Test/Stealth", [&](engine::GameObject& root, const engine::TemplateValues&) {
      auto* c = root.AddComponent<StealthGameEnemyAIController>();
      c->DefaultMoveAndRotate = false;
      c->NearTurnSpeed = 0.01f;
      c->AIBehaviourTemplates = {search, patrol};
    });
    engine::GameObject* child = engine::Instantiate(controller, made.robot->transform());
    made.stealth = child->GetComponent<StealthGameEnemyAIController>();
    auto* enabler = made.robot->gameObject()->AddComponent<LevelEnemySpawnerStealthEnabler>();
    // The enabler's fields are filled before Initialize receives it.
    enabler->UseStealthGameAI = true;
    enabler->PatrolRouteName = route;
    made.stealth->Initialize(made.combat, made.robot, enabler, playerRangeToStartMove);
    made.search = made.stealth->GetBehaviour<LookForPlayerStealthAIBehaviour>();
    made.patrol = made.stealth->GetBehaviour<PatrolAIBehaviour>();
    // Google Test's fatal assertions need a function returning void, so a missing behaviour is
    // reported by throwing, before a test can use a null pointer.
    if (made.search == nullptr || made.patrol == nullptr) throw std::logic_error("the stealth behaviours are missing");
    return made;
  }

  PatrolWayPoint* WayPoint(const engine::Vector3& at, const std::string& route, const char* name = "WayPoint") {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetPosition(at);
    auto* point = object->AddComponent<PatrolWayPoint>();
    point->RouteName = route;
    return point;
  }

  void Wall(const engine::Vector3& centre, const engine::Vector3& size) {
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->SetLayer(engine::LayerMask::NameToLayer("Environment"));
    wall->transform()->SetPosition(centre);
    wall->AddComponent<engine::BoxCollider>()->SetSize(size);
  }

  static LookForPlayerState State(const KeyedRobot* robot) { return robot->GetLookForPlayerState(); }

  StealthAIManager* stealthManager = nullptr;
};

}  // namespace aitest
