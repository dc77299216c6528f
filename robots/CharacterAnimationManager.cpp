/*
 * Builds a table of clip lengths per animator controller and answers duration lookups from it.
 * Caching walks a controller's clips and stores each raw length under a reduced name, so callers
 * ask with that reduced name. The multiplayer speed adjustment is applied when a length is read.
 * Lookups never fill the table, so a controller has to be cached before its durations are asked
 * for.
 */
#include "robots/CharacterAnimationManager.h"

#include <algorithm>

#include "combat/melee/AttackManager.h"
#include "combat/melee/WeaponManager.h"
#include "engine/animation/AnimatorController.h"
#include "flow/GameModeManager.h"

namespace {

void RemoveEvery(std::string& text, std::string_view part) {
  // The search resumes at the erased position because the text behind it has moved there.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

void ReplaceEvery(std::string& text, std::string_view part, std::string_view with) {
  // Stepping past the inserted text keeps a replacement that contains the searched part from being
  // matched again.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + with.size()))
    text.replace(at, part.size(), with);
}

}  // namespace

std::string CharacterAnimationManager::NormalizeClipName(std::string_view clipName) {
  std::string name(clipName);
  RemoveEvery(name, "MechUpper_");
  RemoveEvery(name, "MechLegs_");
  RemoveEvery(name, "AnalysisBot_");
  ReplaceEvery(name, "FleetOverseerUpper_", "FO_");
  // "MechUpper_Slash_Hammer" ends up as "Slash". The order shows when suffixes stack:
  // "Slash_Spear_Hammer" loses both, while "Slash_Hammer_Spear" keeps "_Hammer", whose turn has
  // already passed.
  for (const std::string_view suffix : {"_Multiplayer", "_Hammer", "_Spear"})
    if (name.ends_with(suffix)) RemoveEvery(name, suffix);
  return name;
}

void CharacterAnimationManager::Awake() {
  Singleton<CharacterAnimationManager>::Awake();
  // Starts an empty table, dropping anything cached before this point.
  _animationClipDurations.emplace();
}

void CharacterAnimationManager::CacheAnimationDurations(const Controller& controller) {
  if (!controller) return;
  if (!_animationClipDurations) _animationClipDurations.emplace();
  // Keyed by address, so repeated calls for one controller cost a single lookup and leave the
  // stored lengths alone.
  if (_animationClipDurations->count(controller.get()) != 0) return;
  Cached& cached = (*_animationClipDurations)[controller.get()];
  cached.controller = controller;
  for (const auto& clip : controller->animationClips())
    if (clip) cached.durations[NormalizeClipName(clip->name())] = clip->length();
}

float CharacterAnimationManager::GetAnimationDuration(const engine::AnimatorController* controller,
                                                      std::string_view animationName) const {
  if (!_animationClipDurations || controller == nullptr) return -1.0f;
  const auto cached = _animationClipDurations->find(controller);
  if (cached == _animationClipDurations->end()) return -1.0f;
  const auto duration = cached->second.durations.find(animationName);
  if (duration == cached->second.durations.end()) return -1.0f;
  // The division is done per call, so the cached values hold in either kind of mode: a 1.2 second
  // clip with a multiplier of 1.5 gives 0.8.
  if (GameModeManager::UsesMultiplayerSpeedMultiplier())
    return duration->second / AttackManager::Tuning().MultiplayerAttackSpeedMultiplier;
  return duration->second;
}

bool CharacterAnimationManager::IsUpperBodyTransform(std::string_view childName) const {
  return std::find(UpperBodyPartNames.begin(), UpperBodyPartNames.end(), childName) != UpperBodyPartNames.end();
}

void CharacterAnimationManager::Initialize() {
  if (const WeaponManager* weapons = WeaponManager::Instance(); weapons != nullptr && weapons->DefaultLegsAnimator)
    CacheAnimationDurations(weapons->DefaultLegsAnimator);
}
