/*
 * Registers the templates that enemy robots are built from and gives those robots their AI.
 * Register installs AddAIController as the hook of RobotTemplates, then registers the templates it
 * makes from the kind tables and lets the other template classes add theirs. The templates made
 * here live in function-local statics: they are built on the first call and only handed to the
 * registry again on later ones. When a robot's values name a preset, AddAIController fetches it
 * from a cache and applies it beneath the robot's own AI values.
 */
#include "ai/enemies/EnemyTemplates.h"

#include <map>

#include "ai/behaviours/AIBehaviourTemplates.h"
#include "ai/controllers/AISwordsmanController.h"
#include "ai/enemies/AnalysisBotCharacter.h"
#include "ai/enemies/GarbageRobotTemplates.h"
#include "ai/enemies/RidableCharacter.h"
#include "ai/enemies/WalkerTemplates.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "robots/FirstPersonMover.h"
#include "robots/RobotTemplates.h"
#include "story/space/BattleCruiserTemplates.h"

namespace {

// The arena's humanoid kinds besides the player's robot and the first
// swordsman.
constexpr const char* kArenaHumanoidKinds[] = {"Swordsman2",
                                               "Swordsman3",
                                               "Swordsman4",
                                               "Swordsman5",
                                               "Bowman1",
                                               "Bowman2",
                                               "Bowman3",
                                               "Bowman4",
                                               "Bowman5",
                                               "Bowman2_Stationary",
                                               "Bowman4_Stationary",
                                               "Sprinter1",
                                               "Sprinter2",
                                               "SprinterBowman",
                                               "Hammer1",
                                               "Hammer2",
                                               "Hammer3",
                                               "Hammer5",
                                               "JetpackHammer",
                                               "Spear1",
                                               "Spear2",
                                               "Spear3",
                                               "Spear4",
                                               "Spear5",
                                               "JetpackSpear1",
                                               "JetpackSpear2",
                                               "KickBot",
                                               "KickBot2"};

// The story's own humanoid robots (they come with its levels).
constexpr const char* kStoryHumanoidKinds[] = {
    "BusinessSword", "BusinessHammer", "BusinessJetpack", "ArmorBot",      "CheerBot",      "FleetOverseer",
    "FleetCaptain",  "FleetCaptain2",  "FleetCaptain3",   "FleetCaptain4", "FleetCaptain5", "FleetCaptain6",
    "PlayerDummy",   "Zombie1",        "Zombie2",         "Zombie3",       "Zombie4"};

// The analysis bots: humanoids of their own class.
constexpr const char* kAnalysisBotKinds[] = {"AnalysisBotEnemy", "FleetAnalysisBot1", "FleetAnalysisBot2",
                                             "FleetAnalysisBot3", "FleetAnalysisBot4"};

// The raptors: humanoid robots on a raptor's body that others may ride.
constexpr const char* kRaptorKinds[] = {"Mech_FlameRaptor", "Mech_LaserRaptor"};

// A fighting preset: a template that holds only values.
const engine::TemplateValues* Preset(const std::string& name) {
  // Holds one template per preset name for the life of the program. Map entries do not move on
  // insertion and none is erased here, so a reference into a cached template survives later
  // lookups.
  static std::map<std::string, engine::Template> presets;
  auto found = presets.find(name);
  if (found == presets.end())
    found = presets
                .emplace(name, engine::Template("AIPresets/" + name,
                                                [](engine::GameObject&, const engine::TemplateValues&) {}))
                .first;
  // No values at all counts as no such preset. The empty template stays cached, so asking for the
  // same name again gives null without making it a second time.
  const engine::TemplateValues& values = found->second.values();
  return values.empty() ? nullptr : &values;
}

}  // namespace

// Settings go on in layers: the controller's own defaults, then the preset, then the robot's "AI."
// values. A robot whose values name no preset gets no controller from here.
void EnemyTemplates::AddAIController(engine::GameObject& root, const engine::TemplateValues& values) {
  const std::string presetName = values.GetString("AIPreset");
  if (presetName.empty()) return;
  auto* ai = root.AddComponent<AISwordsmanController>();
  if (const engine::TemplateValues* preset = Preset(presetName)) {
    ai->ApplyValues(*preset);
  } else {
    engine::Debug::LogWarning("EnemyTemplates: no AI preset \"{}\"; the AI keeps its defaults", presetName);
  }
  // Must come last so the robot's own value wins: with a field at 2 in the preset and at 3 under
  // "AI.", the controller ends with 3. It also runs when the preset was not found.
  ai->ApplyValues(values, "AI.");
}

std::span<const char* const> EnemyTemplates::ArenaHumanoidKinds() { return kArenaHumanoidKinds; }

void EnemyTemplates::RegisterRobotKinds(std::span<const char* const> kinds, RobotKindBuilder build) {
  // Shared by all calls and keyed by the full name. A kind passed again with another `build`
  // therefore keeps the template and builder of its first call.
  static std::map<std::string, engine::Template, std::less<>> made;
  for (const char* kind : kinds) {
    const std::string name = std::string("Robots/") + kind;
    auto found = made.find(name);
    if (found == made.end()) found = made.emplace(name, engine::Template(name, build)).first;
    // Done for found templates too, so each call registers all of its kinds again without
    // rebuilding them.
    engine::Template::Register(found->second);
  }
}

void EnemyTemplates::Register() {
  AIBehaviourTemplates::Register();
  // Set before the robot templates below are registered, so a robot built from one of them finds
  // the hook in place.
  RobotTemplates::AddAIController = &EnemyTemplates::AddAIController;
  RobotTemplates::Register();
  static const std::vector<engine::Template> kinds = [] {
    std::vector<engine::Template> made;
    // These two tables hold bare kinds and the prefix is added here: "Swordsman2" becomes
    // "Mech_Swordsman2".
    for (const char* kind : kArenaHumanoidKinds)
      made.push_back(RobotTemplates::MakeHumanoid(std::string("Mech_") + kind));
    for (const char* kind : kStoryHumanoidKinds)
      made.push_back(RobotTemplates::MakeHumanoid(std::string("Mech_") + kind));
    return made;
  }();
  for (const engine::Template& kind : kinds) engine::Template::Register(kind);
  static const std::vector<engine::Template> analysisBots = [] {
    std::vector<engine::Template> made;
    // Names from this table go in unprefixed, so an entry must be the full template name. The
    // function passed along picks the class of the mover component, here AnalysisBotCharacter in
    // place of the usual one.
    for (const char* kind : kAnalysisBotKinds)
      made.push_back(RobotTemplates::MakeHumanoid(kind, [](engine::GameObject& root) -> FirstPersonMover* {
        return root.AddComponent<AnalysisBotCharacter>();
      }));
    return made;
  }();
  for (const engine::Template& kind : analysisBots) engine::Template::Register(kind);
  static const std::vector<engine::Template> raptors = [] {
    std::vector<engine::Template> made;
    for (const char* kind : kRaptorKinds)
      made.push_back(RobotTemplates::MakeHumanoid(kind, [](engine::GameObject& root) -> FirstPersonMover* {
        // Riding is a component of its own beside an ordinary FirstPersonMover. The mover is what
        // gets returned, since MakeHumanoid expects the robot's character back. The table's names
        // already carry "Mech_".
        root.AddComponent<RidableCharacter>();
        return root.AddComponent<FirstPersonMover>();
      }));
    return made;
  }();
  for (const engine::Template& kind : raptors) engine::Template::Register(kind);
  GarbageRobotTemplates::Register();
  WalkerTemplates::Register();
  BattleCruiserTemplates::Register();
}
