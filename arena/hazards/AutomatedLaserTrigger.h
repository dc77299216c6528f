#pragma once
// A zone that calls the automated lasers down on robots: those that enter it,
// or (by setting) every living robot below its top or outside its footprint,
// checked once a second on the server. Its settings are edited in the level
// editor and saved with the level.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "levels/objects/LevelEditorFields.h"

class Character;

class AutomatedLaserTrigger : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  bool AbortOnExit = true;
  bool AutoKillOnLowerElevation = false;
  bool AutoKillIfOutsideXZ = false;
  bool OnlyDamageEnemies = false;
  bool OnlyDamagePlayers = false;

  // Robots entering within this time after the zone was made are ignored.
  static constexpr float kIgnoreContactsAfterCreation = 1.0f;
  // Robots younger than this are not offered.
  static constexpr float kMinCharacterAge = 0.1f;

  bool IsCharacterInside(const Character* character) const;
  bool IsOutsideXZ(const engine::Vector3& worldPosition) const;
  // Whether the zone's filter lets the lasers take that robot.
  bool PassesPlayerFilter(const Character* character) const;
  // Hands a robot to the nearest laser source when it may be shot.
  void OfferCharacter(Character* character);
  // The once-a-second pass of the elevation and footprint zones (server).
  void CheckForAutoKills();

  VORNAK_LEVEL_EDITOR_FIELDS(AutomatedLaserTrigger)

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override { _hasBeenDisabled = true; }
  void OnDestroy() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void registerAndMeasure();
  void listenForEntries();

  float _timeCreated = 0.0f;
  engine::Ref<engine::BoxCollider> _collider;
  float _timeToCheckForAutoKills = 0.0f;
  float _boundsMaxY = 0.0f;
  bool _hasRegisteredWithManager = false;
  bool _hasBeenDisabled = false;
  bool _hasStarted = false;
};
