// The looks a level maker picks for placed objects: material options, flat,
// glowing and transparent colours, the shared materials behind them, and
// which inspector fields each choice shows.

#include "levels/geometry/ReplaceMaterial.h"

#include <gtest/gtest.h>

#include "editor/inspector/CustomInspectorColorField.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "levels/data/LevelObjectTemplates.h"
#include "levels/geometry/SharedMaterialManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "tests/levels/LevelsFixture.h"
#include "ui/root/GameUIRoot.h"

namespace {

// Checks how a placed object's chosen option becomes the material on its renderer, and how the
// shared material manager keys and reuses what it makes. SetUp puts new materials into the
// manager, Painted builds an object around them, and the tests step the level or call a method
// directly before reading the result through Shown or HiddenFields. Most checks compare material
// pointers, because sharing one material and owning an equal copy differ only in identity. The
// manager is reached through Get and outlives no assumption here: each test gets new base
// materials from SetUp.
class LevelObjectMaterialsTest : public LevelsFixture {
 protected:
  void SetUp() override {
    LevelsFixture::SetUp();
    manager = &SharedMaterialManager::Get();
    // The three shared materials and wood are built alike, so only their addresses tell them
    // apart. Handing one object to two of these roles would make flat, glowing and transparent
    // indistinguishable.
    manager->SharedFlatColorMaterial = std::make_shared<engine::Material>("Lit");
    manager->SharedEmissiveMaterial = std::make_shared<engine::Material>("Lit");
    manager->SharedTransparentMaterial = std::make_shared<engine::Material>("Lit");
    stone = std::make_shared<engine::Material>("Lit");
    // Stone has a texture and wood has none; the dropdown picture test depends on that difference.
    stone->SetMainTexture(std::make_shared<engine::Texture2D>(4, 4));
    wood = std::make_shared<engine::Material>("Lit");
  }
  // The editor's colour pop-up, open on a screen of its own.
  void OpenColorPicker() {
    auto* root = engine::GameObject::Create("UIRoot")->AddComponent<GameUIRoot>();
    root->LevelEditorUI = engine::GameObject::Create("LevelEditorUI")->AddComponent<LevelEditorUI>();
    root->LevelEditorUI->ColorPickerPopup = CustomInspectorColorField::ColorPickerTemplate(
        engine::RectTransform::Create("Holder", static_cast<engine::RectTransform*>(nullptr)));
  }

  // A placed object with one renderer and the four options stone, flat,
  // glowing, transparent (or the given ones).
  ReplaceMaterial* Painted(std::int32_t skin, std::vector<std::shared_ptr<engine::Material>> options = {}) {
    // The object hangs under the fixture's levelRoot, and Initialize below receives the same root.
    engine::GameObject* object = engine::GameObject::Create("Painted", levelRoot);
    object->AddComponent<engine::MeshRenderer>();
    auto* placed = object->AddComponent<ObjectPlacedInLevel>();
    auto* look = object->AddComponent<ReplaceMaterial>();
    // An empty list means the default four, so Skin 0 to 3 stand for stone, flat, glowing and
    // transparent in that order. A caller therefore can't use this helper to build an object
    // without options.
    look->MaterialOptions = options.empty()
                                ? std::vector{stone, manager->SharedFlatColorMaterial, manager->SharedEmissiveMaterial,
                                              manager->SharedTransparentMaterial}
                                : std::move(options);
    // One label per material keeps the two lists the same length, with a shared index.
    for (std::size_t i = 0; i < look->MaterialOptions.size(); ++i)
      look->DropdownOptions.push_back(std::make_shared<DropdownOptionData>("Option " + std::to_string(i)));
    // Skin is stored as given, even out of range, so that a test can watch it being corrected.
    look->Skin = skin;
    placed->Initialize(levelRoot);
    return look;
  }
  // Returns a non-owning pointer, or null when there is no renderer. It suits identity checks
  // while the material's owner is still alive.
  static engine::Material* Shown(const ReplaceMaterial* look) {
    const auto* renderer = look->GetComponent<engine::MeshRenderer>();
    return renderer != nullptr ? renderer->sharedMaterial() : nullptr;
  }
  // Names come back in the order of the inspector values, and comparisons against them depend on
  // that order. An empty result means either that nothing is hidden or that the object has no
  // ObjectPlacedInLevel.
  static std::vector<std::string> HiddenFields(const ReplaceMaterial* look) {
    std::vector<std::string> hidden;
    const auto* placed = look->GetComponent<ObjectPlacedInLevel>();
    if (placed == nullptr) return hidden;
    for (const auto& value : placed->GetCustomInspectorValues())
      if (value->GetTemporarilyHidden()) hidden.push_back(value->FieldName);
    return hidden;
  }

  SharedMaterialManager* manager = nullptr;
  std::shared_ptr<engine::Material> stone;
  std::shared_ptr<engine::Material> wood;
};

TEST_F(LevelObjectMaterialsTest, KeysRoundHalvesToEvenAndDropFractionsOfColourChannels) {
  EXPECT_EQ(SharedMaterialManager::ColorMaterialKey({1, 0, 0, 1}, 0.5f, 0.25f, 1), "#FF000050 25 100");
  // Both calls give one key: 0.5 and 0.501 of 255 are 127.5 and 127.755, both cut to 127 (7F),
  // while 0.125 and 0.12 both become 12 percent. The differing colour alphas, 0.3 and 1, don't
  // enter the key.
  EXPECT_EQ(SharedMaterialManager::ColorMaterialKey({1, 0.5f, 0, 0.3f}, 0.125f, 0, 1),
            SharedMaterialManager::ColorMaterialKey({1, 0.501f, 0, 1}, 0.12f, 0, 1));
  // Here 12.5 percent goes to the even 12, whereas 127.5 is cut to 127; rounding that half to even
  // would have given 128, or 80 in hex.
  EXPECT_EQ(SharedMaterialManager::ColorMaterialKey({1, 0.5f, 0, 1}, 0.125f, 0, 1), "#FF7F0012 0 100");
  // The glow strength stays as 2.5 rather than becoming a percentage, and the colour keeps three
  // decimals and its alpha, unlike the flat key.
  EXPECT_EQ(SharedMaterialManager::EmissiveMaterialKey({1, 0.5f, 0.25f, 1}, 2.5f, 0.5f),
            "RGBA(1.000, 0.500, 0.250, 1.000)2.5 50");
}

TEST_F(LevelObjectMaterialsTest, EqualFlatColoursShareOneMaterialWhileEqualGlowsArePerSourceMaterial) {
  const engine::Color blue{0.2f, 0.4f, 0.6f, 1};
  auto first = manager->GetSharedColorMaterial(stone, blue, 0.5f, 0.5f, 1);
  EXPECT_EQ(manager->GetSharedColorMaterial(wood, blue, 0.5f, 0.5f, 1), first) << "the key leaves the source out";
  EXPECT_EQ(first->GetFloat(SharedMaterialManager::Metallic), 0.5f);
  EXPECT_EQ(first->color(), blue);
  auto glowStone = manager->GetSharedEmissiveMaterial(stone, blue, 2, 1);
  auto glowWood = manager->GetSharedEmissiveMaterial(wood, blue, 2, 1);
  EXPECT_NE(glowStone, glowWood);
  EXPECT_EQ(manager->GetSharedEmissiveMaterial(stone, blue, 2, 1), glowStone);
  // Emission is the colour times the glow strength of 2 in all four channels, so blue reaches 1.2
  // and alpha reaches 2 without clamping.
  EXPECT_EQ(glowStone->GetColor("_EmissionColor"), (engine::Color{0.4f, 0.8f, 1.2f, 2}));

  // While the picker is open nothing made is kept; afterwards the final colour is.
  OpenColorPicker();
  ASSERT_TRUE(CustomInspectorColorField::ColorPickerPopupExists());
  // The count is compared with its own earlier value, so materials already made in this test don't
  // matter.
  const std::size_t kept = manager->ColorMaterialCount();
  // Holding this result keeps its address in use, so the second request can't look equal merely by
  // reusing freed memory.
  auto passing = manager->GetSharedColorMaterial(stone, {0.9f, 0, 0, 1}, 0, 0, 1);
  EXPECT_NE(manager->GetSharedColorMaterial(stone, {0.9f, 0, 0, 1}, 0, 0, 1), passing);
  EXPECT_EQ(manager->ColorMaterialCount(), kept);
  CustomInspectorColorField::HideColorPicker();
  EXPECT_FALSE(CustomInspectorColorField::ColorPickerPopupExists());
  auto final = manager->GetSharedColorMaterial(stone, {0.9f, 0, 0, 1}, 0, 0, 1);
  EXPECT_EQ(manager->GetSharedColorMaterial(stone, {0.9f, 0, 0, 1}, 0, 0, 1), final);
}

TEST_F(LevelObjectMaterialsTest, SkinIsPulledIntoRangeAndCyclesAround) {
  ReplaceMaterial* look = Painted(7, {stone, wood, stone});
  step();
  // With three options, 7 is clamped to the last index, 2; wrapping would have given 1. Stone sits
  // at both 0 and 2, so Skin itself has to be checked here.
  EXPECT_EQ(look->Skin, 2);
  look->CycleToNextMaterial();
  EXPECT_EQ(look->Skin, 0);
  EXPECT_EQ(Shown(look), stone.get());
  look->CycleToPreviousMaterial();
  EXPECT_EQ(look->Skin, 2);
  look->CycleToPreviousMaterial();
  EXPECT_EQ(Shown(look), wood.get());
}

TEST_F(LevelObjectMaterialsTest, ObjectsWithEqualColoursShowOneMaterialAndRecolourApart) {
  ReplaceMaterial* a = Painted(1);
  ReplaceMaterial* b = Painted(1);
  for (ReplaceMaterial* look : {a, b}) {
    // Colours are set after Painted has initialized the object, and the step below brings them to
    // the renderer.
    look->Color = {0.2f, 0.4f, 0.6f, 1};
    look->Metallic = 0.5f;
    look->Smoothness = 0.5f;
  }
  step();
  ASSERT_NE(Shown(a), nullptr);
  EXPECT_EQ(Shown(a), Shown(b));
  a->Color = {0.6f, 0.4f, 0.2f, 1};
  // Refreshing applies the new colour at once, without a step. It moves a to another material
  // instead of recolouring the one b still shows.
  a->RefreshReplacement();
  EXPECT_NE(Shown(a), Shown(b));
  EXPECT_EQ(Shown(b)->color(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));

  // Forced colour on textured options: chosen options differ, the material is the one made first.
  ReplaceMaterial* c = Painted(0, {stone, wood});
  ReplaceMaterial* d = Painted(1, {stone, wood});
  for (ReplaceMaterial* look : {c, d}) {
    look->ForceColorSelect = true;
    look->Color = {0.1f, 0.1f, 0.1f, 1};
  }
  step();
  EXPECT_EQ(Shown(c), Shown(d));
  EXPECT_NE(Shown(c), stone.get());
}

TEST_F(LevelObjectMaterialsTest, EachChoiceShowsItsOwnInspectorFields) {
  // The mode is set before any object is built, so each case is painted and stepped in the level
  // editor.
  SetMode(GameMode::LevelEditor);
  struct Case {
    std::int32_t skin;
    std::vector<std::string> hidden;
  };
  // Stone hides all five fields, flat leaves Color, Metallic and Smoothness, glowing leaves Color
  // and GlowAmount, and transparent leaves Color, GlowAmount and Alpha.
  for (const Case& c :
       {Case{0, {"Color", "GlowAmount", "Alpha", "Metallic", "Smoothness"}}, Case{1, {"GlowAmount", "Alpha"}},
        Case{2, {"Alpha", "Metallic", "Smoothness"}}, Case{3, {"Metallic", "Smoothness"}}}) {
    ReplaceMaterial* look = Painted(c.skin);
    step();
    EXPECT_EQ(HiddenFields(look), c.hidden) << "option " << c.skin;
  }
}

TEST_F(LevelObjectMaterialsTest, DropdownPicturesAreMadeOnceFromTexturesOrThePickerPicture) {
  // The picker picture is set before the options are first asked for, since pictures are made once
  // and then reused.
  manager->LevelEditorColorPickerSprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2));
  ReplaceMaterial* look = Painted(0, {stone, manager->SharedFlatColorMaterial, wood});
  const DropdownOptionList options = look->GetDropdownOptions("anything");
  ASSERT_EQ(options.size(), 3u);
  ASSERT_NE(options[0]->image, nullptr);
  EXPECT_EQ(options[0]->image->texture(), stone->mainTexture());
  EXPECT_EQ(options[1]->image, manager->LevelEditorColorPickerSprite);
  EXPECT_EQ(options[2]->image, nullptr) << "an option without a texture has no picture";
  // Asking under another field name returns the same picture object, so the name doesn't select a
  // different set here.
  EXPECT_EQ(look->GetDropdownOptions("Skin")[0]->image, options[0]->image);
  EXPECT_TRUE(look->HasDropDownForValue("Skin"));
  EXPECT_FALSE(look->HasDropDownForValue("Color"));
}

TEST_F(LevelObjectMaterialsTest, AnimatedGlowWritesTheRenderersOwnCopy) {
  ReplaceMaterial* look = Painted(2);
  look->Color = {1, 0.5f, 0, 1};
  look->GlowAmount = 1;
  step();
  engine::Material* shared = Shown(look);
  ASSERT_NE(shared, nullptr);
  // The colour is copied by value before the animation, so a later write to the shared material
  // would show up as a difference.
  const engine::Color before = shared->GetColor("_EmissionColor");
  auto* placed = look->GetComponent<ObjectPlacedInLevel>();
  ASSERT_NE(placed, nullptr);
  // The field is addressed by component name and field name, and the new value reaches the
  // renderer without a step.
  placed->SetFloatValueFromAnimation("ReplaceMaterial", "GlowAmount", 3);
  EXPECT_FLOAT_EQ(look->GlowAmount, 3);
  engine::Material* own = Shown(look);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared);
  // The emission is (1, 0.5, 0, 1) times 3, worked out from the object's base Color rather than
  // from the emission already shown.
  EXPECT_EQ(own->GetColor("_EmissionColor"), (engine::Color{3, 1.5f, 0, 3}));
  EXPECT_EQ(shared->GetColor("_EmissionColor"), before) << "shared materials are not changed";
}

// Every piece of level geometry, placed from the library, is drawn: its
// renderer starts with the first of its template's looks, and the look the
// level maker picks reaches the renderer.
TEST_F(LevelObjectMaterialsTest, PlacedGeometryIsDrawnWithTheLookItsTemplateOffers) {
  // Templates are registered before Place looks any of them up by path.
  LevelObjectTemplates::RegisterAll();
  auto module = engine::RenderModule::CreateHeadless(320, 240);
  engine.RegisterModule(*module, 100);
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  camera->transform()->SetPosition(engine::Vector3(3, 4, -25));
  for (const char* path :
       {LevelObjectTemplates::TileFull, LevelObjectTemplates::TileTop, LevelObjectTemplates::Platform,
        LevelObjectTemplates::Ramp, LevelObjectTemplates::Plane, LevelObjectTemplates::Wedge,
        LevelObjectTemplates::WedgeCorner, LevelObjectTemplates::ConveyorBox, LevelObjectTemplates::LavaBox}) {
    SCOPED_TRACE(path);
    ObjectPlacedInLevel* placed = Place(path);
    ASSERT_NE(placed, nullptr);
    step();
    auto* look = placed->GetComponent<ReplaceMaterial>();
    ASSERT_NE(look, nullptr);
    // Two options are the minimum because index 1 is read after cycling.
    ASSERT_GE(look->MaterialOptions.size(), 2u);
    EXPECT_EQ(look->DropdownOptions.size(), look->MaterialOptions.size());
    const auto* renderer = placed->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), look->MaterialOptions[0].get());
    // The device's draw count is cumulative, so only its growth over one step says that something
    // was drawn.
    const std::uint64_t before = module->device().stats().drawCalls;
    step();
    EXPECT_GT(module->device().stats().drawCalls, before) << "the piece is not drawn";
    look->CycleToNextMaterial();
    EXPECT_EQ(renderer->sharedMaterial(), look->MaterialOptions[1].get());
    // Selected as it is placed, a piece shows its selection look over its
    // first look, and the first look once deselected.
    ObjectPlacedInLevel* selected = Place(path);
    // Selection comes before this piece's first step on purpose: that step must not put the plain
    // first look back over the selection look.
    selected->ChangeToSelectionVisuals();
    step();
    const auto* selectedRenderer = selected->GetComponent<engine::MeshRenderer>();
    // The first piece's options serve for the second as well, because both come from the same
    // path. The first piece having cycled to option 1 changes its Skin, not the list.
    EXPECT_NE(selectedRenderer->sharedMaterial(), look->MaterialOptions[0].get());
    selected->ChangeToNotSelectedVisuals();
    EXPECT_EQ(selectedRenderer->sharedMaterial(), look->MaterialOptions[0].get());
    engine::Destroy(selected->gameObject());
    engine::Destroy(placed->gameObject());
    // This step lets the removals take effect, so the next path's draw count isn't raised by these
    // two pieces.
    step();
  }
  engine::DestroyImmediate(camera->gameObject());
  // The module is owned by this test, so the engine has to let go of it before the local goes out
  // of scope.
  engine.UnregisterModule(*module);
}

}  // namespace
