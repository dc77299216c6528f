#pragma once
// The damaging area of a weapon or a fixed hazard. What is here so far: the
// impact sound it plays on a struck body part, once per attack; the blade and
// hammer damage itself comes with the weapons code.
#include <optional>

#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "voxels/bodyparts/BaseBodyPart.h"

class Character;

class MeleeImpactArea : public engine::Behaviour {
 public:
  // The clips of this area's impacts; none plays nothing.
  const AudioLibrary::Clips* ImpactSounds = nullptr;

  // Plays the impact sound at the body part unless it already played for this
  // attack id; true when a sound started.
  virtual bool TryPlayImpactSoundForAttackID(int attackID, BaseBodyPart* bodyPart, Character* /*owner*/) {
    if (bodyPart == nullptr || _lastImpactSoundAttackID == attackID) return false;
    _lastImpactSoundAttackID = attackID;
    AudioManager* audio = AudioManager::Instance();
    if (audio == nullptr || ImpactSounds == nullptr) return false;
    return audio->PlayClipAtPosition(ImpactSounds, bodyPart->transform()->position()) != nullptr;
  }

 private:
  std::optional<int> _lastImpactSoundAttackID;
};
