/*
 * Builds the spawn target's template once, as an object that carries nothing but the marker
 * component.
 */
#include "modes/lbs/BattleRoyaleSpawnTarget.h"

#include "engine/core/GameObject.h"

const engine::Template& BattleRoyaleSpawnTarget::MakeTemplate() {
  static const engine::Template target(
      TemplatePath, [](engine::GameObject& root, const auto&) { root.AddComponent<BattleRoyaleSpawnTarget>(); });
  return target;
}
