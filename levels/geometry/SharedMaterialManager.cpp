/*
 * Turns a source material and a set of colour values into a material, reusing an earlier one where
 * it can. Both getters build a text key, look it up and, on a miss, clone the source, or start
 * from a Lit material when it is null. Flat colours share a single map, while glowing ones have an
 * inner map per source.
 */
#include "levels/geometry/SharedMaterialManager.h"

#include "core/util/StringUtils.h"
#include "editor/inspector/CustomInspectorColorField.h"
#include "engine/Format.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"

SharedMaterialManager& SharedMaterialManager::Get() {
  if (SharedMaterialManager* manager = Instance()) return *manager;
  return *engine::GameObject::Create("SharedMaterialManager")->AddComponent<SharedMaterialManager>();
}

// Metallic, smoothness and alpha enter as whole percents: 0.5, 0.25 and 1 give the hex colour
// followed by 50 25 100. Settings that round alike share the first material made, with its exact
// values.
std::string SharedMaterialManager::ColorMaterialKey(const engine::Color& color, float metallic, float smoothness,
                                                    float alpha) {
  return engine::Format("{}{} {} {}", StringUtils::ToHex(color), engine::Mathf::RoundToInt(metallic * 100.0f),
                        engine::Mathf::RoundToInt(smoothness * 100.0f), engine::Mathf::RoundToInt(alpha * 100.0f));
}

std::string SharedMaterialManager::EmissiveMaterialKey(const engine::Color& color, float emission, float alpha) {
  return engine::Format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f}){} {}", color.r, color.g, color.b, color.a, emission,
                        engine::Mathf::RoundToInt(alpha * 100.0f));
}

std::shared_ptr<engine::Material> SharedMaterialManager::GetSharedColorMaterial(
    const std::shared_ptr<engine::Material>& source, const engine::Color& color, float metallic, float smoothness,
    float alpha) {
  const std::string key = ColorMaterialKey(color, metallic, smoothness, alpha);
  const auto found = _colorMaterials.find(key);
  if (found != _colorMaterials.end()) return found->second;
  auto material = source ? source->Clone() : std::make_shared<engine::Material>("Lit");
  material->SetColor(engine::Color(color.r, color.g, color.b, alpha));
  material->SetFloat(Metallic, metallic);
  material->SetFloat(Smoothness, smoothness);
  // While the level maker is picking a colour, every step makes a material
  // that is not kept.
  if (!CustomInspectorColorField::ColorPickerPopupExists()) _colorMaterials.emplace(key, material);
  return material;
}

std::shared_ptr<engine::Material> SharedMaterialManager::GetSharedEmissiveMaterial(
    const std::shared_ptr<engine::Material>& source, const engine::Color& color, float emission, float alpha) {
  // Indexing creates an empty inner map for a new source, null included. Holding the source in
  // _emissiveSources keeps its address from being reused by another material, which would then
  // find these entries.
  auto& inner = _emissiveMaterials[source.get()];
  if (source) _emissiveSources.emplace(source.get(), source);
  const std::string key = EmissiveMaterialKey(color, emission, alpha);
  const auto found = inner.find(key);
  if (found != inner.end()) return found->second;
  auto material = source ? source->Clone() : std::make_shared<engine::Material>("Lit");
  material->SetColor(engine::Color(color.r, color.g, color.b, alpha));
  // The glow is the base colour times emission: a red of 0.5 at emission 3 becomes 1.5. The alpha
  // channel carries the emission itself.
  material->SetColor("_EmissionColor",
                     engine::Color(color.r * emission, color.g * emission, color.b * emission, emission));
  if (!CustomInspectorColorField::ColorPickerPopupExists()) inner.emplace(key, material);
  return material;
}
