/*
 * Loads the weapon animations and model variants from template values and answers lookups on them.
 * MakeTemplate builds an object whose manager runs ApplyValues, which overwrites just the entries
 * that the values supply. The getters then choose by game mode or weapon flags, and the template
 * lookups return pointers into this manager, so callers must not keep them beyond its life.
 */
#include "combat/melee/WeaponManager.h"

#include <string>
#include <vector>

#include "combat/melee/WeaponModelTemplates.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/core/GameObject.h"
#include "flow/GameModeManager.h"

namespace {
// Keeps the fallback both when the name is empty and when loading gives nothing, so a failed load
// cannot replace a controller that is already set.
WeaponManager::Controller ControllerValue(const engine::TemplateValues& values, const char* key,
                                          const WeaponManager::Controller& fallback) {
  const std::string name = values.GetString(key);
  if (name.empty()) return fallback;
  WeaponManager::Controller loaded = engine::AnimationLibrary::LoadController(name);
  return loaded ? loaded : fallback;
}
}  // namespace

engine::Template WeaponManager::MakeTemplate() {
  // The lambda runs for the created root object: the component is added first, because the values
  // are applied to it.
  return engine::Template(kTemplateName, [](engine::GameObject& root, const engine::TemplateValues& values) {
    root.AddComponent<WeaponManager>()->ApplyValues(values);
  });
}

void WeaponManager::ApplyValues(const engine::TemplateValues& v) {
  // Each call passes the field's current value as its own fallback, so applying a second, partial
  // set of values changes just the controllers it names. The keys must match the data's spelling
  // exactly, including "Animatior".
  DefaultUpperBodyAnimator = ControllerValue(v, "DefaultUpperBodyAnimator", DefaultUpperBodyAnimator);
  HammerUpperBodyAnimator = ControllerValue(v, "HammerUpperBodyAnimator", HammerUpperBodyAnimator);
  SpearUpperBodyAnimator = ControllerValue(v, "SpearUpperBodyAnimator", SpearUpperBodyAnimator);
  Multiplayer_DefaultUpperBodyAnimator =
      ControllerValue(v, "Multiplayer_DefaultUpperBodyAnimator", Multiplayer_DefaultUpperBodyAnimator);
  Multiplayer_HammerUpperBodyAnimator =
      ControllerValue(v, "Multiplayer_HammerUpperBodyAnimator", Multiplayer_HammerUpperBodyAnimator);
  Multiplayer_SpearUpperBodyAnimator =
      ControllerValue(v, "Multiplayer_SpearUpperBodyAnimator", Multiplayer_SpearUpperBodyAnimator);
  DualSwordHammerBodyAnimatior = ControllerValue(v, "DualSwordHammerBodyAnimatior", DualSwordHammerBodyAnimatior);
  DualSwordHammerBodyAnimatior_Crawling =
      ControllerValue(v, "DualSwordHammerBodyAnimatior_Crawling", DualSwordHammerBodyAnimatior_Crawling);
  ClawBodyAnimatior = ControllerValue(v, "ClawBodyAnimatior", ClawBodyAnimatior);
  ClawBodyAnimatior_Crawling = ControllerValue(v, "ClawBodyAnimatior_Crawling", ClawBodyAnimatior_Crawling);
  DefaultLegsAnimator = ControllerValue(v, "DefaultLegsAnimator", DefaultLegsAnimator);

  // An empty name leaves the target template as it was. A target that was never set can still be
  // handed out by the lookups below, which is why WeaponModel tests valid() as well as null.
  const auto modelOf = [&v](const char* key, engine::Template& target) {
    const std::string name = v.GetString(key);
    if (!name.empty()) target = WeaponModelTemplates::VariantModel(name);
  };
  modelOf("GreatSwordModelTemplate", GreatSwordModelTemplate);
  modelOf("FireSwordModelTemplate", FireSwordModelTemplate);
  modelOf("FireGreatSwordModelTemplate", FireGreatSwordModelTemplate);
  modelOf("FireHammerModelTemplate", FireHammerModelTemplate);
  modelOf("EMPHammerModelTemplate", EMPHammerModelTemplate);
  modelOf("FireSpearModelTemplate", FireSpearModelTemplate);

  const std::vector<double> pattern = v.GetNumbers("DefaultPatternColor");
  // Fewer than three numbers leave the colour unchanged. Three give an opaque colour, so 0.2, 0.4,
  // 0.6 becomes (0.2, 0.4, 0.6, 1); a fourth number sets alpha, and further ones are ignored.
  if (pattern.size() >= 3)
    DefaultPatternColor =
        engine::Color(static_cast<float>(pattern[0]), static_cast<float>(pattern[1]), static_cast<float>(pattern[2]),
                      pattern.size() > 3 ? static_cast<float>(pattern[3]) : 1.0f);
  MultiplayerSwordScaleY = v.GetFloat("MultiplayerSwordScaleY", MultiplayerSwordScaleY);
  MultiplayerSwordScaleZ = v.GetFloat("MultiplayerSwordScaleZ", MultiplayerSwordScaleZ);
  MultiplayerSwordPosX = v.GetFloat("MultiplayerSwordPosX", MultiplayerSwordPosX);
}

// The mode is asked on each call and nothing is cached, so a change of mode shows at the next
// call. An unset multiplayer controller is returned empty; there is no fallback to the default
// set.
WeaponManager::Controller WeaponManager::GetDefaultUpperBodyAnimator() const {
  return GameModeManager::UsesMultiplayerSpeedMultiplier() ? Multiplayer_DefaultUpperBodyAnimator
                                                           : DefaultUpperBodyAnimator;
}

WeaponManager::Controller WeaponManager::GetHammerUpperBodyAnimator() const {
  return GameModeManager::UsesMultiplayerSpeedMultiplier() ? Multiplayer_HammerUpperBodyAnimator
                                                           : HammerUpperBodyAnimator;
}

WeaponManager::Controller WeaponManager::GetSpearUpperBodyAnimator() const {
  return GameModeManager::UsesMultiplayerSpeedMultiplier() ? Multiplayer_SpearUpperBodyAnimator
                                                           : SpearUpperBodyAnimator;
}

// Compares addresses, not contents, so a separate copy of the same controller does not match. Null
// is turned away first, since it would otherwise equal a slot that was never filled. The dual
// sword-hammer and claw controllers do not count here.
bool WeaponManager::IsCombatAnimationController(const engine::AnimatorController* controller) const {
  if (controller == nullptr) return false;
  for (const Controller* c : {&DefaultUpperBodyAnimator, &HammerUpperBodyAnimator, &SpearUpperBodyAnimator,
                              &Multiplayer_DefaultUpperBodyAnimator, &Multiplayer_HammerUpperBodyAnimator,
                              &Multiplayer_SpearUpperBodyAnimator, &DefaultLegsAnimator}) {
    if (c->get() == controller) return true;
  }
  return false;
}

const engine::Template* WeaponManager::GetMultiplayerVariant(WeaponType weaponType) const {
  return weaponType == WeaponType::Sword ? &GreatSwordModelTemplate : nullptr;
}

// Fire comes before EMP: a hammer with both flags gets the fire model. The multiplayer flag
// matters just for swords and the EMP flag just for hammers, so a burning multiplayer sword gets
// the fire great sword, while a spear with EMP but no fire gets null.
const engine::Template* WeaponManager::GetWeaponModelReplacementTemplate(WeaponType weaponType, bool isOnFire,
                                                                         bool isMultiplayer, bool isEMP) const {
  switch (weaponType) {
    case WeaponType::Spear: return isOnFire ? &FireSpearModelTemplate : nullptr;
    case WeaponType::Hammer:
      if (isOnFire) return &FireHammerModelTemplate;
      return isEMP ? &EMPHammerModelTemplate : nullptr;
    case WeaponType::Sword:
      if (isMultiplayer) return isOnFire ? &FireGreatSwordModelTemplate : &GreatSwordModelTemplate;
      return isOnFire ? &FireSwordModelTemplate : nullptr;
    default: return nullptr;
  }
}
