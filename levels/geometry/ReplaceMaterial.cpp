/*
 * Applies the material chosen by index, with its colour and surface values, to the placed object
 * on the same game object. The choice also decides which inspector fields are of use: comparing it
 * with the special materials of SharedMaterialManager yields three nested flags, which go to the
 * material swap and to the hiding of fields. Start corrects the index, subscribes to the editor
 * events and does the first swap. After that, editor events, animation methods and animated values
 * lead back to the same few functions.
 */
#include "levels/geometry/ReplaceMaterial.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/workspace/LevelEditorToolManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "flow/GameFlowManager.h"
#include "levels/geometry/SharedMaterialManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"

// RefreshColorPickerHidden compares some of these field names as text, so a renamed field must be
// changed there too.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    ReplaceMaterial, void,
    ({VORNAK_FIELD(ReplaceMaterial, Skin, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(ReplaceMaterial, Color, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(ReplaceMaterial, GlowAmount, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(ReplaceMaterial, Alpha, IncludeInLevelEditor::Range(0, 1)),
      VORNAK_FIELD(ReplaceMaterial, Metallic, IncludeInLevelEditor::Range(0, 1)),
      VORNAK_FIELD(ReplaceMaterial, Smoothness, IncludeInLevelEditor::Range(0, 1))}),
    ({VORNAK_ANIMATION_METHOD(ReplaceMaterial, CycleToNextMaterial, CallFromAnimation{true}),
      VORNAK_ANIMATION_METHOD(ReplaceMaterial, CycleToPreviousMaterial, CallFromAnimation{true})}))

namespace {

// The scene's manager's special material, when there is a manager.
const engine::Material* special(std::shared_ptr<engine::Material> SharedMaterialManager::*which) {
  // The argument is a pointer to a member, so one function serves all the special materials.
  const SharedMaterialManager* manager = SharedMaterialManager::Instance();
  return manager != nullptr ? (manager->*which).get() : nullptr;
}

bool isOption(const engine::Material* chosen, std::shared_ptr<engine::Material> SharedMaterialManager::*which) {
  const engine::Material* wanted = special(which);
  // The null test matters: without a manager the wanted material is null too, and an empty option
  // would otherwise count as a match.
  return chosen != nullptr && chosen == wanted;
}

}  // namespace

const engine::Material* ReplaceMaterial::chosenOption() const {
  // The negative test comes first because the cast would turn -1 into a huge index.
  if (Skin < 0 || static_cast<std::size_t>(Skin) >= MaterialOptions.size()) return nullptr;
  return MaterialOptions[static_cast<std::size_t>(Skin)].get();
}

bool ReplaceMaterial::IsUsingCustomColorWithTransparency() const {
  return isOption(chosenOption(), &SharedMaterialManager::SharedTransparentMaterial);
}

bool ReplaceMaterial::IsUsingCustomColorWithGlow() const {
  // The modes nest: transparent implies glow, and glow implies a custom colour. ForceEmission
  // therefore turns on glow and colour, but not transparency.
  return ForceEmission || isOption(chosenOption(), &SharedMaterialManager::SharedEmissiveMaterial) ||
         IsUsingCustomColorWithTransparency();
}

bool ReplaceMaterial::IsUsingCustomColor() const {
  return ForceColorSelect || isOption(chosenOption(), &SharedMaterialManager::SharedFlatColorMaterial) ||
         IsUsingCustomColorWithGlow();
}

void ReplaceMaterial::CycleToNextMaterial() {
  ++Skin;
  // Wraps from the last option to the first: with three options, 2 goes to 0.
  if (Skin >= static_cast<std::int32_t>(MaterialOptions.size())) Skin = 0;
  RefreshReplacement();
}

void ReplaceMaterial::CycleToPreviousMaterial() {
  --Skin;
  // Wraps from 0 to the last option. With no options this gives -1, which PerformReplacement
  // treats as no material.
  if (Skin < 0) Skin = static_cast<std::int32_t>(MaterialOptions.size()) - 1;
  RefreshReplacement();
}

void ReplaceMaterial::RefreshReplacement() {
  if (ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>()) PerformReplacement(*placed);
}

void ReplaceMaterial::PerformReplacement(ObjectPlacedInLevel& objectPlacedInLevel) {
  // Stays null when the index is out of range; the swap is still requested, with the flags worked
  // out as usual.
  std::shared_ptr<engine::Material> option;
  if (Skin >= 0 && static_cast<std::size_t>(Skin) < MaterialOptions.size())
    option = MaterialOptions[static_cast<std::size_t>(Skin)];
  objectPlacedInLevel.SwapMaterialOut(option, Color, GlowAmount, Metallic, Smoothness, Alpha, IsUsingCustomColor(),
                                      IsUsingCustomColorWithGlow(), IsUsingCustomColorWithTransparency());
}

void ReplaceMaterial::RefreshColorPickerHidden(ObjectPlacedInLevel& objectPlacedInLevel) {
  const bool custom = IsUsingCustomColor();
  const bool glow = IsUsingCustomColorWithGlow();
  const bool transparent = IsUsingCustomColorWithTransparency();
  bool colorSeen = false;
  for (const auto& value : objectPlacedInLevel.GetCustomInspectorValues()) {
    // The first colour value in the list is taken to be this component's; later ones are left
    // alone.
    if (!colorSeen && dynamic_cast<const CustomInspectorColorValue*>(value.get()) != nullptr) {
      colorSeen = true;
      value->SetTemporarilyHidden(!custom);
    }
    const std::string& name = value->FieldName;
    if (name == "GlowAmount") value->SetTemporarilyHidden(!glow);
    // Smoothness and metallic show for a custom colour without glow. Unless a mode is forced, the
    // flat colour material shows colour, smoothness and metallic, the emissive one colour and
    // glow, and the transparent one colour, glow and alpha.
    if (name == "Smoothness" || name == "Metallic") value->SetTemporarilyHidden(!custom || glow);
    if (name == "Alpha") value->SetTemporarilyHidden(!transparent);
  }
}

DropdownOptionList ReplaceMaterial::GetDropdownOptions(const std::string&) {
  // The images are made on the first call and kept, so sprites are not created again each time the
  // list is requested.
  if (_hasGeneratedDropdownSprites) return DropdownOptions;
  const SharedMaterialManager* manager = SharedMaterialManager::Instance();
  // Materials and dropdown entries are paired by position, up to the end of the shorter list.
  for (std::size_t i = 0; i < MaterialOptions.size() && i < DropdownOptions.size(); ++i) {
    const engine::Material* option = MaterialOptions[i].get();
    DropdownOptionData* entry = DropdownOptions[i].get();
    if (entry == nullptr) continue;
    const bool isSpecial =
        option != nullptr && manager != nullptr &&
        (option == manager->SharedFlatColorMaterial.get() || option == manager->SharedEmissiveMaterial.get() ||
         option == manager->SharedTransparentMaterial.get());
    if (isSpecial) {
      // Special materials take their look from the chosen colour, so they show the colour picker's
      // image instead of a texture.
      entry->image = manager->LevelEditorColorPickerSprite;
    } else if (option != nullptr) {
      std::shared_ptr<engine::Texture> texture = option->GetSharedTexture("_MainTex");
      // An option whose main texture is missing or not two-dimensional leaves the entry's image as
      // it was.
      if (std::dynamic_pointer_cast<engine::Texture2D>(texture)) entry->image = engine::Sprite::Create(texture);
    }
  }
  _hasGeneratedDropdownSprites = true;
  return DropdownOptions;
}

void ReplaceMaterial::Start() {
  const auto count = static_cast<std::int32_t>(MaterialOptions.size());
  // An index outside the list becomes the last option: with four options, both 7 and -1 become 3.
  // An empty list gives -1.
  if (Skin < 0 || Skin >= count) Skin = count - 1;
  if (GlobalEventManager* bus = GlobalEventManager::Instance()) {
    bus->AddEventListener(
        GlobalEvents::LevelEditorDropdownChanged,
        GlobalEventManager::Callback::Bind(this, &ReplaceMaterial::RefreshColorFieldVisibilityIfSelected));
    bus->AddEventListener(GlobalEvents::LevelEditorLevelChanged,
                          GlobalEventManager::Callback::Bind(this, &ReplaceMaterial::PerformReplacementIfSelected));
    // Recorded only when there was a bus to subscribe to, so OnDestroy knows whether there is
    // something to remove.
    _listening = true;
  }
  ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>();
  // Set before the early return; the event handlers test it for null, as they stay subscribed even
  // when there is no placed object.
  _objectPlacedInLevel = placed;
  if (placed == nullptr) return;
  PerformReplacement(*placed);
  // An object the editor selected as it was placed keeps showing it is
  // selected, over the look it starts with.
  if (placed->IsCurrentlySelected()) placed->RefreshSelectionVisuals();
  // Field visibility matters just to the inspector, so it is set up in the editor alone.
  if (GameFlowManager::IsInEditorMode()) RefreshColorPickerHidden(*placed);
  placed->AddFloatValueAnimationChangedListener(
      ObjectPlacedInLevel::FieldNameCallback::Bind(this, &ReplaceMaterial::onFloatValueChangedFromAnimation));
}

void ReplaceMaterial::OnDestroy() {
  if (!_listening) return;
  _listening = false;
  // The bus is looked up again because it may be gone by now. The callbacks are bound to the same
  // object and methods as in Start, so that they name the same subscriptions.
  if (GlobalEventManager* bus = GlobalEventManager::Instance()) {
    bus->RemoveEventListener(
        GlobalEvents::LevelEditorDropdownChanged,
        GlobalEventManager::Callback::Bind(this, &ReplaceMaterial::RefreshColorFieldVisibilityIfSelected));
    bus->RemoveEventListener(GlobalEvents::LevelEditorLevelChanged,
                             GlobalEventManager::Callback::Bind(this, &ReplaceMaterial::PerformReplacementIfSelected));
  }
}

void ReplaceMaterial::onFloatValueChangedFromAnimation(const std::string&) {
  ObjectPlacedInLevel* placed = _objectPlacedInLevel.get();
  if (placed == nullptr) return;
  // An animated value updates the glow alone, without going through the full material swap; the
  // field name is not checked.
  placed->SetGlowAmountOfMaterial(Color, GlowAmount);
}

void ReplaceMaterial::RefreshColorFieldVisibilityIfSelected() {
  ObjectPlacedInLevel* placed = _objectPlacedInLevel.get();
  // The event does not say which object it concerns, so each listening component receives it and
  // those not selected drop out here.
  if (placed == nullptr || !placed->IsCurrentlySelected()) return;
  RefreshColorPickerHidden(*placed);
  // Sent after the hidden flags are set, so that listeners read the new state.
  if (GlobalEventManager* bus = GlobalEventManager::Instance())
    bus->Dispatch(GlobalEvents::LevelEditorFieldVisibilityChanged);
}

void ReplaceMaterial::PerformReplacementIfSelected() {
  ObjectPlacedInLevel* placed = _objectPlacedInLevel.get();
  // An event that arrives while an editor tool is active is ignored, not queued.
  if (placed == nullptr || !placed->IsCurrentlySelected() || LevelEditorToolManager::AnyToolActiveNow()) return;
  PerformReplacement(*placed);
}
