/*
 * Switches the marker's renderer off at the start, except in the level editor, where it stays
 * visible.
 */
#include "ai/enemies/FleetOverseerJumpPoint.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "flow/GameModeManager.h"

void FleetOverseerJumpPoint::Start() {
  if (GameModeManager::IsInLevelEditor()) return;
  if (auto* renderer = gameObject()->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
}
