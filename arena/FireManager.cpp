/*
 * Fills the table of fire kinds from template files and turns tuned values into definitions.
 * ReadShippedDefinitions walks the fixed list of kinds and passes each file's values through
 * ReadDefinition, which other callers can also use with a prefix and a base of their own.
 */
#include "arena/FireManager.h"

#include <string>
#include <utility>

#include "engine/core/Template.h"

namespace {

// The kinds that ship a definition, by the name of their file in
// templates/arena/fire/.
constexpr std::pair<FireType, const char*> kShippedKinds[] = {
    {FireType::Lava, "Lava"},
    {FireType::Weapon1, "Weapon1"},
    {FireType::Weapon2, "Weapon2"},
    {FireType::FlameBreathPlayer, "FlameBreathPlayer"},
    {FireType::FlameBreathEnemy, "FlameBreathEnemy"},
    {FireType::BanFire, "BanFire"},
    {FireType::FireGrenade, "FireGrenade"},
    {FireType::NoDamageDarkenAroundImpact, "NoDamageDarkenAroundImpact"},
    {FireType::NoDamageDarkenAroundImpactWeak, "NoDamageDarkenAroundImpactWeak"},
    {FireType::NonSpreading, "NonSpreading"},
};

}  // namespace

void FireManager::ReadShippedDefinitions() {
  // Clearing first makes a repeated call replace the table instead of doubling it.
  // GetFireSpreadDefinition returns pointers into this vector, so they must not be kept across a
  // reread.
  FireSpreadDefinitions.clear();
  FireSpreadDefinitions.reserve(std::size(kShippedKinds));
  for (const auto& [type, name] : kShippedKinds) {
    // The build function is empty because only the template's values are wanted, not an object.
    const engine::Template resource(std::string("arena/fire/") + name,
                                    [](engine::GameObject&, const engine::TemplateValues&) {});
    const engine::TemplateValues& values = resource.values();
    // A kind without values gets no entry, so looking it up gives null rather than a definition
    // full of defaults.
    if (values.empty()) continue;
    FireSpreadDefinition base;
    // The kind from the list serves as the base, so a file needs no "FireType" of its own; one
    // that has it overrides the list.
    base.FireType = type;
    FireSpreadDefinitions.push_back(ReadDefinition(values, "", base));
  }
}

FireSpreadDefinition FireManager::ReadDefinition(const engine::TemplateValues& values, std::string_view prefix,
                                                 FireSpreadDefinition base) {
  // The prefix is joined as it stands, so any separator must be part of it: "Fire." and
  // "ImpactVoxelCount" give "Fire.ImpactVoxelCount".
  const auto key = [prefix](const char* field) { return std::string(prefix) + field; };
  FireSpreadDefinition definition = base;
  definition.FireType = static_cast<::FireType>(values.GetInt(key("FireType"), static_cast<int>(base.FireType)));
  definition.DamageSourceType =
      static_cast<::DamageSourceType>(values.GetInt(key("DamageSourceType"), static_cast<int>(base.DamageSourceType)));
  definition.StartSpreadProbability = values.GetFloat(key("StartSpreadProbability"), base.StartSpreadProbability);
  definition.SpreadProbabilityDropOff = values.GetFloat(key("SpreadProbabilityDropOff"), base.SpreadProbabilityDropOff);
  definition.MinSpreadProbability = values.GetFloat(key("MinSpreadProbability"), base.MinSpreadProbability);
  definition.WaitBetweenSpreads = values.GetFloat(key("WaitBetweenSpreads"), base.WaitBetweenSpreads);
  definition.WaitBeforeDestroy = values.GetFloat(key("WaitBeforeDestroy"), base.WaitBeforeDestroy);
  definition.ImpactVoxelCount = values.GetInt(key("ImpactVoxelCount"), base.ImpactVoxelCount);
  return definition;
}
