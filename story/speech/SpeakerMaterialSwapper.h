#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "story/speech/SpeechAudioManager.h"

// Gives a renderer the material of the speaker of the current sentence, or
// the nobody-speaking material.
struct SpeakerMaterialSet {
  SpeakerNames Speaker = SpeakerNames::None;
  std::shared_ptr<engine::Material> Material;
};

class SpeakerMaterialSwapper : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Material> NobodySpeakingMaterial;
  std::vector<SpeakerMaterialSet> SpeakerMaterialSets;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void refreshMaterial();
};
