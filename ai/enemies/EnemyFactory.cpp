/*
 * Fills the enemy table from template values, spawns robots from its rows and answers questions
 * about their spawn names and costs. ApplyValues has to run before the lookups: it replaces
 * Enemies, drops the spawn name index and sees that the network step is registered. The SpawnEnemy
 * forms all end in the SpawnEnemyWithRotation that takes a template, which instantiates the robot,
 * attaches it to the network session where one is needed and creates its model last. Lookups and
 * the index hand out pointers into Enemies, so a change to that vector leaves them stale.
 */
#include "ai/enemies/EnemyFactory.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/WorldQueries.h"
#include "core/persistence/records/LevelEditorLevelData.h"
#include "core/util/ShuffleUtils.h"
#include "editor/workspace/LevelEditorScreenshotManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/NetworkInternal_User.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"
#include "robots/GarbagePusher.h"
#include "robots/KickTriggerProbe.h"

namespace {

// A trigger sphere with a kick probe, sized by the template's values.
engine::Template KickProbe(const char* name) {
  // The lambda captures nothing: a probe's numbers come from the values it is instantiated with,
  // so the templates made here differ only in name. A radius that is not given is 0.5.
  return engine::Template(name, [](engine::GameObject& root, const engine::TemplateValues& v) {
    root.transform()->SetLocalPosition(v.GetVector3("LocalPosition"));
    auto* sphere = root.AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(v.GetFloat("Radius", 0.5f));
    sphere->SetCenter(v.GetVector3("Center"));
    // A kinematic body makes the trigger report what it sweeps through.
    root.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* probe = root.AddComponent<KickTriggerProbe>();
    probe->MultiplayerScale = v.GetFloat("MultiplayerScale", 0.0f);
    probe->SendFlyingRelativeProbePos = v.GetBool("SendFlyingRelativeProbePos", false);
    probe->DisableKickingGarbage = v.GetBool("DisableKickingGarbage", false);
  });
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The character goes through unsigned char because std::tolower is undefined for negative values
  // other than EOF, which a plain char outside ASCII can be.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Empty text counts as blank too, since all_of holds for an empty range.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The network template named as the robot template without its folder
// ("Robots/Mech_Swordsman1" is "Mech_Swordsman1"; 0: none).
int NetTemplateIdFor(const engine::Template& robotTemplate) {
  const std::string& name = robotTemplate.name();
  // In "Robots/Mech_Swordsman1" the slash is at 6, so the leaf starts at 7. Without a slash rfind
  // gives npos, and npos + 1 wraps to 0, which takes the whole name.
  const std::string_view leaf = std::string_view(name).substr(name.rfind('/') + 1);
  for (const NetTemplateEntry& entry : NetTemplates::All())
    if (leaf == entry.name) return entry.id;
  return 0;
}

}  // namespace

const engine::Template EnemyFactory::KickTriggerProbeTemplate = KickProbe("Probes/KickTriggerProbe");
const engine::Template EnemyFactory::ShieldKickTriggerProbeTemplate = KickProbe("Probes/ShieldKickTriggerProbe");
const engine::Template EnemyFactory::TailKickTriggerProbeTemplate = KickProbe("Probes/TailKickTriggerProbe");
const engine::Template EnemyFactory::AnalysisBotBodyKickProbeTemplate = KickProbe("Probes/AnalysisBotBodyKickProbe");
// A trigger sphere like the kick probes, but given no rigidbody here. Without values the radius is
// 1 and the added velocity 0.5.
const engine::Template EnemyFactory::GarbagePusherTemplate("Probes/GarbagePusher", [](engine::GameObject& root,
                                                                                      const engine::TemplateValues& v) {
  root.transform()->SetLocalPosition(v.GetVector3("LocalPosition"));
  auto* sphere = root.AddComponent<engine::SphereCollider>();
  sphere->SetIsTrigger(true);
  sphere->SetRadius(v.GetFloat("Radius", 1.0f));
  root.AddComponent<GarbagePusher>()->VelocityMagnitudeToAdd = v.GetFloat("VelocityMagnitudeToAdd", 0.5f);
});

// ---------------------------------------------------------------- the table

EnemyTemplateAudienceInfo EnemyTemplateAudienceInfo::Of(const engine::Template& robotTemplate) {
  EnemyTemplateAudienceInfo info;
  // The defaults, an empty name and cost -1, already say that the audience cannot spawn it.
  if (!robotTemplate.valid()) return info;
  const engine::TemplateValues& v = robotTemplate.values();
  info.CharacterType = CharacterTypeOf(robotTemplate);
  info.SpawnID = v.GetString("SpawnID");
  info.SpawnCost = SpawnCostOf(robotTemplate);
  info.MinTwitchAutoSpawnTier = static_cast<DifficultyTier>(v.GetInt("MinTwitchAutoSpawnTier", 0));
  info.MaxTwitchAutoSpawnTier = static_cast<DifficultyTier>(v.GetInt("MaxTwitchAutoSpawnTier", 0));
  return info;
}

EnemyType EnemyTemplateAudienceInfo::CharacterTypeOf(const engine::Template& robotTemplate) {
  if (!robotTemplate.valid()) return EnemyType::None;
  return static_cast<EnemyType>(robotTemplate.values().GetInt("CharacterType", 0));
}

// -1 stands for no cost, which keeps it apart from a real cost of 0: a free robot can still be
// spawned by name.
int EnemyTemplateAudienceInfo::SpawnCostOf(const engine::Template& robotTemplate) {
  if (!robotTemplate.valid()) return -1;
  return robotTemplate.values().GetInt("SpawnCost", -1);
}

std::string EnemyTemplateAudienceInfo::SpawnIDOf(const engine::Template& robotTemplate) {
  if (!robotTemplate.valid()) return {};
  return robotTemplate.values().GetString("SpawnID");
}

engine::Template EnemyFactory::MakeTemplate() {
  return engine::Template("EnemyFactory", [](engine::GameObject& root, const engine::TemplateValues& values) {
    // The values are applied while the object is being built, so the table is filled when the
    // instantiation returns.
    root.AddComponent<EnemyFactory>()->ApplyValues(values);
  });
}

// Replaces the whole table, so it can be called again. Rows are read as "Enemies.0.", "Enemies.1."
// and so on up to the first index without an EnemyType; a gap ends the table, so of rows 0, 1 and
// 3 only the first two are read.
void EnemyFactory::ApplyValues(const engine::TemplateValues& values) {
  Enemies.clear();
  std::string missing;
  for (int i = 0;; ++i) {
    const std::string row = "Enemies." + std::to_string(i) + ".";
    if (!values.Has(row + "EnemyType")) break;
    EnemyConfiguration configuration;
    configuration.EnemyType = static_cast<EnemyType>(values.GetInt(row + "EnemyType"));
    const std::string name = values.GetString(row + "EnemyTemplate");
    if (const engine::Template* found = engine::Template::Find(name)) {
      configuration.EnemyTemplate = *found;
    } else if (!name.empty()) {
      missing += (missing.empty() ? "" : ", ") + name;
    }
    // A row whose template was not found is kept with an invalid one: GetEnemyConfiguration still
    // finds the kind, while GetEnemyTemplate returns null for it.
    Enemies.push_back(std::move(configuration));
  }
  // The kinds whose robots are not built yet spawn nothing (each spawn says so).
  if (!missing.empty()) engine::Debug::LogWarning("EnemyFactory: no robot template named {}", missing);
  EnemyNameReplacements.Entries.clear();
  for (int i = 0;; ++i) {
    const std::string entry = "EnemyNameReplacements." + std::to_string(i) + ".";
    // Ends at the first gap, as the rows do.
    if (!values.Has(entry + "FindSubstring")) break;
    EnemyNameReplacements.Entries.push_back(
        {values.GetString(entry + "FindSubstring"), values.GetString(entry + "ReplaceWith")});
  }
  // The index points at templates in the old rows, so it must go; the next lookup by spawn name
  // builds it anew.
  _enemyCharactersBySpawnID.reset();
  RegisterNetworkTemplates();
}

void EnemyFactory::RegisterNetworkTemplates() {
  // One flag for the whole process: a factory built again with a later scene must not add the step
  // a second time.
  static bool registered = false;
  if (registered) return;
  registered = true;
  NetworkInternal_User::AddSetupStep([](engine::net::NetSession& session) {
    // Looked up when a session is set up and not captured beforehand, so the step uses the factory
    // that exists at that moment and registers nothing if there is none.
    const EnemyFactory* factory = EnemyFactory::Instance();
    if (factory == nullptr) return;
    for (const EnemyConfiguration& row : factory->Enemies) {
      // The template the name finds lives as long as the program; the row's copy goes with the scene.
      const engine::Template* robot =
          row.EnemyTemplate.valid() ? engine::Template::Find(row.EnemyTemplate.name()) : nullptr;
      const int id = robot != nullptr ? NetTemplateIdFor(*robot) : 0;
      // An id of 0 covers both a row without a robot and a robot without a network template;
      // neither is registered.
      if (id == 0) continue;
      for (const NetTemplateEntry& entry : NetTemplates::All())
        if (entry.id == id)
          if (const engine::net::TypeDescriptor* state = NetTypeCatalogue::FindByName(entry.stateType))
            engine::net::RegisterObjectTemplate(session, id, state->typeKey(), *robot);
    }
  });
}

const EnemyConfiguration* EnemyFactory::GetEnemyConfiguration(EnemyType enemyType) const {
  for (const EnemyConfiguration& row : Enemies)
    if (row.EnemyType == enemyType) return &row;
  return nullptr;
}

const engine::Template* EnemyFactory::GetEnemyTemplate(EnemyType enemyType) const {
  const EnemyConfiguration* row = GetEnemyConfiguration(enemyType);
  // Null has two causes here: no row for the kind, or a row whose template is invalid.
  return row != nullptr && row->EnemyTemplate.valid() ? &row->EnemyTemplate : nullptr;
}

// ---------------------------------------------------------------- spawning

engine::Transform* EnemyFactory::SpawnEnemy(EnemyType enemyType, const engine::Vector3& spawnPosition,
                                            const engine::Vector3& lookAtPoint) {
  // Only the turn about y is taken from the direction, so the robot stands upright even when the
  // point lies above or below it.
  const float yaw = WorldQueries::GetRotationYFromDirection(lookAtPoint - spawnPosition);
  return SpawnEnemyWithRotation(enemyType, spawnPosition, engine::Vector3(0.0f, yaw, 0.0f), nullptr);
}

engine::Transform* EnemyFactory::SpawnEnemy(const engine::Template& enemyTemplate, const engine::Vector3& spawnPosition,
                                            const engine::Vector3& lookAtPoint) {
  const float yaw = WorldQueries::GetRotationYFromDirection(lookAtPoint - spawnPosition);
  return SpawnEnemyWithRotation(enemyTemplate, spawnPosition, engine::Vector3(0.0f, yaw, 0.0f), nullptr);
}

engine::Transform* EnemyFactory::SpawnEnemyWithRotation(EnemyType enemyType, const engine::Vector3& spawnPosition,
                                                        const engine::Vector3& spawnRotation,
                                                        const engine::Template* characterModelOverride) {
  const engine::Template* enemyTemplate = GetEnemyTemplate(enemyType);
  if (enemyTemplate == nullptr) {
    engine::Debug::LogWarning("EnemyFactory: enemy kind {} has no robot template; nothing spawned",
                              static_cast<int>(enemyType));
    return nullptr;
  }
  return SpawnEnemyWithRotation(*enemyTemplate, spawnPosition, spawnRotation, characterModelOverride);
}

engine::Transform* EnemyFactory::SpawnEnemyWithRotation(const engine::Template& enemyTemplate,
                                                        const engine::Vector3& spawnPosition,
                                                        const engine::Vector3& spawnRotation,
                                                        const engine::Template* characterModelOverride) {
  if (!enemyTemplate.valid()) return nullptr;
  namespace net = engine::net;
  // In the level editor, without a game mode or while a screenshot is taken, the robot is a plain
  // object: it needs no session and gets no network entity. Anywhere else a running session in the
  // server role is required.
  const bool plainObject = GameModeManager::Is(GameMode::LevelEditor) || GameModeManager::Is(GameMode::None) ||
                           LevelEditorScreenshotManager::_isScreenshotting;
  net::NetSession* session = net::Network::session();
  // Past this check the session is known to be non-null for networked robots, which the attach
  // below relies on. For plain objects it may be null and is not used.
  if (!plainObject && (session == nullptr || !session->IsRunning() || !session->IsServer())) {
    engine::Debug::LogError("Only the server may spawn enemies!");
    return nullptr;
  }

  engine::GameObject* robot = engine::Instantiate(enemyTemplate, LevelSpecificWorldRoot::GetTransform(), spawnPosition,
                                                  engine::Quaternion::Euler(spawnRotation));
  if (robot == nullptr) return nullptr;
  engine::Transform* root = robot->transform();
  net::NetEntity* entity = nullptr;
  if (!plainObject) {
    const int templateId = NetTemplateIdFor(enemyTemplate);
    // Without a network template, or if the attach fails, the spawn still goes on and the robot is
    // returned with no entity.
    entity = templateId != 0 ? net::AttachObject(*session, templateId, *robot) : nullptr;
    if (entity == nullptr)
      engine::Debug::LogWarning("EnemyFactory: \"{}\" has no network template; the robot stays local",
                                enemyTemplate.name());
  }
  // The pose is written again after the attach, so the spawn values hold whatever the steps before
  // did to it.
  root->SetPosition(spawnPosition);
  root->SetEulerAngles(spawnRotation);

  if (auto* character = robot->GetComponent<Character>()) {
    character->SetSpawnPosition(spawnPosition);
    // The AI flag lives in the character's state, so it is set only for a robot with an entity
    // whose character is not detached. A local robot gets just its spawn position.
    if (entity != nullptr && !character->IsDetached()) {
      if (ICharacterState* state = character->state()) state->SetIsAIControlled(true);
    }
  }
  if (entity != nullptr) entity->TakeControl();

  if (auto* mover = robot->GetComponent<FirstPersonMover>()) {
    // In the level editor the robot stays where it was put. Elsewhere it is raised out of the
    // ground, and only without a game mode is it also lowered onto it.
    if (!GameModeManager::Is(GameMode::LevelEditor)) {
      mover->PushUpIfUnderGround();
      if (GameModeManager::Is(GameMode::None)) mover->PushDownIfAboveGround();
    }
    // The caller's model goes before the mover's own template.
    mover->CreateCharacterModel(characterModelOverride != nullptr ? characterModelOverride
                                                                  : mover->CharacterModelTemplate);
  }
  return root;
}

// ---------------------------------------------------------------- audience

void EnemyFactory::buildSpawnIDTable() {
  // Creates the empty map first, so that a table with no spawnable rows also counts as built and
  // is not gone through again on each lookup.
  _enemyCharactersBySpawnID.emplace();
  for (const EnemyConfiguration& row : Enemies) {
    if (!row.EnemyTemplate.valid()) continue;
    const EnemyTemplateAudienceInfo info = EnemyTemplateAudienceInfo::Of(row.EnemyTemplate);
    // Assigning through the index operator overwrites, which is what lets the later row win. Keys
    // are in lower case, so a lookup has to lower its name as well.
    if (info.IsTwitchSpawnable()) (*_enemyCharactersBySpawnID)[Lower(info.SpawnID)] = &row.EnemyTemplate;
  }
}

const engine::Template* EnemyFactory::GetEnemyTemplateFromSpawnID(const std::string& spawnID) {
  if (!_enemyCharactersBySpawnID) buildSpawnIDTable();
  const auto found = _enemyCharactersBySpawnID->find(Lower(spawnID));
  return found != _enemyCharactersBySpawnID->end() ? found->second : nullptr;
}

const engine::Template* EnemyFactory::GetEnemyTemplateFromCorrectedSpawnID(const std::string& spawnID) {
  if (IsBlank(spawnID)) return nullptr;
  // The name is tried as typed first, so a correction cannot redirect a name that already matches.
  // The replacements get it in lower case, and the corrected name has one more try before null is
  // returned.
  if (const engine::Template* found = GetEnemyTemplateFromSpawnID(spawnID)) return found;
  const std::string corrected = EnemyNameReplacements.ReplaceFirstCached(Lower(spawnID));
  return GetEnemyTemplateFromSpawnID(corrected);
}

const engine::Template* EnemyFactory::GetRandomEnemyTemplateForTier(DifficultyTier tier) const {
  std::vector<const engine::Template*> candidates;
  for (const EnemyConfiguration& row : Enemies) {
    if (!row.EnemyTemplate.valid()) continue;
    const EnemyTemplateAudienceInfo info = EnemyTemplateAudienceInfo::Of(row.EnemyTemplate);
    // Both bounds are included: a template from tier 2 to 4 is a candidate at 2, 3 and 4. Bounds
    // left out of the values read as 0, which admits only the tier with that value.
    if (info.IsTwitchSpawnable() && info.MinTwitchAutoSpawnTier <= tier && tier <= info.MaxTwitchAutoSpawnTier)
      candidates.push_back(&row.EnemyTemplate);
  }
  // PickRandom is reached only with at least one candidate.
  if (candidates.empty()) return nullptr;
  return ShuffleUtils::PickRandom(candidates);
}

std::vector<std::string> EnemyFactory::GetAllTwitchSpawnIDs() const {
  std::vector<std::string> names;
  for (const EnemyConfiguration& row : Enemies) {
    if (!row.EnemyTemplate.valid()) continue;
    const EnemyTemplateAudienceInfo info = EnemyTemplateAudienceInfo::Of(row.EnemyTemplate);
    // Stricter than IsTwitchSpawnable: a robot that costs 0 is left out of this list, though it
    // can be found by name and appears in the cost listing.
    if (!info.SpawnID.empty() && info.SpawnCost > 0) names.push_back(info.SpawnID);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> EnemyFactory::GetEnemySpawnCostString(int maxChars) const {
  // The result has at least this heading, even when nothing can be spawned.
  std::vector<std::string> lines{"Enemies:"};
  bool first = true;
  for (const EnemyConfiguration& row : Enemies) {
    if (!row.EnemyTemplate.valid()) continue;
    const EnemyTemplateAudienceInfo info = EnemyTemplateAudienceInfo::Of(row.EnemyTemplate);
    if (!info.IsTwitchSpawnable()) continue;
    const std::string item = Lower(info.SpawnID) + " (" + std::to_string(info.SpawnCost) + ")";
    std::string& line = lines.back();
    // The 2 allows for the ", " separator. "Enemies:" has 8 characters and "sword1 (3)" has 10, so
    // with a limit of 20 the item stays on the line, and with 19 it opens a new one. The casts
    // keep the comparison signed; as an unsigned number a negative limit would turn huge.
    if (static_cast<long long>(line.size()) + 2 + static_cast<long long>(item.size()) > maxChars) {
      // Adding to lines may move its strings, so the reference above must not be used after this.
      lines.push_back("Enemies (continued): " + item);
    } else {
      line += (first ? " " : ", ") + item;
    }
    first = false;
  }
  return lines;
}

int EnemyFactory::GetTotalPointCost(const LevelEditorDifficultyData& difficultyData) const {
  int total = 0;
  for (const EnemyCount& count : difficultyData.EnemiesInLevel) {
    const engine::Template* enemyTemplate = GetEnemyTemplate(count.EnemyType);
    if (enemyTemplate == nullptr) {
      engine::Debug::LogWarning("EnemyFactory: enemy kind {} has no row; priced 0", static_cast<int>(count.EnemyType));
      // The other kinds are still summed, so one unknown kind does not spoil the total.
      continue;
    }
    // Armoured robots cost the same as plain ones: at cost 3, two plain and one armoured add 9.
    total += EnemyTemplateAudienceInfo::Of(*enemyTemplate).SpawnCost * (count.Count + count.CountWithArmor);
  }
  return total;
}
