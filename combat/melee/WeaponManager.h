#pragma once
// The scene's table of weapon animations and model variants: per weapon the
// animator controllers of a robot's upper body and legs (a multiplayer set for
// modes that use the multiplayer attack speed), the fire, EMP and great-sword
// model templates, and the multiplayer size of a sword's hit area.
#include <memory>

#include "combat/melee/WeaponType.h"
#include "core/Singleton.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"

class WeaponManager : public Singleton<WeaponManager> {
 public:
  using Controller = std::shared_ptr<const engine::AnimatorController>;
  static constexpr const char* kTemplateName = "WeaponManager";

  Controller DefaultUpperBodyAnimator, HammerUpperBodyAnimator, SpearUpperBodyAnimator;
  Controller Multiplayer_DefaultUpperBodyAnimator, Multiplayer_HammerUpperBodyAnimator,
      Multiplayer_SpearUpperBodyAnimator;
  Controller DualSwordHammerBodyAnimatior, DualSwordHammerBodyAnimatior_Crawling;
  Controller ClawBodyAnimatior, ClawBodyAnimatior_Crawling;
  Controller DefaultLegsAnimator;

  engine::Template GreatSwordModelTemplate, FireSwordModelTemplate, FireGreatSwordModelTemplate,
      FireHammerModelTemplate, EMPHammerModelTemplate, FireSpearModelTemplate;

  // The weapon colour that the robot's favourite colour replaces.
  engine::Color DefaultPatternColor{0.157f, 0.431f, 0.863f, 1.0f};
  float MultiplayerSwordScaleY = 1.25f;
  float MultiplayerSwordScaleZ = 1.25f;
  float MultiplayerSwordPosX = -0.587f;

  // The manager as the gameplay scene creates it, from data/templates/WeaponManager.json.
  static engine::Template MakeTemplate();
  void ApplyValues(const engine::TemplateValues& values);

  Controller GetDefaultUpperBodyAnimator() const;
  Controller GetHammerUpperBodyAnimator() const;
  Controller GetSpearUpperBodyAnimator() const;
  Controller GetDualSwordHammerUpperBodyAnimator(bool isCrawling) const {
    return isCrawling ? DualSwordHammerBodyAnimatior_Crawling : DualSwordHammerBodyAnimatior;
  }
  Controller GetClawAnimator(bool isCrawling) const {
    return isCrawling ? ClawBodyAnimatior_Crawling : ClawBodyAnimatior;
  }
  // The default, hammer and spear upper-body sets (both) and the legs.
  bool IsCombatAnimationController(const engine::AnimatorController* controller) const;
  // The great sword for a sword; none for every other weapon.
  const engine::Template* GetMultiplayerVariant(WeaponType weaponType) const;
  // The variant model for the weapon and flags; none when it keeps its own.
  const engine::Template* GetWeaponModelReplacementTemplate(WeaponType weaponType, bool isOnFire, bool isMultiplayer,
                                                            bool isEMP) const;
};
