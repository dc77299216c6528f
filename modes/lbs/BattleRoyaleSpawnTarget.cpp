#include "modes/lbs/BattleRoyaleSpawnTarget.h"

#include "engine/core/GameObject.h"

const engine::Template& BattleRoyaleSpawnTarget::MakeTemplate() {
  static const engine::Template target("BattleRoyaleSpawnTarget", [](engine::GameObject& root, const auto&) {
    root.AddComponent<BattleRoyaleSpawnTarget>();
  });
  return target;
}
