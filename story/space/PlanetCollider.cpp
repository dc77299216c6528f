/*
 * Registers the planet with the space combat manager while enabled and measures its scale once.
 */
#include "story/space/PlanetCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "story/space/SpaceCombatManager.h"

void PlanetCollider::OnEnable() {
  if (SpaceCombatManager* manager = SpaceCombatManager::Instance()) manager->TrackPlanet(this);
}

void PlanetCollider::OnDisable() {
  if (SpaceCombatManager* manager = SpaceCombatManager::Instance()) manager->UntrackPlanet(this);
}

void PlanetCollider::OnDestroy() {
  if (SpaceCombatManager* manager = SpaceCombatManager::Instance()) manager->UntrackPlanet(this);
}

void PlanetCollider::Update() {
  // A negative value marks the scale as not yet measured. With scale (2, 3, 1) it becomes 3, and
  // the default radius of 10 gives 30.
  if (_maxScale >= 0.0f) return;
  const engine::Vector3 scale = transform()->localScale();
  _maxScale = std::max({scale.x, scale.y, scale.z});
}
