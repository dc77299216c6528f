/*
 * Switches four lists of parts together and keeps one flag telling which way they stand. The flag
 * starts true, so a fresh instance counts as activated without a call and without the event.
 */
#include "core/PooledObject.h"

#include "engine/Log.h"

void PooledObject::Activate() {
  // A repeated call must not restart effects that are already playing, nor raise the event twice.
  if (_isActivated) {
    engine::Debug::Log("Trying to activate an already activated object.");
    return;
  }
  _isActivated = true;
  for (const auto& particles : _particlesToStop) {
    if (particles) particles->Play();
  }
  for (const auto& audio : _audioToStop) {
    if (audio) audio->Play();
  }
  for (const auto& light : _lightToDisable) {
    if (light) light->SetEnabled(true);
  }
  for (const auto& object : _objectsToDisable) {
    if (object) object->SetActive(true);
  }
  OnActivate.Invoke(true);
}

void PooledObject::Deactivate() {
  if (!_isActivated) {
    engine::Debug::Log("Trying to deactivate an already deactivated object.");
    return;
  }
  _isActivated = false;
  for (const auto& particles : _particlesToStop) {
    if (particles) particles->Stop();
  }
  for (const auto& audio : _audioToStop) {
    if (audio) audio->Stop();
  }
  for (const auto& light : _lightToDisable) {
    if (light) light->SetEnabled(false);
  }
  for (const auto& object : _objectsToDisable) {
    if (object) object->SetActive(false);
  }
  // Raised last, so listeners find the flag and the parts already switched.
  OnActivate.Invoke(false);
}
