#pragma once
// The chapter-three tower's elevator: a trigger zone opens its doors, and
// when the player steps in a mortar barrage blows it apart, knocking both
// humans down; then the ally is sent on to the place past the elevator,
// unless he has already got there.

#include <string>
#include <vector>

#include "core/util/MinMaxRange.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"
#include "levels/triggers/ITriggerActivationReceiver.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine
class Character;

class ExplodingElevator : public engine::Behaviour,
                          public ITriggerActivationReceiver,
                          public IStringToggleList,
                          public IHasLevelEditorFields {
 public:
  // Comma-separated ids of the trigger zones that open the doors.
  std::string ExplodeTrigger;
  // Flag "AreDoorsOpen".
  engine::Ref<engine::Animator> Animator;
  engine::Ref<engine::GameObject> NonExploded;
  engine::Ref<engine::GameObject> Exploded;
  // Its forward is the launch direction.
  engine::Ref<engine::Transform> MortarSpawnPoint;
  // The shell; it has a rigid body.
  engine::Template MortarTemplate;
  int NumMortarsToCreate = 6;
  MinMaxRange WaitBetweenMortars{0.1f, 0.3f};
  engine::Vector3 MortarVelocityOffset{2.0f, 1.0f, 2.0f};
  float MortarLaunchSpeed = 20.0f;
  float WaitAfterMortars = 0.5f;
  engine::Ref<engine::Transform> AfterExplosionAllyTarget;

  void ActivateFromTrigger(const std::string& zoneID) override;
  int GetTriggerPriority() override { return 0; }
  std::vector<ToggleListOption> GetOptions(const std::string& fieldName) override;
  bool IsOptionSelected(const std::string& option, const std::string& fieldName) override;
  bool HasOptions(const std::string&) override { return true; }

  // Called by the ally-target trigger past the elevator.
  void SetAllyPassedAfterExplosion() { _allyPassedAfterExplosion = true; }

  bool AreDoorsOpen() const { return _areDoorsOpen; }
  bool HasExploded() const { return _hasExploded; }
  bool IsExplosionFinished() const { return _isExplosionFinished; }
  int GetNumMortarsCreated() const { return _numMortarsCreated; }

 protected:
  void OnEnable() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine explode();
  void setDoorsOpen(bool open);

  bool _allyPassedAfterExplosion = false;
  bool _areDoorsOpen = false;
  bool _hasExploded = false;
  bool _isExplosionFinished = false;
  int _numMortarsCreated = 0;
  std::vector<engine::Ref<engine::Transform>> _spawnedMortars;

  VORNAK_LEVEL_EDITOR_FIELDS(ExplodingElevator)
};

// A trigger past the elevator: the first ally robot through it, or a second
// human of the player's team, tells the elevator that the ally has passed and
// lets the player team walk where it likes again.
class ClearAllyTargetOnCollide : public engine::Behaviour {
 public:
  engine::Ref<::ExplodingElevator> ExplodingElevator;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  std::vector<engine::Ref<Character>> _playerCharactersWhoHaveTouchedUs;
};
