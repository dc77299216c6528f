#pragma once
// Makes the coloured materials of level objects and keeps one per distinct
// setting, so objects with the same colour share a material instead of each
// holding its own copy. Nothing is ever removed; the maps die with the scene.

#include <map>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "engine/math/Color.h"

namespace engine {
class Material;
class Sprite;
}  // namespace engine

class SharedMaterialManager : public Singleton<SharedMaterialManager> {
 public:
  // The special materials a template may offer among its material options.
  std::shared_ptr<engine::Material> SharedFlatColorMaterial;
  std::shared_ptr<engine::Material> SharedEmissiveMaterial;
  std::shared_ptr<engine::Material> SharedTransparentMaterial;
  // The picture the dropdown shows for those three.
  std::shared_ptr<engine::Sprite> LevelEditorColorPickerSprite;

  static constexpr const char* Smoothness = "_Glossiness";
  static constexpr const char* Metallic = "_Metallic";

  // The scene's manager, made on first use when the scene has none.
  static SharedMaterialManager& Get();

  // The flat-colour material for these settings. Its key leaves the source
  // material out: the first material made for a key serves every later
  // request with that key.
  std::shared_ptr<engine::Material> GetSharedColorMaterial(const std::shared_ptr<engine::Material>& source,
                                                           const engine::Color& color, float metallic, float smoothness,
                                                           float alpha);
  // The glowing material for these settings, kept per source material.
  std::shared_ptr<engine::Material> GetSharedEmissiveMaterial(const std::shared_ptr<engine::Material>& source,
                                                              const engine::Color& color, float emission, float alpha);

  static std::string ColorMaterialKey(const engine::Color& color, float metallic, float smoothness, float alpha);
  static std::string EmissiveMaterialKey(const engine::Color& color, float emission, float alpha);

  std::size_t ColorMaterialCount() const { return _colorMaterials.size(); }

 private:
  std::map<std::string, std::shared_ptr<engine::Material>> _colorMaterials;
  std::map<const engine::Material*, std::map<std::string, std::shared_ptr<engine::Material>>> _emissiveMaterials;
  std::map<const engine::Material*, std::shared_ptr<engine::Material>> _emissiveSources;  // keeps the keys alive
};
