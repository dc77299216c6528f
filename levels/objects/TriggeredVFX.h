#pragma once
// A particle effect that trigger zones or level animations start: at most
// once when asked, and never again sooner than WaitBetweenActivations.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"
#include "levels/triggers/ITriggerActivationReceiver.h"

namespace engine {
class ParticleSystem;
}

class TriggeredVFX : public engine::Behaviour,
                     public ITriggerActivationReceiver,
                     public IStringToggleList,
                     public IHasLevelEditorFields {
 public:
  std::string ActivationTriggers;
  bool OnlyTriggerOnce = false;
  float WaitBetweenActivations = 0.0f;
  // The effect (set on the template).
  engine::Ref<engine::ParticleSystem> ParticleSystem;

  void ActivateFromTrigger(const std::string& zoneID) override;
  int GetTriggerPriority() override { return 0; }
  std::vector<ToggleListOption> GetOptions(const std::string& fieldName) override;
  bool IsOptionSelected(const std::string& option, const std::string& fieldName) override;
  bool HasOptions(const std::string&) override { return true; }

  void PlayParticleSystem();
  void StopParticleSystem();
  // The inspector's button: plays the effect.
  void Test() { PlayParticleSystem(); }

  float LastTimeTriggered() const { return _lastTimeTriggered; }

  VORNAK_LEVEL_EDITOR_FIELDS(TriggeredVFX)

 protected:
  void Start() override;

 private:
  float _lastTimeTriggered = 0.0f;
};
