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
  FireSpreadDefinitions.clear();
  FireSpreadDefinitions.reserve(std::size(kShippedKinds));
  for (const auto& [type, name] : kShippedKinds) {
    const engine::Template resource(std::string("arena/fire/") + name,
                                    [](engine::GameObject&, const engine::TemplateValues&) {});
    const engine::TemplateValues& values = resource.values();
    if (values.empty()) continue;
    FireSpreadDefinition definition;
    definition.FireType = type;
    definition.DamageSourceType = static_cast<::DamageSourceType>(values.GetInt("DamageSourceType", 0));
    definition.StartSpreadProbability = values.GetFloat("StartSpreadProbability", definition.StartSpreadProbability);
    definition.SpreadProbabilityDropOff =
        values.GetFloat("SpreadProbabilityDropOff", definition.SpreadProbabilityDropOff);
    definition.MinSpreadProbability = values.GetFloat("MinSpreadProbability", definition.MinSpreadProbability);
    definition.WaitBetweenSpreads = values.GetFloat("WaitBetweenSpreads", definition.WaitBetweenSpreads);
    definition.WaitBeforeDestroy = values.GetFloat("WaitBeforeDestroy", definition.WaitBeforeDestroy);
    definition.ImpactVoxelCount = values.GetInt("ImpactVoxelCount", definition.ImpactVoxelCount);
    FireSpreadDefinitions.push_back(definition);
  }
}
