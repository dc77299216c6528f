#pragma once
// Composable robots for behaviour tests: a humanoid robot built from a
// template with a composable controller running the given behaviours.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ai/behaviours/AIComposableBehaviourController.h"
#include "engine/core/Template.h"
#include "tests/ai/AIFixture.h"

namespace aitest {

class ComposableFixture : public AIFixture {
 protected:
  // A behaviour template that adds T, tuned by `tune`.
  template <class T>
  static engine::Template Behaviour(std::function<void(T&)> tune = {}) {
    return engine::Template("Test/Behaviour", [tune](engine::GameObject& root, const engine::TemplateValues&) {
      T* b = root.AddComponent<T>();
      if (tune) tune(*b);
    });
  }
  // An enemy robot at `position` facing +z whose composable AI runs `behaviours`.
  KeyedRobot* Composable(const engine::Vector3& position, std::vector<engine::Template> behaviours,
                         std::function<void(AIComposableBehaviourController&)> tune = {}) {
    const engine::Template robotTemplate("Test/Composable",
                                         [&](engine::GameObject& root, const engine::TemplateValues&) {
                                           root.AddComponent<KeyedRobot>();
                                           auto* ai = root.AddComponent<AIComposableBehaviourController>();
                                           ai->NearTurnSpeed = 0.01f;
                                           ai->AIBehaviourTemplates = behaviours;
                                           if (tune) tune(*ai);
                                         });
    engine::GameObject* made = engine::Instantiate(robotTemplate, nullptr, position, engine::Quaternion::identity());
    KeyedRobot* robot = made != nullptr ? made->GetComponent<KeyedRobot>() : nullptr;
    if (robot == nullptr) throw std::logic_error("the composable robot was not built");
    robot->IsPlayerTeam = false;
    network.Attach(robot);
    if (auto* state = robot->state()) state->SetIsAIControlled(true);
    return robot;
  }
  static AIComposableBehaviourController* AI(KeyedRobot* robot) {
    auto* ai = robot->GetComponent<AIComposableBehaviourController>();
    if (ai == nullptr) throw std::logic_error("the robot has no composable AI");
    return ai;
  }
  // The robot's first behaviour of kind T (it must have one).
  template <class T>
  static T* Get(KeyedRobot* robot) {
    T* behaviour = AI(robot)->GetBehaviour<T>();
    if (behaviour == nullptr) throw std::logic_error("the robot lacks a behaviour");
    return behaviour;
  }
};

}  // namespace aitest
