#pragma once
// Where viewers' robots may appear in a level. A spawn point is an exact
// place for the robot categories switched on in the level editor (a spawn-once
// point takes one spawn in its life); a spawn area is a volume in which places
// are sampled; a no-spawn marker rejects the samples that land on it. Points
// and areas are invisible in play and keep out of the spawn search's rays.

#include <array>
#include <vector>

#include "core/persistence/records/EnemyCategory.h"
#include "engine/core/Behaviour.h"
#include "levels/objects/LevelEditorFields.h"

class TwitchSpawnPoint : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  static constexpr const char* TemplatePath = "Prefabs/LevelObjects/Twitch/TwitchSpawnPoint";

  std::int32_t SpawnPriority = 0;
  bool SpawnOnlyOnce = false;
  bool KickBots = false;
  bool Spidertrons = false;
  bool FleetCommanders = false;
  bool FleetAnalysisBots = false;
  bool Raptors = false;
  bool StationaryArchers = false;
  bool MovingArchers = false;
  bool SwordBots = false;
  bool HammerBots = false;
  bool SpearBots = false;

  // The ten category switches, in category order.
  static const std::array<const char*, 10> AllEnemyToggleFields;

  bool IsCompatible(EnemyCategory enemyCategory) const;
  int GetNumSpawns() const { return _numEnemiesSpawnedHere; }
  void MarkAsSpawned() { ++_numEnemiesSpawnedHere; }
  // Level-editor buttons: every category switch on, or off.
  void AllEnemyTypes() { setAllSwitches(true); }
  void NoEnemyTypes() { setAllSwitches(false); }

  // The points and areas of the scene that are active, in the order they became so.
  static const std::vector<TwitchSpawnPoint*>& ActivePoints();
  // Registers the three placeable templates (once).
  static void RegisterTemplates();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

  VORNAK_LEVEL_EDITOR_FIELDS(TwitchSpawnPoint)

 private:
  void setAllSwitches(bool on);
  int _numEnemiesSpawnedHere = 0;
};

// A volume (its collider's bounding box) in which viewers' robots may appear.
class TwitchSpawnArea : public engine::Behaviour {
 public:
  static constexpr const char* TemplatePath = "Prefabs/LevelObjects/Twitch/TwitchSpawnArea";

  static const std::vector<TwitchSpawnArea*>& ActiveAreas();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
};

// A surface on which viewers' robots may not land.
class TwitchNoSpawnArea : public engine::Behaviour {
 public:
  static constexpr const char* TemplatePath = "Prefabs/LevelObjects/Twitch/TwitchNoSpawnArea";
};
