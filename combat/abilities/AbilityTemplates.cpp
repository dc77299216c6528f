/*
 * Turns tuning values into the game objects behind the special abilities and their two beams.
 * RegisterAll files the ability builders and both beam templates under their names; a builder then
 * adds its component to the root object and lets the values overwrite the component's fields. The
 * two laser abilities are also handed the template of the beam they use, so builders in the second
 * half of the code serve the objects made by the first. Lists of enemy types arrive as text and
 * pass through ParseEnemyTypes.
 */
#include "combat/abilities/AbilityTemplates.h"

#include <optional>
#include <string>
#include <utility>

#include "combat/abilities/EnergyLaser.h"
#include "combat/abilities/EnergyLaserAbility.h"
#include "combat/abilities/FlameBreathAbility.h"
#include "combat/abilities/GiveArmorAbility.h"
#include "combat/abilities/JumpAtEnemyAbility.h"
#include "combat/abilities/ShootDownArrowsAbility.h"
#include "combat/abilities/SmashJumpAbility.h"
#include "combat/abilities/SummonAllyAbility.h"
#include "combat/melee/EffectTemplates.h"
#include "combat/melee/MovingLaserImpactArea.h"
#include "engine/Log.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "flow/levels/LevelTableNames.h"

using engine::GameObject;
using engine::TemplateValues;
using engine::Vector3;

namespace {

// The field's present value is passed along as the fallback, so a key left out of the data keeps
// the default set in the component's class. The overload follows the field's declared type:
// AllowInitialGroundParticles is an int and goes through GetInt, while TimeBetweenBlinkFlips is a
// float and goes through GetFloat. Changing a field's type therefore changes how its key is read.
void read(const TemplateValues& v, const char* key, float& field) { field = v.GetFloat(key, field); }
void read(const TemplateValues& v, const char* key, int& field) { field = v.GetInt(key, field); }
void read(const TemplateValues& v, const char* key, bool& field) { field = v.GetBool(key, field); }

// Adds the component and reads the one key the abilities share, then returns the component so that
// the builder can read the fields that belong to T alone.
template <class T>
T* addAbility(GameObject& root, const TemplateValues& v) {
  T* ability = root.AddComponent<T>();
  read(v, "RequireServerToActivate", ability->RequireServerToActivate);
  return ability;
}

// Takes the base class so that both jumps read the same keys. GetLeap interpolates the jump angle
// between NearDistance and FarDistance and divides by the gap, so the tuning has to keep the first
// below the second.
void readLeap(EnemyLeapAbility& leap, const TemplateValues& v) {
  read(v, "WaitAfterLanding", leap.WaitAfterLanding);
  read(v, "GarbagePushRange", leap.GarbagePushRange);
  read(v, "FarJumpAngle", leap.FarJumpAngle);
  read(v, "NearJumpAngle", leap.NearJumpAngle);
  read(v, "FarDistance", leap.FarDistance);
  read(v, "NearDistance", leap.NearDistance);
  read(v, "FallDownRange", leap.FallDownRange);
}

void buildEnergyLaserAbility(GameObject& root, const TemplateValues& v) {
  auto* laser = addAbility<EnergyLaserAbility>(root, v);
  read(v, "LaserWarmupTime", laser->LaserWarmupTime);
  read(v, "TimeBeforeWarmupBlink", laser->TimeBeforeWarmupBlink);
  read(v, "TotalLaserTime", laser->TotalLaserTime);
  read(v, "CursorHorizontalSpeedDuring", laser->CursorHorizontalSpeedDuring);
  read(v, "VerticalStartAngle", laser->VerticalStartAngle);
  read(v, "VerticalEndAngle", laser->VerticalEndAngle);
  read(v, "TimeToStayFlat", laser->TimeToStayFlat);
  read(v, "RadiusMultiplier", laser->RadiusMultiplier);
  read(v, "RequiresRightArm", laser->RequiresRightArm);
  // The template is handed over directly instead of being looked up by name, so this builder does
  // not depend on the beam having been registered.
  laser->LaserTemplate = AbilityTemplates::EnergyLaserBeam();
}

void buildFlameBreathAbility(GameObject& root, const TemplateValues& v) {
  auto* flames = addAbility<FlameBreathAbility>(root, v);
  read(v, "ParticleRotationOffsetX", flames->ParticleRotationOffsetX);
  read(v, "TimeUntilProjectiles", flames->TimeUntilProjectiles);
}

void buildSummonAllyAbility(GameObject& root, const TemplateValues& v) {
  auto* summon = addAbility<SummonAllyAbility>(root, v);
  // Used just as the prefix of the warnings ParseEnemyTypes logs, so that a bad name can be traced
  // to its data.
  const std::string source = "Abilities/SummonAllyAbility";
  // The four lists are assigned outright, not read with the old value as fallback: whatever the
  // component held before is replaced by the parsed text, even when that yields an empty list.
  summon->NormalEnemyTypes = AbilityTemplates::ParseEnemyTypes(v.GetString("NormalEnemyTypes"), source);
  summon->HardEnemyTypes = AbilityTemplates::ParseEnemyTypes(v.GetString("HardEnemyTypes"), source);
  summon->InsaneEnemyTypes = AbilityTemplates::ParseEnemyTypes(v.GetString("InsaneEnemyTypes"), source);
  summon->UraniumEnemyTypes = AbilityTemplates::ParseEnemyTypes(v.GetString("UraniumEnemyTypes"), source);
  read(v, "ConstructionTime", summon->ConstructionTime);
  read(v, "NumConstructionCubesToSpawn", summon->NumConstructionCubesToSpawn);
  read(v, "VoxelsSpawnedPerCube", summon->VoxelsSpawnedPerCube);
  read(v, "SpawnLightIntensityPerActiveObject", summon->SpawnLightIntensityPerActiveObject);
  // There is no read overload for vectors, so the fallback to the current value is spelled out
  // here.
  summon->CubeSpawnOffset = v.GetVector3("CubeSpawnOffset", summon->CubeSpawnOffset);
  read(v, "TimeToWarmUpCubes", summon->TimeToWarmUpCubes);
  read(v, "RestrictByGlobalEnemyTypeCount", summon->RestrictByGlobalEnemyTypeCount);
  // Without the key the component's own default stays. With it, one type is kept: "Swordsman1,
  // Bowman1" gives Swordsman1, and a text in which no name is recognised gives None, because
  // front() must not be called on an empty list.
  if (v.Has("GlobalEnemyType")) {
    const std::vector<EnemyType> global = AbilityTemplates::ParseEnemyTypes(v.GetString("GlobalEnemyType"), source);
    summon->GlobalEnemyType = global.empty() ? EnemyType::None : global.front();
  }
}

void buildGiveArmorAbility(GameObject& root, const TemplateValues& v) {
  read(v, "ArmorMoveTime", addAbility<GiveArmorAbility>(root, v)->ArmorMoveTime);
}

void buildShootDownArrowsAbility(GameObject& root, const TemplateValues& v) {
  auto* shootDown = addAbility<ShootDownArrowsAbility>(root, v);
  read(v, "Range", shootDown->Range);
  read(v, "LaserBeamLifetime", shootDown->LaserBeamLifetime);
  shootDown->ShootDownArrowsLaserBeamTemplate = AbilityTemplates::ShootDownArrowsLaserBeam();
}

void buildJumpAtEnemyAbility(GameObject& root, const TemplateValues& v) {
  auto* jump = addAbility<JumpAtEnemyAbility>(root, v);
  readLeap(*jump, v);
  read(v, "TargetOffsetDistance", jump->TargetOffsetDistance);
}

void buildSmashJumpAbility(GameObject& root, const TemplateValues& v) {
  readLeap(*addAbility<SmashJumpAbility>(root, v), v);
}

// A child made from the named particle effect, or a plain child when the
// effect has no file.
GameObject* effectChild(const char* name, const std::string& effect, engine::Transform* parent) {
  // An invalid template is an accepted outcome here: the caller still gets a child it can name,
  // switch on and off and refer to, just with nothing to see.
  const engine::Template look = EffectTemplates::Resolve(effect);
  GameObject* child = look.valid() ? engine::Instantiate(look, parent) : GameObject::Create(name, parent);
  // Done for both cases, so the child has the same name whichever way it was made.
  child->SetName(name);
  // Puts the effect at the parent's origin and along its axes. The scale is left as the effect
  // brought it.
  child->transform()->SetLocalPosition(Vector3::zero());
  child->transform()->SetLocalRotation(engine::Quaternion::identity());
  return child;
}

// The order of the parts matters: the tip is a child of the base, and the impact area refers to
// both. EnergyLaser::Stretch does nothing unless base and tip are set, and EnergyLaserAbility
// reaches the damaging part through MeleeImpactArea.
void buildEnergyLaserBeam(GameObject& root, const TemplateValues& v) {
  auto* laser = root.AddComponent<EnergyLaser>();
  read(v, "TimeBetweenBlinkFlips", laser->TimeBetweenBlinkFlips);
  // The range is a nested pair, so its two ends have dotted keys of their own and either may be
  // given without the other.
  laser->MinDistanceBetweenGroundParticles.Min =
      v.GetFloat("MinDistanceBetweenGroundParticles.Min", laser->MinDistanceBetweenGroundParticles.Min);
  laser->MinDistanceBetweenGroundParticles.Max =
      v.GetFloat("MinDistanceBetweenGroundParticles.Max", laser->MinDistanceBetweenGroundParticles.Max);
  read(v, "AllowInitialGroundParticles", laser->AllowInitialGroundParticles);
  read(v, "MinDistanceForFlyBySound", laser->MinDistanceForFlyBySound);

  // The beam runs along the base's up axis, which the base turns to face
  // where its holder (the chest) faces; the base's y scale is its length.
  engine::Transform* base = GameObject::Create("CylinderScaleBase", root.transform())->transform();
  // A quarter turn that takes local (0, 1, 0) to (0, 0, 1), the root's forward axis.
  base->SetLocalRotation(engine::Quaternion::FromToRotation(Vector3::up(), Vector3::forward()));
  engine::Transform* tip = GameObject::Create("CylinderTip", base)->transform();
  // One unit up in the base's own space, so the tip moves out as the base's y scale grows: at y
  // scale 12 it lies 12 units away, if the parents are unscaled. Stretch relies on this to measure
  // the beam.
  tip->SetLocalPosition(Vector3::up());
  laser->CylinderScaleBase = base;
  laser->CylinderTip = tip;
  // Beam and glow both hang from the base, so they are stretched along with it. They go into
  // separate fields because EnergyLaser shows one while it hides the other.
  laser->ShowOnActive.emplace_back(effectChild("Beam", v.GetString("BeamEffect"), base)->transform());
  laser->ShowOnWarmup = effectChild("WarmupGlow", v.GetString("WarmupEffect"), base);

  // A child of the root, not of the base, which keeps the base's changing y scale off it. It
  // follows the beam through the OriginPoint and LaserTip references instead.
  GameObject* areaObject = GameObject::Create("LaserArea", root.transform());
  auto* area = areaObject->AddComponent<MovingLaserImpactArea>();
  area->DamageSourceType = DamageSourceType::Laser;
  area->OriginPoint = base;
  area->LaserTip = tip;
  read(v, "LaserRadius", area->LaserRadius);
  read(v, "WaitBeforeRefreshAttackID", area->WaitBeforeRefreshAttackID);
  area->UseLaserImpactVFX = true;
  area->UseLaserImpactSounds = true;
  laser->MeleeImpactArea = area;
}

void buildShootDownArrowsLaserBeam(GameObject& root, const TemplateValues& v) {
  root.AddComponent<ShootDownArrowsLaserBeam>();
  effectChild("Beam", v.GetString("BeamEffect"), root.transform());
  // The flash clip's last event switches the beam off.
  const std::string controller = v.GetString("Animator");
  // The Animator is added after a controller has actually loaded, so the object never carries one
  // without a controller. An empty name skips the load altogether.
  if (!controller.empty()) {
    if (auto loaded = engine::AnimationLibrary::LoadController(controller))
      root.AddComponent<engine::Animator>(std::move(loaded));
  }
}

}  // namespace

void AbilityTemplates::RegisterAll() {
  static const struct {
    const char* name;
    engine::TemplateBuilder builder;
  } kAbilities[] = {
      {"Abilities/EnergyLaserAbility", buildEnergyLaserAbility},
      {"Abilities/FlameBreathAbility", buildFlameBreathAbility},
      {"Abilities/SummonAllyAbility", buildSummonAllyAbility},
      {"Abilities/GiveArmorAbility", buildGiveArmorAbility},
      {"Abilities/ShootDownArrowsAbility", buildShootDownArrowsAbility},
      {"Abilities/JumpAtEnemyAbility", buildJumpAtEnemyAbility},
      {"Abilities/SmashJumpAbility", buildSmashJumpAbility},
  };
  // The first entry stands for the whole set: all nine templates are registered in one call, so
  // finding this name means the rest were done too. A new ability just needs a row in the table,
  // but the first row must not be registered from elsewhere beforehand, or this call would skip
  // everything.
  if (engine::Template::Find(kAbilities[0].name) != nullptr) return;
  for (const auto& ability : kAbilities) engine::Template::Register(engine::Template(ability.name, ability.builder));
  engine::Template::Register(EnergyLaserBeam());
  engine::Template::Register(ShootDownArrowsLaserBeam());
}

// Makes a new template value per call from the same name and builder, so the registered one and
// those given to abilities build alike.
engine::Template AbilityTemplates::EnergyLaserBeam() {
  return engine::Template(kEnergyLaserBeamName, buildEnergyLaserBeam);
}

engine::Template AbilityTemplates::ShootDownArrowsLaserBeam() {
  return engine::Template(kShootDownArrowsLaserBeamName, buildShootDownArrowsLaserBeam);
}

// Cuts off one name per round. For "Swordsman1, Bowman1" the first comma is at 10, leaving "
// Bowman1", which is trimmed to "Bowman1"; the next round finds no comma and empties the text,
// which ends the loop. Duplicates are kept.
std::vector<EnemyType> AbilityTemplates::ParseEnemyTypes(std::string_view text, std::string_view source) {
  std::vector<EnemyType> types;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    // With no comma found the count is npos, and substr then takes the whole remainder.
    std::string_view name = text.substr(0, comma);
    // The test for npos is what ends the loop: npos + 1 wraps to 0, and substr(0) would return the
    // same text again for ever.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    // Empty entries, as in "A,,B" or after a trailing comma, are passed over without a warning.
    // Spaces alone are trimmed, so a tab would stay part of the name.
    if (name.empty()) continue;
    const std::optional<EnemyType> type = LevelTableNames::ParseEnemyType(name);
    // None is a value the parser may return but is no robot to list, so it is refused like an
    // unknown name and does not reach the result.
    if (type && *type != EnemyType::None)
      types.push_back(*type);
    else
      engine::Debug::LogWarning("{}: \"{}\" is no enemy type; left out", source, name);
  }
  return types;
}
