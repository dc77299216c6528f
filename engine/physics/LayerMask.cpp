/*
 * Maps layer names to numbers and back by position in one fixed table, and builds bit masks from
 * names through the same lookup.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace engine {

namespace {

// Slots 0..7 hold the built-in layers; the game's own start at 8.
constexpr std::array<std::string_view, LayerMask::kLayerCount> kLayerNames = {
    "Default",
    "TransparentFX",
    "Ignore Raycast",
    "",
    "Water",
    "UI",
    "",
    "",
    "Environment",
    "EnvironmentRigidBodies",
    "UnderArea",
    "CharacterOnlyCollider",
    "BodyPart",
    "BodyPartHitBox",
    "BattlecruiserShield",
    "IgnoreDuringTwitchSpawnRaycast",
    "CutsceneCameraSet",
    "CloneAboutToBeActivated",
    "Projectile",
    "LevelEditorTools",
};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Slots without an initializer hold empty views, which an empty name would otherwise match.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    if (kLayerNames[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
  // The range check comes first because the array index is unchecked.
  if (layer < 0 || layer >= kLayerCount) return {};
  return kLayerNames[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    // An unknown name's -1 must not reach the shift. "Water" and "UI" are layers 4 and 5, giving
    // 16 | 32 = 48.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

}  // namespace engine
