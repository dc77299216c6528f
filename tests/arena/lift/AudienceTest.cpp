// The crowd: seats and rows per spectator model, hidden tiers, reactions with
// their intros and transformers, the cheering sound, and the drawn matrices.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "arena/lift/AudienceManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/audio/WorldAudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "levels/objects/ArenaObjects.h"
#include "tests/arena/ArenaTestScene.h"

using engine::Vector3;

namespace {

// Turns every robot it moves by a fixed yaw, counting how often it is asked.
class CountingTransformer : public AudienceMatrixTransformer {
 public:
  engine::Quaternion GetRotationOffset(int, const engine::Matrix4x4&) override {
    ++asked;
    return engine::Quaternion::Euler(0, 90, 0);
  }
  int asked = 0;
};

class AudienceTest : public arenatest::ArenaScene {
 protected:
  void SetUp() override {
    ArenaScene::SetUp();
    audioModule = engine::AudioModule::CreateNull();
    engine.RegisterModule(*audioModule);
    engine::GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
    audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    audio->Initialize();
    library = engine::GameObject::Create("Library")->AddComponent<AudioLibrary>();
    auto clip = engine::AudioClip::Create("cheering", 8000 * 10, 1, 8000);
    clip->SetData(std::vector<float>(static_cast<std::size_t>(clip->samples()), 0.25f), 0);
    library->AudienceCheering = AudioClipDefinition{clip, nullptr, 0.0f};
    lifts = BuildLift();

    crowd = engine::GameObject::Create("Crowd")->AddComponent<AudienceManager>();
    crowd->SpaceBetweenRobots = 1.0f;
    root = engine::GameObject::Create("Stands")->AddComponent<AudienceRoot2019>();
    crowd->AudienceRoot = root;
    for (int i = 0; i < 4; ++i) crowd->AudienceTemplates.emplace_back(Model("Model" + std::to_string(i)));
    step();
  }
  void TearDown() override {
    ArenaScene::TearDown();
    engine.UnregisterModule(*audioModule);
    audioModule.reset();
  }
  engine::Transform* Model(const std::string& name) {
    engine::GameObject* model = engine::GameObject::Create(name);
    model->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::make_shared<engine::Mesh>());
    model->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>());
    model->SetActive(false);
    return model->transform();
  }
  // A line of `seats` seats one metre apart along x at depth z.
  AudiencePlacementLine* Line(int seats, float z, bool vip = false, bool lower = true) {
    engine::GameObject* object = engine::GameObject::Create("Line");
    auto* line = object->AddComponent<AudiencePlacementLine>();
    line->StartPos = engine::GameObject::Create("From")->transform();
    line->StartPos->SetPosition(Vector3(0, 5, z));
    line->EndPos = engine::GameObject::Create("To")->transform();
    line->EndPos->SetPosition(Vector3(static_cast<float>(seats - 1), 5, z));
    line->IsLower = lower;
    line->IsTop = !lower;
    (vip ? root->VipPlacementLines : root->NormalPlacementLines).emplace_back(line);
    return line;
  }
  AudienceReactionConfiguration& React(AudienceReactionType type,
                                       AudienceReactionType intro = AudienceReactionType::None,
                                       float introDuration = 0) {
    AudienceReactionConfiguration configuration;
    configuration.ReactionType = type;
    configuration.IntroToPlay = intro;
    configuration.IntroDuration = introDuration;
    crowd->Reactions.push_back(configuration);
    return crowd->Reactions.back();
  }
  static engine::Template Counting() {
    return engine::Template("CountingTransformer", [](engine::GameObject& root, const engine::TemplateValues&) {
      root.AddComponent<CountingTransformer>();
    });
  }

  std::unique_ptr<engine::AudioModule> audioModule;
  AudioManager* audio = nullptr;
  AudioLibrary* library = nullptr;
  ArenaLiftManager* lifts = nullptr;
  AudienceManager* crowd = nullptr;
  AudienceRoot2019* root = nullptr;
};

TEST_F(AudienceTest, SeatsAreSharedOutEvenlyAmongTheRowsAndTheLeftoversStayEmpty) {
  React(AudienceReactionType::None);
  React(AudienceReactionType::Idle);
  Line(60, 10);
  Line(40, -10);
  struct Case {
    int variants;
    std::size_t rows, perRow;
    bool idlePlayed;
  };
  const Case cases[] = {{3, 3, 33, true}, {0, 0, 0, true}, {6, 4, 16, false}};
  for (const Case& c : cases) {
    crowd->AudienceVariantsToSpawn = c.variants;
    crowd->PlayAudienceReaction(AudienceReactionType::None);
    crowd->InitializeAudienceDataForLevel(nullptr);
    ASSERT_EQ(crowd->GetMatrixLists().size(), c.rows) << c.variants << " variants";
    std::set<std::pair<float, float>> used;
    for (const AudienceBotMatrixList& row : crowd->GetMatrixLists()) {
      EXPECT_EQ(row.StartMatricies.size(), c.perRow);
      for (const engine::Matrix4x4& seat : row.StartMatricies)
        EXPECT_TRUE(used.insert({seat.GetPosition().x, seat.GetPosition().z}).second) << "a seat used twice";
    }
    EXPECT_EQ(crowd->GetCurrentReaction() == AudienceReactionType::Idle, c.idlePlayed) << c.variants << " variants";
  }
}

TEST_F(AudienceTest, HiddenTiersLeaveTheStandsEmptyExceptTheVipLinesInTheStreamingMode) {
  React(AudienceReactionType::Idle);
  crowd->AudienceVariantsToSpawn = 1;
  Line(10, 10, false, true);
  Line(5, 12, true, false);
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<LevelEditorArenaSettings>();
  settings->HideLowerAudience = settings->HideUpperAudience = true;
  crowd->InitializeAudienceDataForLevel(settings);
  EXPECT_TRUE(crowd->GetMatrixLists()[0].StartMatricies.empty());
  flow->SetCurrentGameMode(GameMode::Twitch);
  crowd->InitializeAudienceDataForLevel(settings);
  EXPECT_EQ(crowd->GetMatrixLists()[0].StartMatricies.size(), 5u) << "the VIP line is filled";
  settings->HideUpperAudience = false;
  crowd->InitializeAudienceDataForLevel(settings);
  EXPECT_EQ(crowd->GetMatrixLists()[0].StartMatricies.size(), 5u) << "only the top VIP line shows";
}

TEST_F(AudienceTest, AVictoryCheerPlaysItsIntroFirstAndTheCheeringOnceTwoSecondsIn) {
  React(AudienceReactionType::Idle);
  React(AudienceReactionType::IntroAmazed);
  React(AudienceReactionType::VictoryCheer, AudienceReactionType::IntroAmazed, 3.0f);
  crowd->InitializeAudienceDataForLevel(nullptr);
  lifts->SetToArena();
  crowd->PlayAudienceReaction(AudienceReactionType::VictoryCheer);
  EXPECT_EQ(crowd->GetCurrentReaction(), AudienceReactionType::IntroAmazed);
  WorldAudioSource* cheering = crowd->GetCheeringAudioSource();
  ASSERT_NE(cheering, nullptr);
  const unsigned plays = cheering->GetPlayCount();
  stepSeconds(1.5);
  EXPECT_FLOAT_EQ(cheering->GetAudioSource()->time(), 0.0f) << "not yet heard";
  stepSeconds(1.0);
  EXPECT_GT(cheering->GetAudioSource()->time(), 0.0f) << "heard from 2 s on";
  EXPECT_EQ(crowd->GetCurrentReaction(), AudienceReactionType::IntroAmazed);
  stepSeconds(0.6);
  EXPECT_EQ(crowd->GetCurrentReaction(), AudienceReactionType::VictoryCheer);
  EXPECT_EQ(crowd->GetCheeringAudioSource(), cheering);
  EXPECT_EQ(cheering->GetPlayCount(), plays) << "the cheering is not restarted";

  crowd->PlayAudienceReaction(AudienceReactionType::Idle);
  EXPECT_EQ(crowd->GetCheeringAudioSource(), nullptr) << "idle stops the cheering";
}

TEST_F(AudienceTest, NoCheeringInTheUpgradeRoomAndBrokenConfigurationsChangeNothing) {
  React(AudienceReactionType::Idle);
  React(AudienceReactionType::IntroAmazed, AudienceReactionType::GameOver, 1.0f);
  React(AudienceReactionType::GameOver, AudienceReactionType::IntroAmazed, 1.0f);
  lifts->SetToUpgradeRoom();
  crowd->PlayAudienceReaction(AudienceReactionType::Idle);
  crowd->PlayAudienceReaction(AudienceReactionType::GameOver);
  EXPECT_EQ(crowd->GetCurrentReaction(), AudienceReactionType::IntroAmazed) << "the loop stops where it began";
  EXPECT_EQ(crowd->GetCheeringAudioSource(), nullptr) << "no cheering while the lift is bound below";
  crowd->PlayAudienceReaction(AudienceReactionType::PlayerDeath);
  EXPECT_EQ(crowd->GetCurrentReaction(), AudienceReactionType::IntroAmazed) << "no configuration: nothing changes";
}

TEST_F(AudienceTest, TransformersMoveTheirRobotsAndASharedOneIsAskedOncePerRow) {
  crowd->AudienceVariantsToSpawn = 2;
  Line(10, 10);
  AudienceReactionConfiguration& idle = React(AudienceReactionType::Idle);
  AudienceMatrixTransformerList shared;
  shared.OneTransformerPerAudienceVariant = false;
  shared.MatrixTransformerTemplates = {Counting()};
  idle.Variants = {shared};
  crowd->InitializeAudienceDataForLevel(nullptr);
  auto transformers = engine::FindObjectsOfType<CountingTransformer>();
  ASSERT_EQ(transformers.size(), 1u);
  transformers[0]->IsOffsetSameForEveryRobot = true;
  for (AudienceBotMatrixList& row : crowd->GetMatrixListsForUpdate()) {
    const auto& moved = row.GetCurrentMatricies();
    ASSERT_EQ(moved.size(), 5u);
    const Vector3 turned = moved[0].rotation() * Vector3::forward();
    const Vector3 seated = row.StartMatricies[0].rotation() * Vector3::forward();
    EXPECT_NEAR(Vector3::Dot(turned, seated), 0.0f, 1e-4f) << "turned a quarter";
  }
  EXPECT_EQ(transformers[0]->asked, 2) << "once per row";

  idle.Variants = {};
  crowd->PlayAudienceReaction(AudienceReactionType::Idle);
  for (AudienceBotMatrixList& row : crowd->GetMatrixListsForUpdate())
    EXPECT_EQ(&row.GetCurrentMatricies(), &row.StartMatricies) << "no transformers: the robots sit still";
}

TEST_F(AudienceTest, ReactionVariantsNeverRepeatBackToBack) {
  AudienceReactionConfiguration configuration;
  configuration.Variants.resize(2);
  const AudienceMatrixTransformerList* last = configuration.GetRandomReactionTransformList();
  for (int i = 0; i < 20; ++i) {
    const AudienceMatrixTransformerList* next = configuration.GetRandomReactionTransformList();
    EXPECT_NE(next, last);
    last = next;
  }
  configuration.Variants.resize(1);
  EXPECT_EQ(configuration.GetRandomReactionTransformList(), &configuration.Variants[0]);
}

TEST_F(AudienceTest, TheCrowdIsDrawnOneCallPerRowAndNotAtAllWithoutInstancing) {
  React(AudienceReactionType::Idle);
  crowd->AudienceVariantsToSpawn = 2;
  Line(20, 10);
  crowd->InitializeAudienceDataForLevel(nullptr);
  engine::Graphics::ClearQueued();
  crowd->DrawAudience();
  EXPECT_EQ(engine::Graphics::queuedCount(), engine::Graphics::supportsInstancing() ? 2u : 0u);
  EXPECT_EQ(crowd->IsInstancingNotSupported(), !engine::Graphics::supportsInstancing());
  engine::Graphics::ClearQueued();
}

}  // namespace
