/*
 * Finds the robots near a blast through the character tracker, pushes them over, and plays the
 * shared explosion sound. Each step quietly does nothing when the manager it needs is absent.
 */
#include "combat/projectiles/GrenadeBlast.h"

#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

std::vector<FirstPersonMover*> GrenadeBlast::RobotsAround(const engine::Vector3& position, float range) {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return {};
  return tracker->GetLivingUprightNonRiderCharactersAround(position, range);
}

void GrenadeBlast::KnockDownAround(const engine::Vector3& position, float range, float powerMultiplier) {
  for (FirstPersonMover* robot : RobotsAround(position, range)) {
    // The push keeps its vertical part and has the same strength at every distance in range. A
    // robot at offset (3, 0, 4) has length 5 and falls along (0.6, 0, 0.8).
    engine::Vector3 away = robot->transform()->position() - position;
    const float length = away.magnitude();
    away = length > 1e-5f ? away / length : engine::Vector3::zero();
    robot->SendFalling(away, powerMultiplier, 1.0f, 0.5f, nullptr);
  }
}

void GrenadeBlast::PlayExplosionSound(const engine::Vector3& position) {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipAtPosition(&library->MortarExplosion, position);
}
