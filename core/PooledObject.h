#pragma once
// The switchable parts of one instance of a pool of pooled objects. The
// instance stays active; going into the pool stops its particle systems and
// sounds, disables its lights and deactivates its listed child objects, and
// coming out plays and enables them again.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"

class PooledObject : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> _particlesToStop;
  std::vector<engine::Ref<engine::AudioSource>> _audioToStop;
  std::vector<engine::Ref<engine::Light>> _lightToDisable;
  std::vector<engine::Ref<engine::GameObject>> _objectsToDisable;

  // Raised after every switch with the new state.
  engine::Event<bool> OnActivate;

  bool IsActivated() const { return _isActivated; }
  void Activate();
  void Deactivate();

 private:
  bool _isActivated = true;
};
