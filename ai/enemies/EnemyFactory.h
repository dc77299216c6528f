#pragma once
// The one place where enemy robots come into being. It holds the enemy table
// (which robot template embodies each kind), spawns enemies by kind or by
// template (in a networked game only the server may, and the server controls
// what it spawns), answers the audience's questions by spawn name, tier and
// cost, and keeps the small templates robot models build onto themselves.
// Behaviour per kind lives in the templates; the factory never branches on
// the kind.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/persistence/records/DifficultyTier.h"
#include "core/persistence/records/EnemyType.h"
#include "core/util/SubstringReplacementsSet.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}
class LevelEditorDifficultyData;

// One row of the enemy table.
struct EnemyConfiguration {
  ::EnemyType EnemyType = ::EnemyType::None;
  // What is spawned for the kind (invalid when the row has none).
  engine::Template EnemyTemplate;
};

// What the audience needs of a robot template: the values its robot takes.
struct EnemyTemplateAudienceInfo {
  EnemyType CharacterType = EnemyType::None;
  std::string SpawnID;
  int SpawnCost = -1;
  DifficultyTier MinTwitchAutoSpawnTier = DifficultyTier::None;
  DifficultyTier MaxTwitchAutoSpawnTier = DifficultyTier::None;

  static EnemyTemplateAudienceInfo Of(const engine::Template& robotTemplate);
  // The one value of Of, without reading (and copying) the others.
  static EnemyType CharacterTypeOf(const engine::Template& robotTemplate);
  static int SpawnCostOf(const engine::Template& robotTemplate);
  static std::string SpawnIDOf(const engine::Template& robotTemplate);
  // A spawn name is set and the cost is not -1.
  bool IsTwitchSpawnable() const { return !SpawnID.empty() && SpawnCost != -1; }
};

class EnemyFactory : public Singleton<EnemyFactory> {
 public:
  // The enemy table: a lookup by kind takes the first matching row; on equal
  // spawn names the later row wins; listings follow the table's order.
  std::vector<EnemyConfiguration> Enemies;
  // Corrections tried on audience spawn names that match no enemy.
  SubstringReplacementsSet EnemyNameReplacements;
  // The hammer probe under each foot of a robot that smashes down (held only).
  engine::Template ShatterFootProbeTemplate;

  static const engine::Template KickTriggerProbeTemplate;
  static const engine::Template ShieldKickTriggerProbeTemplate;
  static const engine::Template TailKickTriggerProbeTemplate;
  static const engine::Template AnalysisBotBodyKickProbeTemplate;
  static const engine::Template GarbagePusherTemplate;

  // The factory as the scene holds it, with its table from
  // data/templates/EnemyFactory.json (templates are found by name).
  static engine::Template MakeTemplate();
  void ApplyValues(const engine::TemplateValues& values);
  // Every peer builds the enemy robots the server spawns whole, from the
  // templates of the factory its scene holds (without it a client has only
  // their states, and no robot to see, fight or be struck by); added once, to
  // every network session started from then on.
  static void RegisterNetworkTemplates();

  // ---- lookup by kind (none for a kind without a row)

  const EnemyConfiguration* GetEnemyConfiguration(EnemyType enemyType) const;
  const engine::Template* GetEnemyTemplate(EnemyType enemyType) const;

  // ---- spawning: the new robot's root transform, or none

  engine::Transform* SpawnEnemy(EnemyType enemyType, const engine::Vector3& spawnPosition,
                                const engine::Vector3& lookAtPoint);
  engine::Transform* SpawnEnemy(const engine::Template& enemyTemplate, const engine::Vector3& spawnPosition,
                                const engine::Vector3& lookAtPoint);
  engine::Transform* SpawnEnemyWithRotation(EnemyType enemyType, const engine::Vector3& spawnPosition,
                                            const engine::Vector3& spawnRotation,
                                            const engine::Template* characterModelOverride = nullptr);
  engine::Transform* SpawnEnemyWithRotation(const engine::Template& enemyTemplate, const engine::Vector3& spawnPosition,
                                            const engine::Vector3& spawnRotation,
                                            const engine::Template* characterModelOverride = nullptr);

  // ---- audience queries

  const engine::Template* GetEnemyTemplateFromSpawnID(const std::string& spawnID);
  const engine::Template* GetEnemyTemplateFromCorrectedSpawnID(const std::string& spawnID);
  // None when no template is allowed at that tier.
  const engine::Template* GetRandomEnemyTemplateForTier(DifficultyTier tier) const;
  std::vector<std::string> GetAllTwitchSpawnIDs() const;
  std::vector<std::string> GetEnemySpawnCostString(int maxChars) const;
  // A kind without a row prices 0.
  int GetTotalPointCost(const LevelEditorDifficultyData& difficultyData) const;

 private:
  void buildSpawnIDTable();

  std::optional<std::map<std::string, const engine::Template*>> _enemyCharactersBySpawnID;
};
