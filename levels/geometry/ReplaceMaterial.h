#pragma once
// Lets the level maker choose a placed object's look: a material from the
// list its template offers, or a custom colour (flat with metallic and
// smoothness, glowing, or transparent). The choice is held as editable values
// of the object, offered as a dropdown with pictures, and applied to every
// renderer of the object.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"

namespace engine {
class Material;
}
class ObjectPlacedInLevel;

class ReplaceMaterial : public engine::Behaviour, public IHasLevelEditorFields, public IDropdownOptions {
 public:
  std::int32_t Skin = 0;
  engine::Color Color{0, 0, 0, 0};
  float GlowAmount = 0.0f;
  float Alpha = 1.0f;
  float Metallic = 0.0f;
  float Smoothness = 0.0f;
  std::vector<std::shared_ptr<engine::Material>> MaterialOptions;
  DropdownOptionList DropdownOptions;
  bool ForceEmission = false;
  bool ForceColorSelect = false;

  bool IsUsingCustomColorWithTransparency() const;
  bool IsUsingCustomColorWithGlow() const;
  bool IsUsingCustomColor() const;
  void CycleToNextMaterial();
  void CycleToPreviousMaterial();
  void RefreshReplacement();
  void PerformReplacement(ObjectPlacedInLevel& objectPlacedInLevel);
  void RefreshColorPickerHidden(ObjectPlacedInLevel& objectPlacedInLevel);

  DropdownOptionList GetDropdownOptions(const std::string& fieldName) override;
  bool ShouldShowDropdownOptions(const std::string&) override { return true; }
  bool HasDropDownForValue(const std::string& fieldName) override { return fieldName == "Skin"; }

  VORNAK_LEVEL_EDITOR_FIELDS(ReplaceMaterial)

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  const engine::Material* chosenOption() const;
  void onFloatValueChangedFromAnimation(const std::string& fieldName);
  void RefreshColorFieldVisibilityIfSelected();
  void PerformReplacementIfSelected();

  bool _hasGeneratedDropdownSprites = false;
  engine::Ref<ObjectPlacedInLevel> _objectPlacedInLevel;
  bool _listening = false;
};
