#include "ai/enemies/AILevelObjectTemplates.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "ai/behaviours/LevelEnemySpawnerStealthEnabler.h"
#include "ai/controllers/AIPathfindingLink.h"
#include "ai/enemies/EnemyTemplates.h"
#include "ai/enemies/FleetOverseerJumpPoint.h"
#include "ai/enemies/LevelEnemySpawner.h"
#include "core/PooledTemplate.h"
#include "editor/animation/PlayAnimationOnCharacter.h"
#include "editor/animation/PlayRealtimeSpeech.h"
#include "editor/workspace/LevelEditorToolRestriction.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace {

// A level maker places the arena's humanoid kinds by hand: the first
// swordsman and the rest (their robots named "Robots/Mech_<Kind>", their
// spawners after SpawnerName); the story's own robots come with their levels.
constexpr const char* kFirstSpawnedKind = "Swordsman1";

// The other kinds a level maker places, with the robot each stands for: the
// walkers, the raptors and the fleet's robots. The analysis bot's spawner is
// there for the story's levels; the level editor does not offer it (its path
// ends in "AnalysisBot"). Garbage robots have no spawner: the garbage system
// sends them out when a level is won. The battle cruisers are the last
// chapter's ships.
constexpr std::pair<const char*, const char*> kOtherSpawnedKinds[] = {
    {"Spidertron5000", "Robots/Spidertron5000"},
    {"Spidertron6000", "Robots/Spidertron6000"},
    {"FireRaptor", "Robots/Mech_FlameRaptor"},
    {"LaserRaptor", "Robots/Mech_LaserRaptor"},
    {"AnalysisBot", "Robots/AnalysisBotEnemy"},
    {"FleetAnalysisBot1", "Robots/FleetAnalysisBot1"},
    {"FleetAnalysisBot2", "Robots/FleetAnalysisBot2"},
    {"FleetAnalysisBot3", "Robots/FleetAnalysisBot3"},
    {"FleetAnalysisBot4", "Robots/FleetAnalysisBot4"},
    {"FleetOverseer", "Robots/Mech_FleetOverseer"},
    {"FleetCaptain", "Robots/Mech_FleetCaptain"},
    {"FleetCaptain2", "Robots/Mech_FleetCaptain2"},
    {"FleetCaptain3", "Robots/Mech_FleetCaptain3"},
    {"FleetCaptain4", "Robots/Mech_FleetCaptain4"},
    {"FleetCaptain5", "Robots/Mech_FleetCaptain5"},
    {"FleetCaptain6", "Robots/Mech_FleetCaptain6"},
    {"BattleCruiser", "Robots/BattleCruiser"},
    {"BattleCruiserGatling", "Robots/BattleCruiserGatling"},
    {"BattleCruiserSniper", "Robots/BattleCruiserSniper"},
    {"BattleCruiserRam", "Robots/BattleCruiserRam"},
    {"BattleCruiserMissiles", "Robots/BattleCruiserMissiles"},
    {"HumanBattleCruiser", "Robots/HumanBattleCruiser"}};

void add(const std::string& path, engine::TemplateBuilder builder) {
  if (engine::Template::Find(path) == nullptr) engine::Template::Register(engine::Template(path, std::move(builder)));
}

const engine::Template& moveRangePreview() {
  static const engine::Template sphere(
      AILevelObjectTemplates::MoveRangePreview,
      [](engine::GameObject& root, const engine::TemplateValues&) { root.AddComponent<DestroyAfterWait>(); });
  return sphere;
}

// A spawner finds its robot by name when it is built, so robots registered
// after the catalogue are found; a robot nobody registered leaves the spawner
// empty (it then spawns nothing) and says so.
void registerSpawner(const AILevelObjectTemplates::Spawner& spawner, bool humanoid, int voiceFrequency) {
  const std::string robotName = spawner.RobotTemplate;
  add(spawner.Path, [robotName, humanoid, voiceFrequency](engine::GameObject& root,
                                                          const engine::TemplateValues& values) {
    auto* placed = root.AddComponent<LevelEnemySpawner>();
    placed->EnemyTemplate = engine::Template::Find(robotName);
    if (placed->EnemyTemplate == nullptr)
      engine::Debug::LogWarning("{}: no robot template named {}; the spawner spawns nothing", root.name(), robotName);
    placed->SupportsColorOverride = values.GetBool("SupportsColorOverride", true);
    placed->ColorOverrideUsesMultiplayerStyle = values.GetBool("ColorOverrideUsesMultiplayerStyle", true);
    placed->DisableInWorkshopLevels = values.GetBool("DisableInWorkshopLevels", false);
    root.AddComponent<LevelEnemySpawnerStealthEnabler>();
    // A robot keeps its own size.
    root.AddComponent<LevelEditorToolRestriction>()->DisallowedTools = {LevelEditorToolType::Scale};
    if (!humanoid) return;
    // Level animations pose, arm and voice the humanoid kinds.
    root.AddComponent<PlayAnimationOnCharacter>();
    auto* voice = root.AddComponent<PlayRealtimeSpeech>();
    voice->VoiceSettings.Frequency = values.GetInt("VoiceFrequency", voiceFrequency);
    voice->VoiceSettings.MSPerSpeechFrame = values.GetInt("VoiceMSPerSpeechFrame", 11);
  });
}

void registerLink() {
  add(AILevelObjectTemplates::PathfindingLink, [](engine::GameObject& root, const engine::TemplateValues& values) {
    auto* link = root.AddComponent<AIPathfindingLink>();
    link->EndX = values.GetFloat("endX", link->EndX);
    link->EndY = values.GetFloat("endY", link->EndY);
    link->EndZ = values.GetFloat("endZ", link->EndZ);
    engine::GameObject* end = engine::GameObject::Create("EndNode", root.transform());
    end->transform()->SetLocalPosition(engine::Vector3(link->EndX, link->EndY, link->EndZ));
    link->EndNode = end->transform();
  });
}

}  // namespace

const std::vector<AILevelObjectTemplates::Spawner>& AILevelObjectTemplates::Spawners() {
  static const std::vector<Spawner> spawners = [] {
    std::vector<Spawner> made;
    made.push_back({SpawnerPath(kFirstSpawnedKind), std::string("Robots/Mech_") + kFirstSpawnedKind});
    for (const char* kind : EnemyTemplates::ArenaHumanoidKinds())
      made.push_back({SpawnerPath(kind), std::string("Robots/Mech_") + kind});
    for (const auto& [kind, robot] : kOtherSpawnedKinds) made.push_back({SpawnerPath(kind), robot});
    return made;
  }();
  return spawners;
}

std::string AILevelObjectTemplates::SpawnerName(std::string_view kind) {
  for (const auto& [robot, weapon] : {std::pair<std::string_view, std::string_view>{"Swordsman", "Sword"},
                                      std::pair<std::string_view, std::string_view>{"Bowman", "Bow"}})
    if (kind.starts_with(robot)) return std::string(weapon).append(kind.substr(robot.size()));
  return std::string(kind);
}

std::string AILevelObjectTemplates::SpawnerPath(std::string_view kind) {
  return std::string("Prefabs/LevelObjects/EnemySpawns/").append(SpawnerName(kind));
}

void AILevelObjectTemplates::Register() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // Each humanoid kind speaks a little lower than the one before it.
  int voiceFrequency = 240;
  for (const Spawner& spawner : Spawners()) {
    const bool humanoid = spawner.Path.find("EnemySpawns/") != std::string::npos &&
                          std::find_if(std::begin(kOtherSpawnedKinds), std::end(kOtherSpawnedKinds),
                                       [&](const auto& kind) { return spawner.RobotTemplate == kind.second; }) ==
                              std::end(kOtherSpawnedKinds);
    registerSpawner(spawner, humanoid, voiceFrequency);
    if (humanoid) voiceFrequency = std::max(120, voiceFrequency - 8);
  }
  registerLink();
  add(FleetOverseerJumpPoint,
      [](engine::GameObject& root, const engine::TemplateValues&) { root.AddComponent<::FleetOverseerJumpPoint>(); });
  if (LevelEnemySpawnerStealthEnabler::EnemyMoveRangePreviewTemplate == nullptr)
    LevelEnemySpawnerStealthEnabler::EnemyMoveRangePreviewTemplate = &moveRangePreview();
}

std::vector<std::string> AILevelObjectTemplates::Paths() {
  std::vector<std::string> paths;
  for (const Spawner& spawner : Spawners()) paths.push_back(spawner.Path);
  paths.emplace_back(PathfindingLink);
  paths.emplace_back(FleetOverseerJumpPoint);
  return paths;
}
