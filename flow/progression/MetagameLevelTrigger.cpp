/*
 * Raises the story progress on contact. Awake and Start prepare the volume's layer and visibility,
 * then OnTriggerEnter works its way from the touching collider to a mover, checks its team and
 * hands TargetProgress to MetagameProgressManager, which saves and announces it.
 */
#include "flow/progression/MetagameLevelTrigger.h"

#include "combat/melee/IgnoreAsPlayerTrigger.h"
#include "core/CacheManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "flow/GameModeManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "robots/FirstPersonMover.h"

void MetagameLevelTrigger::Awake() {
  const int layer = engine::LayerMask::NameToLayer("IgnoreDuringTwitchSpawnRaycast");
  if (layer >= 0) gameObject()->SetLayer(layer);
}

void MetagameLevelTrigger::Start() {
  if (GameModeManager::IsInLevelEditor()) return;
  if (engine::Renderer* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
}

void MetagameLevelTrigger::OnTriggerEnter(engine::Collider& other) {
  if (CacheManager::GetIgnoreAsPlayerTrigger(other.transform()) != nullptr) return;
  const FirstPersonMover* mover = other.gameObject()->GetComponent<FirstPersonMover>();
  // A collider without a mover of its own can belong to a larger body, so the object that holds
  // the attached rigidbody is tried next.
  if (mover == nullptr)
    if (const engine::Rigidbody* body = other.attachedRigidbody())
      mover = body->gameObject()->GetComponent<FirstPersonMover>();
  if (mover == nullptr || !mover->IsPlayerTeam) return;
  MetagameProgressManager* progress = MetagameProgressManager::Instance();
  // SetProgress itself accepts lower steps too, so this comparison is what keeps a late visit from
  // setting the story back.
  if (progress == nullptr || progress->GetProgress() >= TargetProgress) return;
  progress->SetProgress(TargetProgress);
}
