/*
 * Gives the main player a new robot on this spot two seconds after being asked, leaving the clone
 * count alone. GameFlowManager looks for an active point at the player's death, before it
 * considers clones, and the routine here calls back into it to spawn.
 */
#include "flow/FreeRespawnPoint.h"

#include <vector>

#include "ai/controllers/AIManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "flow/GameFlowManager.h"

FreeRespawnPoint* FreeRespawnPoint::FindActive() {
  const std::vector<FreeRespawnPoint*> points = engine::FindObjectsOfType<FreeRespawnPoint>();
  return points.empty() ? nullptr : points.front();
}

void FreeRespawnPoint::WaitThenRespawnHumanHere() { StartRoutine(waitThenRespawn()); }

engine::Routine FreeRespawnPoint::waitThenRespawn() {
  co_await engine::Wait::Seconds(2.0f);
  GameFlowManager* flow = GameFlowManager::Instance();
  if (flow == nullptr) co_return;
  flow->SpawnPlayer(transform(), true, true, nullptr);
  if (SpawnLightEffect.valid())
    engine::Instantiate(SpawnLightEffect, nullptr, transform()->position(), transform()->rotation());
  const AudioLibrary* library = AudioLibrary::Instance();
  AudioManager* audio = AudioManager::Instance();
  if (library != nullptr && audio != nullptr)
    if (const AudioClipDefinition* clip = library->GetAudioClip(SpawnSound))
      audio->PlayClipAtPosition(*clip, transform()->position());
  // The player's death switched the enemy AI off, so it has to be switched on again for the new
  // robot.
  if (AIManager* ai = AIManager::Instance()) ai->ActivateEnemyAI();
}
