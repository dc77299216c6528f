#pragma once
// The humanoid enemy kinds as robot templates: each is the robots' humanoid
// robot with its own designer values (data/templates/Robots/Mech_<Kind>.json)
// and the swordsman AI tuned from the fighting preset its values name
// ("AIPreset", from data/templates/AIPresets/), with "AI.<field>" values of
// the kind over the preset's.

#include <span>
#include <string>

namespace engine {
class GameObject;
class TemplateValues;
}  // namespace engine

// Builds a robot of a kind on `root` from its template's values.
using RobotKindBuilder = void (*)(engine::GameObject& root, const engine::TemplateValues& values);

class EnemyTemplates {
 public:
  // Registers every humanoid kind's template by name ("Robots/Mech_<Kind>"),
  // the player's and the first swordsman's included, gives humanoid robots
  // their AI, and registers the other kinds' robots (raptors, garbage robots, walkers).
  static void Register();
  // The arena's humanoid kinds after the first swordsman ("Swordsman2" …
  // "KickBot2"): with it, the kinds a level maker places by hand.
  static std::span<const char* const> ArenaHumanoidKinds();
  // Registers a template "Robots/<kind>" for each kind, every one built by
  // `build`; each is made once, on the first call, so its values are read
  // from its file once.
  static void RegisterRobotKinds(std::span<const char* const> kinds, RobotKindBuilder build);
  // Adds the swordsman AI a robot's values ask for (nothing without "AIPreset").
  static void AddAIController(engine::GameObject& root, const engine::TemplateValues& values);
};
