// The arena's dressing as the gameplay scene builds it from our data: the
// managers the rest of the game looks up are there with their content (the
// crowd faces the arena from both stands, every reaction the game plays has
// a configuration, the level's arena style reaches the highlight strips, the
// winter window dresses the crowd), and a damaged file still leaves a
// playable, if bare, arena.
#include "arena/ArenaScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

#include "arena/DirectionalLightManager.h"
#include "arena/PlayerCameraManager.h"
#include "arena/cameras/ArenaCameraManager.h"
#include "arena/lift/ArenaArrowManager.h"
#include "arena/lift/ArenaBannerSwapper.h"
#include "arena/lift/ArenaCustomizationManager.h"
#include "arena/lift/ArenaMaterialSwapper.h"
#include "arena/lift/ArenaTV.h"
#include "arena/lift/ArenaTVManager.h"
#include "arena/lift/ArrowBlinker.h"
#include "arena/lift/AudienceManager.h"
#include "arena/lift/AudienceRoot.h"
#include "arena/lift/AudienceSpawnEnemyAnimator.h"
#include "arena/lift/GroundArrow.h"
#include "arena/lift/HideIfLevelHidesArena.h"
#include "arena/props/SeasonalDecorationsManager.h"
#include "arena/props/TrophyShelf.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/LogCapture.h"
#include "engine/Paths.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/math/Random.h"
#include "engine/render/Bloom.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "levels/data/LevelObjectTemplates.h"
#include "levels/objects/ArenaObjects.h"
#include "story/speech/CommentatorAnimator.h"
#include "story/speech/SpeechAudioManager.h"
#include "tests/TestPaths.h"

using engine::Vector3;

namespace {

class ArenaSceneTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    engine::Paths::SetContentPath("");
  }
  // Local midnight of a day of this year.
  static SeasonalOverrideSet::TimePoint Day(int month, int day) {
    SeasonalOverrideSet::TimePoint at;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    SeasonalOverrideSet::LocalMidnight(local.tm_year + 1900, month, day, at);
    return at + std::chrono::hours(12);
  }
};

TEST_F(ArenaSceneTest, TheShippedArenaHasThePlayerCamerasWithEveryLookAndASun) {
  ArenaScene::BuildShipped();
  const PlayerCameraManager* cameras = PlayerCameraManager::Instance();
  ASSERT_NE(cameras, nullptr);
  EXPECT_EQ(cameras->LutTextures.size(), 6u);
  EXPECT_NE(cameras->GetColorGradingLutTexture(ColorGradingLutTextureID::Saturated), nullptr);

  DirectionalLightManager* sun = DirectionalLightManager::Instance();
  ASSERT_NE(sun, nullptr);
  const engine::Light* light = sun->DirectionalLight.get();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->type(), engine::LightType::Directional);
  sun->SetShadowStrengthTo(0.1f);
  EXPECT_FLOAT_EQ(light->shadowStrength(), 0.1f);
}

// Clicking the logo jolts its camera and shakes the logo, which comes back to
// rest where it was; the shake draws nothing from the game's shared random
// sequence, so a seeded run goes on as it would have without the click.
TEST_F(ArenaSceneTest, TheLogoClickShakesTheLogoAndLeavesTheSharedRandomSequenceAlone) {
  ArenaScene::BuildShipped();
  step();
  const ArenaCameraManager* cameras = ArenaCameraManager::Instance();
  ASSERT_NE(cameras, nullptr);
  engine::GameObject* camera = cameras->TitleScreenLogoCamera->gameObject();
  const engine::Transform* logo = cameras->TitleScreenLogo->transform();
  camera->SetActive(true);
  step();
  const Vector3 rest = logo->localPosition();
  engine::Random::InitState(7);
  const engine::Random::State before = engine::Random::state();
  auto* animator = camera->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  animator->Play("RobotClicked", 0, 0.0f);
  float furthest = 0.0f;
  for (int frame = 0; frame < 20; ++frame) {
    stepFrame(1.0 / 60.0);
    furthest = std::max(furthest, (logo->localPosition() - rest).magnitude());
  }
  EXPECT_GT(furthest, 0.05f);
  stepSeconds(1.0);
  EXPECT_LT((logo->localPosition() - rest).magnitude(), 1e-5f);
  EXPECT_TRUE(engine::Random::state() == before);
}

// The overview camera starts on the commentators and its picture is what the
// TVs' commentators channel shows; the title cameras wait for the title.
TEST_F(ArenaSceneTest, TheOverviewCameraFramesTheCommentatorsAndItsPictureIsOnTheTVs) {
  ArenaScene::BuildShipped();
  step();
  const ArenaCameraManager* overview = ArenaCameraManager::Instance();
  ASSERT_NE(overview, nullptr);
  ASSERT_TRUE(overview->CommentatorTarget && overview->WideArenaTarget);
  const engine::Transform* at = overview->ArenaCameraTransform.get();
  ASSERT_NE(at, nullptr);
  EXPECT_LT((at->position() - overview->CommentatorTarget->transform()->position()).magnitude(), 1e-3f);
  EXPECT_FLOAT_EQ(overview->ArenaCamera->fieldOfView(), overview->CommentatorTarget->TargetFieldOfView);
  EXPECT_FALSE(overview->TitleScreenLevelCamera->gameObject()->activeSelf());
  EXPECT_FALSE(overview->TitleScreenLogoCamera->gameObject()->activeSelf());
  const auto* logo = overview->TitleScreenLogo->GetComponent<engine::MeshFilter>();
  ASSERT_NE(logo, nullptr);
  EXPECT_GT(logo->sharedMesh()->vertexCount(), 0);

  const ArenaTVManager* tvs = ArenaTVManager::Instance();
  ASSERT_NE(tvs, nullptr);
  EXPECT_EQ(tvs->GetManagedTVCount(), 6u);
  ASSERT_NE(overview->ArenaCamera->targetTexture(), nullptr);
  EXPECT_EQ(tvs->CommentatorsMaterial->mainTexture(), overview->ArenaCamera->targetTexture());
  // Every screen on the main channel shows the commentators until something replaces the picture.
  int mainScreens = 0;
  for (const ArenaTV* tv : engine::FindObjectsOfType<ArenaTV>()) {
    if (tv->Channel != ArenaTVChannel::Main) continue;
    ++mainScreens;
    EXPECT_EQ(tv->ScreenRenderer->sharedMaterial(), tvs->CommentatorsMaterial.get());
  }
  EXPECT_GE(mainScreens, 1);
}

// Both stands face the arena: a spectator's front (its local -x) points
// towards the middle of the arena whichever side of it the seat is.
TEST_F(ArenaSceneTest, TheCrowdFillsBothStandsFacingTheArenaInFourColours) {
  ArenaScene::BuildShipped();
  AudienceManager* crowd = AudienceManager::Instance();
  ASSERT_NE(crowd, nullptr);
  crowd->InitializeAudienceDataForLevel(nullptr);
  const std::vector<AudienceBotMatrixList>& rows = crowd->GetMatrixLists();
  ASSERT_EQ(rows.size(), 4u);
  std::size_t north = 0, south = 0;
  for (const AudienceBotMatrixList& row : rows) {
    EXPECT_GT(row.StartMatricies.size(), 200u);
    ASSERT_NE(row.MeshToDraw, nullptr);
    EXPECT_GT(row.MeshToDraw->vertexCount(), 0);
    for (const engine::Matrix4x4& seat : row.StartMatricies) {
      const Vector3 front = seat.rotation() * Vector3(-1, 0, 0);
      const float z = seat.GetPosition().z;
      (z > 0 ? north : south)++;
      ASSERT_LT(front.z * z, 0.0f) << "a spectator at z " << z << " looks away from the arena";
      ASSERT_GT(std::fabs(front.z), 0.9f);
    }
  }
  EXPECT_GT(north, 400u);
  EXPECT_GT(south, 400u);
  std::vector<const engine::Material*> colours;
  for (const AudienceBotMatrixList& row : rows) colours.push_back(row.MaterialToDraw.get());
  std::sort(colours.begin(), colours.end());
  EXPECT_EQ(std::unique(colours.begin(), colours.end()) - colours.begin(), 4) << "four spectator colours";
}

// Every reaction the game plays moves the crowd (none leaves it sitting
// still except `None`), and the victory cheer plays its amazed intro first.
TEST_F(ArenaSceneTest, EveryReactionTypeIsConfiguredAndTheVictoryCheerStartsWithItsIntro) {
  ArenaScene::BuildShipped();
  AudienceManager* crowd = AudienceManager::Instance();
  ASSERT_NE(crowd, nullptr);
  for (const AudienceReactionType type :
       {AudienceReactionType::None, AudienceReactionType::Idle, AudienceReactionType::VictoryCheer,
        AudienceReactionType::PlayerDeath, AudienceReactionType::GameOver, AudienceReactionType::IntroAmazed}) {
    int found = 0;
    for (const AudienceReactionConfiguration& reaction : crowd->Reactions)
      if (reaction.ReactionType == type) {
        ++found;
        if (type != AudienceReactionType::None) EXPECT_FALSE(reaction.Variants.empty()) << static_cast<int>(type);
        for (const AudienceMatrixTransformerList& variant : reaction.Variants)
          EXPECT_FALSE(variant.MatrixTransformerTemplates.empty()) << static_cast<int>(type);
      }
    EXPECT_EQ(found, 1) << "reaction " << static_cast<int>(type);
  }
  crowd->InitializeAudienceDataForLevel(nullptr);
  crowd->PlayAudienceReaction(AudienceReactionType::VictoryCheer);
  EXPECT_EQ(crowd->GetCurrentReaction(), AudienceReactionType::IntroAmazed);
  EXPECT_EQ(crowd->GetPendingReaction(), AudienceReactionType::VictoryCheer);
  for (const AudienceBotMatrixList& row : crowd->GetMatrixLists()) EXPECT_TRUE(row.HasTransformers());
}

// The level's arena style picks the highlight material of every strip and
// its banner style the banners' shape.
TEST_F(ArenaSceneTest, TheLevelsStylesReachTheHighlightStripsAndTheBanners) {
  ArenaScene::BuildShipped();
  step();
  ArenaCustomizationManager* looks = ArenaCustomizationManager::Instance();
  ASSERT_NE(looks, nullptr);
  ASSERT_EQ(looks->SharedArenaMaterials.size(), 3u);
  ASSERT_EQ(looks->SharedUpgradeRoomMaterials.size(), 3u);
  LevelEditorArenaSettings* settings = looks->GetDefaultSettings();
  ASSERT_NE(settings, nullptr);
  settings->ArenaStyle = 2;
  settings->BannerStyle = 1;
  looks->RefreshArenaAppearance(false);
  int arenaStrips = 0, roomStrips = 0;
  for (const ArenaMaterialSwapper* strip : engine::FindObjectsOfType<ArenaMaterialSwapper>()) {
    const engine::Material* shown = strip->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    if (strip->IsUpgradeRoom) {
      ++roomStrips;
      EXPECT_EQ(shown, looks->SharedUpgradeRoomMaterials[2].get());
    } else {
      ++arenaStrips;
      EXPECT_EQ(shown, looks->SharedArenaMaterials[2].get());
    }
  }
  EXPECT_GT(arenaStrips, 0);
  EXPECT_GT(roomStrips, 0);
  int banners = 0;
  for (const ArenaBannerSwapper* banner : engine::FindObjectsOfType<ArenaBannerSwapper>()) {
    ++banners;
    ASSERT_EQ(banner->MeshAlternatives.size(), 3u);
    EXPECT_EQ(banner->BannerMeshFilter->sharedMesh(), banner->MeshAlternatives[1].get());
  }
  EXPECT_GT(banners, 0);
}

TEST_F(ArenaSceneTest, InTheWinterWindowTheCrowdIsBuiltFromTheWinterSpectators) {
  ArenaScene::BuildShipped();
  SeasonalDecorationsManager* seasons = SeasonalDecorationsManager::Instance();
  ASSERT_NE(seasons, nullptr);
  ASSERT_EQ(seasons->SeasonalOverrides.size(), 1u);
  SeasonalOverrideSet& winter = seasons->SeasonalOverrides[0];
  winter.SetNowOverride(Day(7, 1));
  EXPECT_EQ(seasons->GetAudienceTemplateOverrides(), nullptr) << "no winter in July";
  for (const auto& [month, day] : {std::pair{12, 31}, std::pair{1, 3}}) {
    winter.SetNowOverride(Day(month, day));
    const std::vector<engine::Template>* dressed = seasons->GetAudienceTemplateOverrides();
    ASSERT_NE(dressed, nullptr) << month << "-" << day;
    EXPECT_EQ(dressed->size(), 4u);
  }
  AudienceManager* crowd = AudienceManager::Instance();
  crowd->InitializeAudienceDataForLevel(nullptr);
  ASSERT_EQ(crowd->GetMatrixLists().size(), 4u);
  for (const AudienceBotMatrixList& row : crowd->GetMatrixLists()) {
    ASSERT_NE(row.MeshToDraw, nullptr);
    EXPECT_EQ(row.MeshToDraw->name(), "WinterSpectator");
  }
}

// Each of the four arrow sets has arrows that run along their row.
TEST_F(ArenaSceneTest, TheFourArrowSetsHaveRowsOfArrowsPointingAlongTheirWay) {
  ArenaScene::BuildShipped();
  const ArenaArrowManager* arrows = ArenaArrowManager::Instance();
  ASSERT_NE(arrows, nullptr);
  for (const ArenaArrowManager::ArrowSet* set :
       {&arrows->TopGotoArenaArrows, &arrows->TopGotoElevatorArrows, &arrows->UpgradeRoomGoToArenaArrows,
        &arrows->UpgradeRoomGoToUpgradeArrows}) {
    ASSERT_FALSE(set->empty());
    for (const engine::Ref<engine::GameObject>& row : *set) {
      const auto* blinker = row->GetComponent<ArrowBlinker>();
      ASSERT_NE(blinker, nullptr);
      ASSERT_GE(blinker->Arrows.size(), 2u);
      const Vector3 first = blinker->Arrows.front()->transform()->position();
      const Vector3 last = blinker->Arrows.back()->transform()->position();
      const Vector3 way = (last - first).normalized();
      const Vector3 pointing = blinker->Arrows.front()->transform()->forward();
      EXPECT_GT(Vector3::Dot(way, pointing), 0.99f) << row->name();
    }
  }
}

TEST_F(ArenaSceneTest, AFileThatIsNotJsonIsNamedAndTheManagersAreStillBuilt) {
  std::string error;
  EXPECT_FALSE(ArenaScene::Build("{ \"Sun\": [", "arena/Broken.json", error));
  EXPECT_NE(error.find("arena/Broken.json"), std::string::npos) << error;
  for (const bool built : {PlayerCameraManager::Instance() != nullptr, DirectionalLightManager::Instance() != nullptr,
                           ArenaCameraManager::Instance() != nullptr, ArenaCustomizationManager::Instance() != nullptr,
                           ArenaTVManager::Instance() != nullptr, AudienceManager::Instance() != nullptr,
                           SeasonalDecorationsManager::Instance() != nullptr, ArenaArrowManager::Instance() != nullptr})
    EXPECT_TRUE(built);
}

TEST_F(ArenaSceneTest, ASeasonWithoutItsDatesIsNamedAndLeftOutWhileTheRestIsBuilt) {
  std::string error;
  EXPECT_FALSE(ArenaScene::Build(R"({"Seasons": {"Sets": [{"Name": "Spring", "Start": [3]}]},
                                     "Audience": {"Spectators": [{"Name": "A"}]}})",
                                 "arena/Spring.json", error));
  EXPECT_NE(error.find("Spring"), std::string::npos) << error;
  EXPECT_TRUE(SeasonalDecorationsManager::Instance()->SeasonalOverrides.empty());
  EXPECT_EQ(AudienceManager::Instance()->AudienceTemplates.size(), 1u);
}

}  // namespace

namespace {

// A won level is cheered: the game flow's celebration plays the crowd's
// victory cheer, which begins with its amazed intro.
TEST_F(ArenaSceneTest, AWonLevelIsCheeredByTheCrowd) {
  ArenaScene::BuildShipped();
  auto* flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
  flow->SetCurrentGameMode(GameMode::Endless);
  AudienceManager* crowd = AudienceManager::Instance();
  crowd->InitializeAudienceDataForLevel(nullptr);
  ASSERT_EQ(crowd->GetCurrentReaction(), AudienceReactionType::Idle);
  flow->CelebrateVictoryAndStartReturnToElevator(false);
  EXPECT_EQ(crowd->GetCurrentReaction(), AudienceReactionType::IntroAmazed);
  EXPECT_EQ(crowd->GetPendingReaction(), AudienceReactionType::VictoryCheer);
}

}  // namespace

namespace {

// A level's own arena camera draws into the pictures the TVs show, the plain
// one or the sharper one, so what it films reaches the screens.
TEST_F(ArenaSceneTest, ALevelsArenaCameraDrawsIntoThePicturesTheTVsShow) {
  ArenaScene::BuildShipped();
  LevelObjectTemplates::RegisterAll();
  const engine::Template* made = engine::Template::Find(LevelObjectTemplates::ArenaCamera);
  ASSERT_NE(made, nullptr);
  const auto* levelCamera = engine::Instantiate(*made)->GetComponent<LevelEditorArenaCamera>();
  ASSERT_NE(levelCamera, nullptr);
  const ArenaTVManager* tvs = ArenaTVManager::Instance();
  EXPECT_EQ(levelCamera->ArenaRenderTexture.get(), tvs->CommentatorsMaterial->mainTexture());
  EXPECT_EQ(levelCamera->HighDefRenderTexture.get(), tvs->HighDefArenaCameraMaterial->mainTexture());
  EXPECT_EQ(levelCamera->ArenaRenderTexture.get(), ArenaCameraManager::Instance()->ArenaCamera->targetTexture());
}

}  // namespace

namespace {

// Reactions are played in the middle of fights: their choices draw from the
// crowd's own sequence, so the game's shared generator (and with it what the
// robots do in a seeded run) is left as it was.
TEST_F(ArenaSceneTest, TheCrowdsReactionsNeverDrawFromTheGamesRandomSequence) {
  ArenaScene::BuildShipped();
  AudienceManager* crowd = AudienceManager::Instance();
  crowd->InitializeAudienceDataForLevel(nullptr);
  engine::Random::InitState(41);
  const engine::Random::State before = engine::Random::state();
  for (const AudienceReactionType type : {AudienceReactionType::PlayerDeath, AudienceReactionType::VictoryCheer,
                                          AudienceReactionType::Idle, AudienceReactionType::GameOver})
    crowd->PlayAudienceReaction(type);
  (void)crowd->GetRandomAudienceMatrix();
  EXPECT_TRUE(engine::Random::state() == before);
}

}  // namespace

namespace {

// A level played outside the arena hides the stands, screens and booth; the
// next level in the arena shows them again.
TEST_F(ArenaSceneTest, ALevelThatHidesTheArenaHidesItsDressing) {
  auto* levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  ArenaScene::BuildShipped();
  step();
  std::vector<engine::GameObject*> roots;
  for (const char* name : {"ArenaLooks", "ArenaTVs", "CommentatorBooth"}) {
    roots.push_back(engine::GameObject::Find(name));
    ASSERT_NE(roots.back(), nullptr) << name;
  }
  levels->SetCurrentLevelHidingTheArena(true);
  GlobalEventManager::Instance()->Dispatch(GlobalEvents::LevelSpawned);
  for (const engine::GameObject* root : roots) EXPECT_FALSE(root->activeSelf()) << root->name();
  levels->SetCurrentLevelHidingTheArena(false);
  GlobalEventManager::Instance()->Dispatch(GlobalEvents::LevelSpawned);
  for (const engine::GameObject* root : roots) EXPECT_TRUE(root->activeSelf()) << root->name();
}

}  // namespace

namespace {

// Clicking the title logo swaps the title level: the logo's camera jolts
// towards the logo and back ("RobotClicked"), and the level camera's bloom
// settles on its resting glow over a second and a half with the camera's
// animator held still meanwhile.
TEST_F(ArenaSceneTest, SwappingTheTitleLevelJoltsTheLogoCameraAndSettlesTheLevelsBloom) {
  ArenaScene::BuildShipped();
  auto* flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
  ArenaCameraManager* cameras = ArenaCameraManager::Instance();
  cameras->ShowTitleScreenCamera();
  step();
  engine::GameObject* level = cameras->TitleScreenLevelCamera->gameObject();
  auto* bloom = level->GetComponent<engine::Bloom>();
  ASSERT_NE(bloom, nullptr);
  EXPECT_FLOAT_EQ(bloom->intensity(), 0.5f);
  EXPECT_FLOAT_EQ(bloom->threshold(), 0.9f);
  bloom->SetIntensity(1.5f);
  bloom->SetThreshold(0.3f);
  auto* levelAnimator = level->AddComponent<engine::Animator>();
  engine::Transform* logoCamera = cameras->TitleScreenLogoCamera->transform();
  auto* logoAnimator = logoCamera->gameObject()->GetComponent<engine::Animator>();
  ASSERT_NE(logoAnimator, nullptr);
  const float rest = logoCamera->localPosition().z;

  flow->SwapOutTitleScreenLevel();
  EXPECT_FALSE(levelAnimator->enabled());
  stepSeconds(0.1);
  EXPECT_TRUE(logoAnimator->GetCurrentAnimatorStateInfo(0).IsName("RobotClicked"));
  EXPECT_GT(logoCamera->localPosition().z, rest + 5.0f) << "the logo camera leans in";
  // Half-way through the settle the bloom is half-way there, on unscaled time.
  engine::Time::SetTimeScale(0.0f);
  stepSeconds(0.65);
  EXPECT_NEAR(bloom->intensity(), 1.0f, 0.05f);
  EXPECT_NEAR(bloom->threshold(), 0.6f, 0.05f);
  EXPECT_FALSE(levelAnimator->enabled());
  engine::Time::SetTimeScale(1.0f);
  stepSeconds(0.8);
  EXPECT_FLOAT_EQ(bloom->intensity(), 0.5f);
  EXPECT_FLOAT_EQ(bloom->threshold(), 0.9f);
  EXPECT_TRUE(levelAnimator->enabled());
  EXPECT_NEAR(logoCamera->localPosition().z, rest, 1e-3f) << "and is back where it was";
}

}  // namespace

namespace {

// The stands' sections for a viewer's cheer: each front section of both
// stands swaps itself for a pooled copy of spectators at its place, facing
// the arena; the copy goes back once its last cheering member is back.
TEST_F(ArenaSceneTest, TheFrontSectionsOfBothStandsSwapForCheeringSpectatorsFacingTheArena) {
  ArenaScene::BuildShipped();
  AudienceRoot* root = AudienceRoot::Instance();
  ASSERT_NE(root, nullptr);
  const std::vector<AudienceRow*> rows = engine::FindObjectsOfType<AudienceRow>();
  ASSERT_EQ(rows.size(), 2u);
  for (const AudienceRow* row : rows) {
    ASSERT_FALSE(row->Sections.empty());
    for (const engine::Ref<AudienceSectionStatic>& ref : row->Sections) {
      AudienceSectionStatic* section = ref.get();
      ASSERT_NE(section, nullptr);
      AudienceSectionAnimated* animated = section->EnsureIsAnimatedVersion();
      ASSERT_NE(animated, nullptr);
      EXPECT_FALSE(section->gameObject()->activeSelf());
      EXPECT_LT(Vector3::Distance(animated->transform()->position(), section->transform()->position()), 1e-4f);
      ASSERT_EQ(animated->AudienceMembers.size(), 6u);
      const float z = section->transform()->position().z;
      for (const engine::Ref<engine::Transform>& member : animated->AudienceMembers) {
        EXPECT_EQ(member->localEulerAngles(), Vector3::zero()) << "a member at rest has no turn of its own";
        const engine::Transform* model = member->GetChild(0);
        ASSERT_NE(model, nullptr);
        ASSERT_NE(model->gameObject()->GetComponent<engine::MeshRenderer>(), nullptr);
        const Vector3 front = model->rotation() * Vector3(-1, 0, 0);
        EXPECT_LT(front.z * z, -0.9f * std::fabs(z)) << "a member at z " << z << " looks away from the arena";
      }
      engine::Transform* member = animated->ClaimRandomNonAnimatedMember();
      ASSERT_NE(member, nullptr);
      animated->OnMemberFinishedAnimating(member);
      EXPECT_FALSE(section->IsCurrentlyAnimated());
      EXPECT_TRUE(section->gameObject()->activeSelf());
    }
  }
  engine::Transform* flyer = root->AudienceSpawnEnemyAnimatorPool.InstantiateNewObject();
  ASSERT_NE(flyer, nullptr);
  EXPECT_NE(flyer->gameObject()->GetComponent<AudienceSpawnEnemyAnimator>(), nullptr);
}

// A flyer back from its trip and a cheering section back in its seat return to their pools as pooled objects,
// without an error, and the next trip takes them again.
TEST_F(ArenaSceneTest, FlyersAndCheeringSectionsGoBackToTheirPoolsQuietly) {
  ArenaScene::BuildShipped();
  AudienceRoot* root = AudienceRoot::Instance();
  AudienceManager* crowd = AudienceManager::Instance();
  ASSERT_NE(root, nullptr);
  ASSERT_NE(crowd, nullptr);
  engine::LogCapture log(true);
  for (PooledTemplate* pool : {&crowd->AudienceSpawnEnemyAnimatorPool, &root->AudienceAnimatedSectionPool}) {
    engine::Transform* made = pool->InstantiateNewObject();
    ASSERT_NE(made, nullptr);
    pool->DestroyObject(made->gameObject());
    EXPECT_FALSE(made->gameObject()->activeSelf()) << "kept in the pool";
    EXPECT_EQ(pool->InstantiateNewObject(), made) << "reused by the next trip";
  }
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

}  // namespace

namespace {

// The most any robot of the crowd stands above its seat, and the least.
std::pair<float, float> RiseAboveSeats(AudienceManager& crowd) {
  float most = -1e9f, least = 1e9f;
  for (AudienceBotMatrixList& row : crowd.GetMatrixListsForUpdate()) {
    const std::vector<engine::Matrix4x4>& now = row.GetCurrentMatricies();
    for (std::size_t i = 0; i < now.size(); ++i) {
      const float rise = now[i].GetPosition().y - row.StartMatricies[i].GetPosition().y;
      most = std::max(most, rise);
      least = std::min(least, rise);
    }
  }
  return {most, least};
}

// Keeps only the reaction's variant that plays clips of the crowd's controller.
void KeepTheAnimatedVariant(AudienceManager& crowd, AudienceReactionType type) {
  for (AudienceReactionConfiguration& reaction : crowd.Reactions) {
    if (reaction.ReactionType != type) continue;
    std::vector<AudienceMatrixTransformerList> animated;
    for (const AudienceMatrixTransformerList& variant : reaction.Variants)
      if (!variant.MatrixTransformerTemplates.empty() &&
          variant.MatrixTransformerTemplates[0].name() == "AudienceTransformerAnimation")
        animated.push_back(variant);
    ASSERT_EQ(animated.size(), 1u) << static_cast<int>(type);
    reaction.Variants = animated;
  }
}

// The amazed intro and the game over pose the whole crowd at once from one
// clip; the victory cheer's jumps start at random points of the clip, so
// neighbours hop out of step.
TEST_F(ArenaSceneTest, TheCrowdsClipsPoseItsRobotsInStepOrOutOfStep) {
  ArenaScene::BuildShipped();
  AudienceManager* crowd = AudienceManager::Instance();
  ASSERT_NE(crowd, nullptr);
  crowd->InitializeAudienceDataForLevel(nullptr);
  for (const AudienceReactionType type :
       {AudienceReactionType::IntroAmazed, AudienceReactionType::VictoryCheer, AudienceReactionType::GameOver})
    KeepTheAnimatedVariant(*crowd, type);

  crowd->PlayAudienceReaction(AudienceReactionType::VictoryCheer);
  ASSERT_EQ(crowd->GetCurrentReaction(), AudienceReactionType::IntroAmazed);
  stepSeconds(0.2);
  auto [most, least] = RiseAboveSeats(*crowd);
  EXPECT_GT(least, 0.15f) << "every robot jumps up amazed";
  EXPECT_NEAR(most, least, 1e-3f) << "all at once";
  for (const AnimationAudienceMatrixTransformer* clip : engine::FindObjectsOfType<AnimationAudienceMatrixTransformer>())
    EXPECT_NE(clip->Animator.get(), nullptr);

  stepSeconds(1.5);  // the cheer after its intro
  ASSERT_EQ(crowd->GetCurrentReaction(), AudienceReactionType::VictoryCheer);
  EXPECT_EQ(engine::FindObjectsOfType<AnimationAudienceMatrixTransformer>().size(), 5u);
  std::tie(most, least) = RiseAboveSeats(*crowd);
  EXPECT_GT(most, 0.25f);
  EXPECT_GT(most - least, 0.1f) << "the jumps are out of step";

  crowd->PlayAudienceReaction(AudienceReactionType::GameOver);
  stepSeconds(1.2);
  for (AudienceBotMatrixList& row : crowd->GetMatrixListsForUpdate()) {
    const engine::Matrix4x4& seat = row.StartMatricies[0];
    const engine::Matrix4x4& now = row.GetCurrentMatricies()[0];
    const Vector3 front = now.rotation() * Vector3(-1, 0, 0), seatedFront = seat.rotation() * Vector3(-1, 0, 0);
    EXPECT_LT(front.y, seatedFront.y - 0.2f) << "slumped forward";
  }
}

}  // namespace

namespace {

// The two commentators in the booth are the speech manager's speakers of
// their names: their faces speak, each eye glow on its own material; in the
// winter window the season's start swaps both for dressed-up models in the
// same places, and the speakers follow.
TEST_F(ArenaSceneTest, TheBoothsCommentatorsAreTheSpeakersAndWinterDressesThemUp) {
  auto* speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
  ArenaScene::BuildShipped();
  const SpeakerNames speakers[] = {SpeakerNames::Commentatron, SpeakerNames::AnalysisBot};
  CommentatorAnimator* faces[2] = {};
  for (int i = 0; i < 2; ++i) {
    SpeakerDefinition* definition = speech->GetSpeakerDefinition(speakers[i]);
    ASSERT_NE(definition, nullptr);
    faces[i] = dynamic_cast<CommentatorAnimator*>(definition->SpeechAnimator.get());
    ASSERT_NE(faces[i], nullptr);
    EXPECT_NE(faces[i]->GetComponentInParent<HideIfLevelHidesArena>(), nullptr) << "in the booth";
  }
  EXPECT_EQ(speech->SpeakerDefinitions.size(), 2u);

  faces[0]->PlaySpeechAnimation(2.0f);
  step();
  const engine::Animator* animator = faces[0]->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  const engine::AnimatorStateInfo speaking = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(speaking.IsName("Speak") || speaking.IsName("Speak_Nod") || speaking.IsName("Speak_Lean"));
  EXPECT_FLOAT_EQ(animator->GetFloat("SentenceLength"), 2.0f);
  faces[0]->SetIntensity(1.0f);
  EXPECT_GT(faces[0]->EyeGlowMaterial->GetFloat("_GlowAmount"), 0.5f);
  EXPECT_FLOAT_EQ(faces[1]->EyeGlowMaterial->GetFloat("_GlowAmount"), 0.0f) << "the other's eyes stay dark";

  const Vector3 places[2] = {faces[0]->transform()->position(), faces[1]->transform()->position()};
  SeasonalDecorationsManager* seasons = SeasonalDecorationsManager::Instance();
  seasons->SeasonalOverrides[0].SetNowOverride(Day(12, 24));
  seasons->Initialize();
  step();
  for (int i = 0; i < 2; ++i) {
    auto* dressed = dynamic_cast<CommentatorAnimator*>(speech->GetSpeakerDefinition(speakers[i])->SpeechAnimator.get());
    ASSERT_NE(dressed, nullptr);
    EXPECT_NE(dressed, faces[i]);
    EXPECT_LT(Vector3::Distance(dressed->transform()->position(), places[i]), 1e-4f);
    const engine::Transform* model = dressed->transform()->Find("Model");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh()->name(), "WinterSpectator");
  }
}

}  // namespace

namespace {

// The shipped flyer's clips move the spectator it carries: it bobs along on
// its way out and springs up over the spawn point; the seat's robot is drawn
// where the clips put it.
TEST_F(ArenaSceneTest, TheFlyingSpectatorBobsOnItsWayAndSpringsUpOverTheSpawnPoint) {
  ArenaScene::BuildShipped();
  AudienceManager* crowd = AudienceManager::Instance();
  crowd->InitializeAudienceDataForLevel(nullptr);
  ASSERT_TRUE(crowd->MakeRandomAudienceMemberSpawnEnemy(std::make_shared<TwitchSpawnRequestData>(), Vector3(0, 6, 0)));
  auto* flyer = engine::FindObjectOfType<AudienceSpawnEnemyAnimator>();
  ASSERT_NE(flyer, nullptr);
  AudienceBotMatrixList* row = nullptr;
  for (AudienceBotMatrixList& candidate : crowd->GetMatrixListsForUpdate())
    if (candidate.ClaimedCount() == 1) row = &candidate;
  ASSERT_NE(row, nullptr);
  const std::size_t seat = static_cast<std::size_t>(flyer->GetAudienceMemberIndex());
  const auto riseOverFlyer = [&] {
    return row->GetCurrentMatricies()[seat].GetPosition().y - flyer->transform()->position().y;
  };
  stepSeconds(0.15);
  EXPECT_GT(riseOverFlyer(), 0.05f) << "bobbing on the way out";
  stepSeconds(2.1);  // arrived at 2 s, a quarter second into "Spawn"
  ASSERT_EQ(flyer->GetStage(), AudienceSpawnEnemyAnimator::Stage::Spawning);
  EXPECT_GT(riseOverFlyer(), 0.3f) << "springing up over the spawn point";
}

// The upgrade room's two trophy shelves share the trophy list: the lower one
// shows the first four, the upper one the next four and hides while it has
// none (no challenge completed here).
TEST_F(ArenaSceneTest, TheUpgradeRoomHasTwoTrophyShelvesAndTheUpperHidesWhileEmpty) {
  ArenaScene::BuildShipped();
  std::vector<TrophyShelf*> shelves = engine::FindObjectsOfType<TrophyShelf>(true);
  ASSERT_EQ(shelves.size(), 2u);
  std::sort(shelves.begin(), shelves.end(), [](const TrophyShelf* a, const TrophyShelf* b) {
    return a->ShelfTrophyStartIndex < b->ShelfTrophyStartIndex;
  });
  EXPECT_EQ(shelves[0]->ShelfTrophyStartIndex, 0);
  EXPECT_EQ(shelves[1]->ShelfTrophyStartIndex, shelves[0]->NumTrophiesPerShelf);
  for (TrophyShelf* shelf : shelves) {
    ASSERT_TRUE(shelf->SpawnStart && shelf->SpawnEnd && shelf->TrophyHolder);
    EXPECT_LT(shelf->transform()->position().y, -18.0f) << "below the arena, in the upgrade room";
  }
  step();
  for (TrophyShelf* shelf : shelves) shelf->RefreshTrophies();  // as the game's start does
  EXPECT_TRUE(shelves[0]->transform()->Find("Board")->gameObject()->activeSelf());
  EXPECT_FALSE(shelves[1]->transform()->Find("Board")->gameObject()->activeSelf());
}

}  // namespace
