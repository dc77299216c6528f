// The arena's look from the level's arena settings or the default ones: the
// shared materials, the upgrade room's glow tween, folded refresh requests,
// the swappers and the hider.
#include <gtest/gtest.h>

#include <memory>

#include "arena/lift/ArenaBannerSwapper.h"
#include "arena/lift/ArenaCustomizationManager.h"
#include "arena/lift/ArenaMaterialSwapper.h"
#include "arena/lift/HideIfLevelHidesArena.h"
#include "arena/lift/InnerMaterialSwapper.h"
#include "core/GlobalEvents.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "levels/objects/ArenaObjects.h"
#include "tests/arena/ArenaTestScene.h"

using engine::Color;

namespace {

// The tests change a settings object or the manager's inputs, ask ArenaCustomizationManager for a
// refresh, and read the result from materials the fixture owns. The manager takes the level's
// settings once such an object has claimed the level, and its default ones otherwise. ArenaStyle
// picks one entry from the arena list and one from the upgrade room list, and the swappers put the
// picked material on their renderers. The hider instead reacts to events sent by hand. Colours are
// compared channel by channel with a small tolerance, materials and meshes by pointer.
void ExpectColor(const Color& actual, const Color& expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

class ArenaAppearanceTest : public arenatest::ArenaScene {
 protected:
  void SetUp() override {
    ArenaScene::SetUp();
    engine::GameObject* object = engine::GameObject::Create("ArenaLooks");
    // Kept inactive until the materials and tween values are in place, so the manager does not
    // start with empty fields.
    object->SetActive(false);
    arena = object->AddComponent<ArenaCustomizationManager>();
    arena->SharedArenaMaterials = {arenaStyle0, arenaStyle1};
    arena->SharedUpgradeRoomMaterials = {roomStyle0, roomStyle1};
    arena->SharedArenaWhiteLightsMaterial = lights;
    arena->SharedFloorMaterial = floor;
    arena->UpgradeRoomMinEmission = 0.5f;
    // The tween lasts one second, which the waits of 0.5 and 1.1 seconds in the tests rely on.
    arena->UpgradeRoomColorChangeHash.TimeToTravel = 1.0f;
    object->SetActive(true);
    // These events are collected in heard. A test that counts them clears the list first, so that
    // nothing from the setup is counted.
    Listen({GlobalEvents::ArenaSettingsRefreshed});
    step();
  }
  // Calling this moves the manager from the default settings to the returned ones. Without the
  // step the level would not be claimed yet, and the defaults would stay active.
  LevelEditorArenaSettings* LevelSettings() {
    auto* settings = engine::GameObject::Create("Settings")->AddComponent<LevelEditorArenaSettings>();
    step();  // it claims the level on start
    return settings;
  }

  // Separate objects, so a pointer comparison tells which one was picked. GoogleTest builds a new
  // fixture for each test, so colours written in one test do not reach the next.
  std::shared_ptr<engine::Material> arenaStyle0 = std::make_shared<engine::Material>();
  std::shared_ptr<engine::Material> arenaStyle1 = std::make_shared<engine::Material>();
  std::shared_ptr<engine::Material> roomStyle0 = std::make_shared<engine::Material>();
  std::shared_ptr<engine::Material> roomStyle1 = std::make_shared<engine::Material>();
  std::shared_ptr<engine::Material> lights = std::make_shared<engine::Material>();
  std::shared_ptr<engine::Material> floor = std::make_shared<engine::Material>();
  ArenaCustomizationManager* arena = nullptr;
};

TEST_F(ArenaAppearanceTest, TheDefaultSettingsComeFromTheShippedResourceOnce) {
  LevelEditorArenaSettings* defaults = arena->GetDefaultSettings();
  ASSERT_NE(defaults, nullptr);
  EXPECT_EQ(arena->GetActiveSettings(), defaults) << "no settings object in the level";
  EXPECT_EQ(arena->GetDefaultSettings(), defaults) << "loaded once";
  EXPECT_FALSE(defaults->gameObject()->activeSelf()) << "never started, so it never claims a level";
  EXPECT_FLOAT_EQ(defaults->HighlightEmission, 1.6f) << "read from the shipped settings";

  // The refresh multiplies the highlight and light colours by their emission before writing them,
  // while the floor takes its colour unscaled plus two shader values.
  arena->RefreshArenaAppearance(false);
  ExpectColor(arenaStyle0->GetColor("_EmissionColor"), defaults->HighlightColor * defaults->HighlightEmission,
              "arena highlight");
  ExpectColor(floor->color(), defaults->FloorColor, "floor");
  EXPECT_FLOAT_EQ(floor->GetFloat("_Glossiness"), defaults->FloorSmoothness);
  EXPECT_FLOAT_EQ(floor->GetFloat("_Metallic"), defaults->FloorMetallic);
  ExpectColor(lights->GetColor("_EmissionColor"), defaults->LightsColor * defaults->LightsEmission, "lights");
}

TEST_F(ArenaAppearanceTest, AStyleOutsideTheArraysUsesTheFirstAndTheUpgradeRoomGlowsAtLeastTheMinimum) {
  LevelEditorArenaSettings* settings = LevelSettings();
  ASSERT_EQ(arena->GetActiveSettings(), settings);
  // Both lists hold two materials, so 7 is out of range and each getter falls back to entry 0.
  settings->ArenaStyle = 7;
  settings->HighlightColor = Color(0.2f, 0.4f, 0.8f, 1.0f);
  // Below the minimum of 0.5 from the setup, so the room must glow with 0.5 instead: the blue of
  // 0.8 ends at 0.4, not at 0.08.
  settings->HighlightEmission = 0.1f;
  EXPECT_EQ(arena->GetArenaSharedMaterial(), arenaStyle0.get());
  EXPECT_EQ(arena->GetUpgradeRoomSharedMaterial(), roomStyle0.get());
  arena->RefreshArenaAppearance(false);
  // The room's colour is tweened over one second; read any sooner, it would still be on its way.
  stepSeconds(1.1);
  ExpectColor(roomStyle0->GetColor("_EmissionColor"), settings->HighlightColor * 0.5f, "the room's least glow");

  settings->ArenaStyle = 1;
  EXPECT_EQ(arena->GetArenaSharedMaterial(), arenaStyle1.get());
}

TEST_F(ArenaAppearanceTest, TheUpgradeRoomTweenStartsFromThePreviousTarget) {
  arena->LerpUpgradeRoomMaterialTo(Color(1, 0, 0, 1));
  stepSeconds(0.5);  // half way to red
  arena->LerpUpgradeRoomMaterialTo(Color(0, 0, 1, 1));
  // The tween callback is called directly to read its ends: 0 gives the start colour, 1 the
  // target. Starting from the shown colour would give a half-way mix here instead of full red.
  arena->onLerpUpgradeRoomMaterialTo(0.0f);
  ExpectColor(roomStyle0->GetColor("_EmissionColor"), Color(1, 0, 0, 1), "from red, not from the shown colour");
  // A value past 1 must not overshoot the target colour.
  arena->onLerpUpgradeRoomMaterialTo(2.0f);
  ExpectColor(roomStyle0->GetColor("_EmissionColor"), Color(0, 0, 1, 1), "clamped at the target");
}

TEST_F(ArenaAppearanceTest, RequestsInOneFrameFoldIntoOneRefreshAndAHiddenArenaChangesNothing) {
  heard.clear();
  arena->RefreshArenaAppearanceNextFrame(true);
  // The later request replaces the earlier one, audience flag included, so the audience count must
  // not move.
  arena->RefreshArenaAppearanceNextFrame(false);
  const int audienceBefore = arena->GetAudienceRefreshCount();
  step();
  EXPECT_EQ(heard.size(), 1u) << "one refresh";
  EXPECT_EQ(arena->GetAudienceRefreshCount(), audienceBefore) << "the latest request had no audience";
  // One more frame shows that the request was used up and does not refresh again.
  step();
  EXPECT_EQ(heard.size(), 1u);

  levels->SetCurrentLevelHidingTheArena(true);
  // A marker colour set by hand, which a refresh would overwrite with the settings' floor colour.
  floor->SetColor(Color::red());
  arena->RefreshArenaAppearance(true);
  EXPECT_EQ(heard.size(), 1u) << "no event in a level that hides the arena";
  ExpectColor(floor->color(), Color::red(), "the floor is left alone");
}

TEST_F(ArenaAppearanceTest, TheSwappersFollowTheRefresh) {
  LevelEditorArenaSettings* settings = LevelSettings();
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  auto* wallRenderer = wall->AddComponent<engine::MeshRenderer>();
  wall->AddComponent<ArenaMaterialSwapper>();
  engine::GameObject* room = engine::GameObject::Create("Room");
  auto* roomRenderer = room->AddComponent<engine::MeshRenderer>();
  // The flag makes this swapper take its material from the upgrade room list; the wall's takes it
  // from the arena list.
  room->AddComponent<ArenaMaterialSwapper>()->IsUpgradeRoom = true;
  engine::GameObject* banner = engine::GameObject::Create("Banner");
  auto* filter = banner->AddComponent<engine::MeshFilter>();
  auto* bannerSwapper = banner->AddComponent<ArenaBannerSwapper>();
  auto mesh0 = std::make_shared<engine::Mesh>();
  auto mesh1 = std::make_shared<engine::Mesh>();
  bannerSwapper->MeshAlternatives = {mesh0, mesh1};
  bannerSwapper->BannerMeshFilter = filter;
  // Gives the new swappers a frame to start before the refresh they have to follow.
  step();

  settings->ArenaStyle = 1;
  settings->BannerStyle = 1;
  arena->RefreshArenaAppearance(false);
  EXPECT_EQ(wallRenderer->sharedMaterial(), arenaStyle1.get());
  EXPECT_EQ(roomRenderer->sharedMaterial(), roomStyle1.get());
  EXPECT_EQ(filter->sharedMesh(), mesh1.get());

  // Unlike an arena style out of range, which falls back to the first material, a banner style out
  // of range keeps the mesh already shown.
  settings->BannerStyle = 5;
  arena->RefreshArenaAppearance(false);
  EXPECT_EQ(filter->sharedMesh(), mesh1.get()) << "a banner style without a mesh leaves the banner";
}

TEST_F(ArenaAppearanceTest, TheInnerMaterialFollowsTheOuterTextureOnIndicesBothListsHave) {
  auto stone = std::make_shared<engine::Texture2D>(4, 4);
  auto metal = std::make_shared<engine::Texture2D>(4, 4);
  auto outerStone = std::make_shared<engine::Material>();
  outerStone->SetMainTexture(stone);
  auto outerMetal = std::make_shared<engine::Material>();
  outerMetal->SetMainTexture(metal);
  auto innerStone = std::make_shared<engine::Material>();
  engine::GameObject* placed = engine::GameObject::Create("Placed");
  auto* outer = placed->AddComponent<engine::MeshRenderer>();
  engine::GameObject* innerObject = engine::GameObject::Create("Inner", placed->transform());
  auto* inner = innerObject->AddComponent<engine::MeshRenderer>();
  auto* swapper = placed->AddComponent<InnerMaterialSwapper>();
  swapper->OuterMaterials = {outerStone, outerMetal};
  // The metal is at index 1, which this list lacks, so the inner renderer must be left as it is.
  // The stone at index 0 has a partner.
  swapper->InnerMaterials = {innerStone};  // shorter than the outer list
  swapper->InnerObject = inner;

  outer->SetSharedMaterial(outerMetal);
  // Called by hand, and only after the outer renderer has its new material, since that is what the
  // swapper looks at.
  swapper->OnMaterialChanged();
  EXPECT_EQ(inner->sharedMaterial(), nullptr) << "no inner material for the metal";
  outer->SetSharedMaterial(outerStone);
  swapper->OnMaterialChanged();
  EXPECT_EQ(inner->sharedMaterial(), innerStone.get());
}

TEST_F(ArenaAppearanceTest, TheHiderShowsItselfAgainWhenTheArenaIsShown) {
  engine::GameObject* stands = engine::GameObject::Create("Stands");
  stands->AddComponent<HideIfLevelHidesArena>();
  engine::GameObject* onlineOnly = engine::GameObject::Create("OnlineHidden");
  onlineOnly->AddComponent<HideIfLevelHidesArena>()->HideOnlyInMultiplayer = true;
  step();
  levels->SetCurrentLevelHidingTheArena(true);
  // Changing the level's flag is not enough in this test: the hiders look at it again when an
  // event arrives.
  events->Dispatch(GlobalEvents::LevelSpawned);
  EXPECT_FALSE(stands->activeSelf());
  EXPECT_TRUE(onlineOnly->activeSelf()) << "hidden only in multiplayer";
  levels->SetCurrentLevelHidingTheArena(false);
  flow->SetCurrentGameMode(GameMode::BattleRoyale);
  // The stands are inactive by now, so the hider must keep hearing events while its object is off,
  // or it could not come back. The other one goes by the game mode here: it hides although the
  // level shows the arena.
  events->Dispatch(GlobalEvents::HideArenaToggleChanged);
  EXPECT_TRUE(stands->activeSelf()) << "shown again";
  EXPECT_FALSE(onlineOnly->activeSelf());
}

}  // namespace
