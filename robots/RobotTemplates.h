#pragma once
// The humanoid robots our content defines: the player's robot and the first
// swordsman. Each template builds the robot's object with its designer values
// from data/templates/Robots/<name>.json; the robot builds its model from the
// stored humanoid body when it is initialised (the value
// "CharacterModelTemplate" names it).
#include <string>

#include "engine/core/Template.h"

namespace engine {
class GameObject;
}
class Character;
class FirstPersonMover;

class RobotTemplates {
 public:
  static const engine::Template Mech_Player;
  static const engine::Template Mech_Swordsman1;

  // Registers both by name ("Robots/Mech_Player", "Robots/Mech_Swordsman1").
  static void Register();
  // Every network session set up from now on builds a player robot's entity
  // as the whole robot from Mech_Player, so a client of a match sees (and
  // predicts) the players' robots the server makes; once.
  static void RegisterPlayerNetworkTemplate();
  // Adds the humanoid robot component of a template (a FirstPersonMover or a kind of it).
  using RobotMaker = FirstPersonMover* (*)(engine::GameObject& root);
  // A humanoid robot template named "Robots/<name>" (its values from
  // data/templates/Robots/<name>.json); `makeRobot` picks the robot's class.
  static engine::Template MakeHumanoid(const std::string& name, RobotMaker makeRobot = nullptr);
  // Sets the values every robot kind shares (kind, name, team, speed, the
  // audience's spawn name, cost and tiers) from its template's values.
  static void ApplyCharacterValues(Character& robot, const engine::TemplateValues& values);
  // Sets the robot's designer values from its template's values.
  static void ApplyHumanoidValues(FirstPersonMover& robot, const engine::TemplateValues& values);
  // Set from above: gives a humanoid robot the AI its values ask for.
  static inline void (*AddAIController)(engine::GameObject& root, const engine::TemplateValues& values) = nullptr;
  // The model template a robot template names: the stored humanoid body for
  // "Robots/HumanoidModel", the stored body of a layout in the humanoid's form
  // for "bodies/<Layout>", else a registered template of that name, else none.
  static const engine::Template* FindModelTemplate(const engine::Template& robotTemplate);
  static const engine::Template* FindModelTemplateNamed(const std::string& name);
};
