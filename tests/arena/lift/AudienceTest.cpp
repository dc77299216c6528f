// The crowd: seats and rows per spectator model, hidden tiers, reactions with
// their intros and transformers, the cheering sound, and the drawn matrices;
// spectators that fly off to spawn a viewer's enemy, and a viewer's cheer.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "arena/lift/AudienceCheerAnimator.h"
#include "arena/lift/AudienceManager.h"
#include "arena/lift/AudienceRoot.h"
#include "arena/lift/AudienceSpawnEnemyAnimator.h"
#include "arena/lift/ChatEmoteCache.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/audio/WorldAudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "levels/objects/ArenaObjects.h"
#include "streaming/TwitchEnemySpawnManager.h"
#include "tests/arena/ArenaTestScene.h"

using engine::Vector3;

namespace {

// Turns every robot it moves by a fixed yaw, counting how often it is asked.
class CountingTransformer : public AudienceMatrixTransformer {
 public:
  // The quarter turn is chosen so that a turned robot's forward is at right angles to its seated
  // forward, which a single dot product near zero can show. The counter goes up on each call, so
  // it also reveals work done in places where a test expects none.
  engine::Quaternion GetRotationOffset(int, const engine::Matrix4x4&) override {
    ++asked;
    return engine::Quaternion::Euler(0, 90, 0);
  }
  int asked = 0;
};

// The fixture builds audio, the lift and a crowd with four models, but no seats and no reactions.
// A test adds lines and reactions first and then calls InitializeAudienceDataForLevel, because
// that call is what shares the seats out. Lines and settings changed afterwards need another call,
// as the hidden tier test shows.
class AudienceTest : public arenatest::ArenaScene {
 protected:
  void SetUp() override {
    ArenaScene::SetUp();
    // The module is registered before the listener and the audio manager are created, so both are
    // made with an audio backend in place. TearDown runs the other way round.
    audioModule = engine::AudioModule::CreateNull();
    engine.RegisterModule(*audioModule);
    engine::GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
    audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    audio->Initialize();
    library = engine::GameObject::Create("Library")->AddComponent<AudioLibrary>();
    // 8000 * 10 samples at 8000 per second make ten seconds of sound. The cheering test runs for
    // about three seconds, so the clip can't end by itself in the middle of it.
    auto clip = engine::AudioClip::Create("cheering", 8000 * 10, 1, 8000);
    clip->SetData(std::vector<float>(static_cast<std::size_t>(clip->samples()), 0.25f), 0);
    // The sample value is a constant above zero, and the clip is put in the library before any
    // test starts a reaction that asks for the cheering.
    library->AudienceCheering = AudioClipDefinition{clip, nullptr, 0.0f};
    lifts = BuildLift();

    crowd = engine::GameObject::Create("Crowd")->AddComponent<AudienceManager>();
    crowd->SpaceBetweenRobots = 1.0f;
    root = engine::GameObject::Create("Stands")->AddComponent<AudienceRoot2019>();
    crowd->AudienceRoot = root;
    // Four models also set the upper limit on rows: a test that asks for six variants gets four
    // rows.
    for (int i = 0; i < 4; ++i) crowd->AudienceTemplates.emplace_back(Model("Model" + std::to_string(i)));
    step();
  }
  void TearDown() override {
    // The scene goes first, while the module is still registered. The module is then taken out of
    // the engine and only after that destroyed, since the engine was handed a reference and the
    // fixture owns the object.
    ArenaScene::TearDown();
    engine.UnregisterModule(*audioModule);
    audioModule.reset();
  }
  // The result is a template and not a spectator. It has its own mesh and material, and it is
  // switched off so that the model itself doesn't stand in the scene.
  engine::Transform* Model(const std::string& name) {
    engine::GameObject* model = engine::GameObject::Create(name);
    model->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::make_shared<engine::Mesh>());
    model->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>());
    model->SetActive(false);
    return model->transform();
  }
  // A line of `seats` seats one metre apart along x at depth z.
  AudiencePlacementLine* Line(int seats, float z, bool vip = false, bool lower = true) {
    // Both ends of a line are seats, so the end lies at seats - 1: with SpaceBetweenRobots at 1, a
    // line of 60 runs from x = 0 to x = 59. For one seat the two ends coincide. Lines at the same
    // depth would overlap, so a test with several lines gives each its own z.
    engine::GameObject* object = engine::GameObject::Create("Line");
    auto* line = object->AddComponent<AudiencePlacementLine>();
    line->StartPos = engine::GameObject::Create("From")->transform();
    line->StartPos->SetPosition(Vector3(0, 5, z));
    line->EndPos = engine::GameObject::Create("To")->transform();
    line->EndPos->SetPosition(Vector3(static_cast<float>(seats - 1), 5, z));
    // A line made here belongs to exactly one tier, lower or top, so hiding one tier is enough to
    // remove it outside the streaming mode.
    line->IsLower = lower;
    line->IsTop = !lower;
    (vip ? root->VipPlacementLines : root->NormalPlacementLines).emplace_back(line);
    return line;
  }
  // The returned reference points into crowd->Reactions. Adding another reaction may move the
  // elements, so use the reference only while no further React call follows.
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
  // `rows` rows over one line of `seats` seats, every row moved by the one
  // transformer of an idle reaction.
  AudienceReactionConfiguration& BuildSharing(int rows, int seats, engine::Template transformer) {
    // The rows, the line and the transformers are all set before InitializeAudienceDataForLevel,
    // because the build itself starts the idle reaction and takes its variant from what is
    // configured by then.
    crowd->AudienceVariantsToSpawn = rows;
    Line(seats, 10);
    AudienceReactionConfiguration& idle = React(AudienceReactionType::Idle);
    AudienceMatrixTransformerList shared;
    // With this flag off, one transformer instance serves all the rows. The tests rely on it when
    // they expect to find exactly one transformer in the scene, and it means that rows ask the
    // same object in the same frame.
    shared.OneTransformerPerAudienceVariant = false;
    shared.MatrixTransformerTemplates = {std::move(transformer)};
    idle.Variants = {shared};
    crowd->InitializeAudienceDataForLevel(nullptr);
    return idle;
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
  // There are 60 + 40 = 100 seats. Three variants get 100 / 3 = 33 seats each and one stays empty.
  // Six variants get 100 / 6 = 16 each, but only four models exist, so four rows take 64 seats and
  // 36 stay empty. The division uses the number asked for, not the number of rows made, and in
  // that case the idle reaction isn't started.
  const Case cases[] = {{3, 3, 33, true}, {0, 0, 0, true}, {6, 4, 16, false}};
  for (const Case& c : cases) {
    crowd->AudienceVariantsToSpawn = c.variants;
    // Going back to None makes the later check meaningful: if Idle is current after the build,
    // this build started it and not the one before. None needs its own configuration above, since
    // a reaction without one leaves the current reaction as it is.
    crowd->PlayAudienceReaction(AudienceReactionType::None);
    crowd->InitializeAudienceDataForLevel(nullptr);
    ASSERT_EQ(crowd->GetMatrixLists().size(), c.rows) << c.variants << " variants";
    // The set lives outside the row loop, so it catches a seat shared by two rows as well as one
    // repeated within a row. Height is left out of the key because both lines lie at y = 5.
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
  // The two lines differ in length so that the seat count tells which was filled: 10 for the
  // normal lower line, 5 for the VIP top line, 15 for both.
  Line(10, 10, false, true);
  Line(5, 12, true, false);
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<LevelEditorArenaSettings>();
  settings->HideLowerAudience = settings->HideUpperAudience = true;
  crowd->InitializeAudienceDataForLevel(settings);
  EXPECT_TRUE(crowd->GetMatrixLists()[0].StartMatricies.empty());
  // Only the mode changes here and both tiers are still hidden, so the five seats that appear come
  // from the VIP exception alone.
  flow->SetCurrentGameMode(GameMode::Twitch);
  crowd->InitializeAudienceDataForLevel(settings);
  EXPECT_EQ(crowd->GetMatrixLists()[0].StartMatricies.size(), 5u) << "the VIP line is filled";
  // The top tier is now visible in its own right and the lower one still hidden. The count must
  // stay at 5: a VIP line that is both visible and exempt must not be filled twice.
  settings->HideUpperAudience = false;
  crowd->InitializeAudienceDataForLevel(settings);
  EXPECT_EQ(crowd->GetMatrixLists()[0].StartMatricies.size(), 5u) << "only the top VIP line shows";
}

TEST_F(AudienceTest, AVictoryCheerPlaysItsIntroFirstAndTheCheeringOnceTwoSecondsIn) {
  React(AudienceReactionType::Idle);
  React(AudienceReactionType::IntroAmazed);
  // The intro lasts 3 s while the cheering is heard from 2 s on, so the sound has to begin during
  // the intro and carry on across the change of reaction.
  React(AudienceReactionType::VictoryCheer, AudienceReactionType::IntroAmazed, 3.0f);
  crowd->InitializeAudienceDataForLevel(nullptr);
  // The lift must be bound for the arena before the reaction is played, because no cheering source
  // is made while it is bound for the upgrade room.
  lifts->SetToArena();
  crowd->PlayAudienceReaction(AudienceReactionType::VictoryCheer);
  EXPECT_EQ(crowd->GetCurrentReaction(), AudienceReactionType::IntroAmazed);
  WorldAudioSource* cheering = crowd->GetCheeringAudioSource();
  ASSERT_NE(cheering, nullptr);
  // The count is taken right after the start. If it is unchanged once the intro has given way to
  // the cheer, the same playback went on and no second one was begun.
  const unsigned plays = cheering->GetPlayCount();
  // The source exists from the start but its playback position stands at zero, so the two seconds
  // are a delay before the sound and not a delay before the source is created.
  stepSeconds(1.5);
  EXPECT_FLOAT_EQ(cheering->GetAudioSource()->time(), 0.0f) << "not yet heard";
  stepSeconds(1.0);
  EXPECT_GT(cheering->GetAudioSource()->time(), 0.0f) << "heard from 2 s on";
  EXPECT_EQ(crowd->GetCurrentReaction(), AudienceReactionType::IntroAmazed);
  // 1.5 + 1.0 + 0.6 = 3.1 s, just past the 3 s intro.
  stepSeconds(0.6);
  EXPECT_EQ(crowd->GetCurrentReaction(), AudienceReactionType::VictoryCheer);
  EXPECT_EQ(crowd->GetCheeringAudioSource(), cheering);
  EXPECT_EQ(cheering->GetPlayCount(), plays) << "the cheering is not restarted";

  crowd->PlayAudienceReaction(AudienceReactionType::Idle);
  EXPECT_EQ(crowd->GetCheeringAudioSource(), nullptr) << "idle stops the cheering";
}

TEST_F(AudienceTest, NoCheeringInTheUpgradeRoomAndBrokenConfigurationsChangeNothing) {
  React(AudienceReactionType::Idle);
  // These two reactions name each other as intro. GameOver leads to IntroAmazed, which leads back
  // to GameOver, so following intros without a stop would never end. Playing GameOver has to
  // settle on IntroAmazed, one step along.
  React(AudienceReactionType::IntroAmazed, AudienceReactionType::GameOver, 1.0f);
  React(AudienceReactionType::GameOver, AudienceReactionType::IntroAmazed, 1.0f);
  lifts->SetToUpgradeRoom();
  crowd->PlayAudienceReaction(AudienceReactionType::Idle);
  crowd->PlayAudienceReaction(AudienceReactionType::GameOver);
  EXPECT_EQ(crowd->GetCurrentReaction(), AudienceReactionType::IntroAmazed) << "the loop stops where it began";
  EXPECT_EQ(crowd->GetCheeringAudioSource(), nullptr) << "no cheering while the lift is bound below";
  // PlayerDeath was never configured. The reaction already running must stay, so the expected
  // value is the same as before the call.
  crowd->PlayAudienceReaction(AudienceReactionType::PlayerDeath);
  EXPECT_EQ(crowd->GetCurrentReaction(), AudienceReactionType::IntroAmazed) << "no configuration: nothing changes";
}

TEST_F(AudienceTest, TransformersMoveTheirRobotsAndASharedOneIsAskedOncePerRow) {
  AudienceReactionConfiguration& idle = BuildSharing(2, 10, Counting());
  auto transformers = engine::FindObjectsOfType<CountingTransformer>();
  ASSERT_EQ(transformers.size(), 1u);
  // Without this flag each of the ten robots would need its own offset. With it, one answer covers
  // a row, so two rows ask twice. The count starts at zero when the matrices are first read below,
  // so it also shows that the build asked for nothing.
  transformers[0]->IsOffsetSameForEveryRobot = true;
  for (AudienceBotMatrixList& row : crowd->GetMatrixListsForUpdate()) {
    const auto& moved = row.GetCurrentMatricies();
    ASSERT_EQ(moved.size(), 5u);
    // Comparing directions and not whole matrices keeps this check independent of the seat's own
    // rotation: whatever way a seat faces, a quarter turn about the upright axis gives a dot
    // product of zero.
    const Vector3 turned = moved[0].rotation() * Vector3::forward();
    const Vector3 seated = row.StartMatricies[0].rotation() * Vector3::forward();
    EXPECT_NEAR(Vector3::Dot(turned, seated), 0.0f, 1e-4f) << "turned a quarter";
  }
  EXPECT_EQ(transformers[0]->asked, 2) << "once per row";

  // Idle is already the current reaction, yet playing it again has to pick up the emptied variants
  // and drop the transformer.
  idle.Variants = {};
  crowd->PlayAudienceReaction(AudienceReactionType::Idle);
  // Addresses are compared, not contents: without a transformer the row hands out its start
  // matrices themselves and no copy is made.
  for (AudienceBotMatrixList& row : crowd->GetMatrixListsForUpdate())
    EXPECT_EQ(&row.GetCurrentMatricies(), &row.StartMatricies) << "no transformers: the robots sit still";
}

// A robot's matrix as its transformer places it, worked out afresh.
engine::Matrix4x4 Placed(const AudienceBotMatrixList& row, std::size_t i, const engine::Quaternion& offset) {
  // The offset stands on the right of the seat's rotation, so it turns the robot about its own
  // axes and not the world's. The position is the seat's, unchanged by the offset.
  const engine::Matrix4x4& seat = row.StartMatricies[i];
  return engine::Matrix4x4::TRS(seat.GetPosition(), seat.rotation() * offset, row.Scale);
}

void ExpectPlaced(const engine::Matrix4x4& drawn, const engine::Matrix4x4& expected, std::size_t i) {
  // ASSERT_NEAR leaves only this helper, not the calling test. One wrong robot therefore reports
  // its first bad element, and the caller goes on to the next robot.
  for (int e = 0; e < 16; ++e) ASSERT_NEAR(drawn[e], expected[e], 1e-5f) << "robot " << i << " element " << e;
}

TEST_F(AudienceTest, RobotsTurnedTowardsAPointFollowEveryNewPointLeanAndFreedSeat) {
  crowd->AudienceVariantsToSpawn = 1;
  Line(12, 10);
  React(AudienceReactionType::Idle);
  crowd->InitializeAudienceDataForLevel(nullptr);
  auto* look = engine::GameObject::Create("Look")->AddComponent<LookAtPointAudienceTransformMatrix>();
  AudienceBotMatrixList& row = crowd->GetMatrixListsForUpdate()[0];
  // The transformer is put on the row directly, past the reactions, so nothing but the point, the
  // lean and the claimed seats can change what is drawn.
  row.SetMatrixTransformer(look);
  // The expected matrices are worked out from the transformer on each call, while the row may
  // return stored ones. A row that keeps results for too long therefore differs from them.
  const auto expectFacing = [&](const char* when) {
    SCOPED_TRACE(when);
    const std::vector<engine::Matrix4x4>& drawn = row.GetCurrentMatricies();
    for (std::size_t i = 0; i < drawn.size(); ++i)
      ExpectPlaced(drawn[i], Placed(row, i, look->GetRotationOffset(static_cast<int>(i), row.StartMatricies[i])), i);
  };
  look->SetPointToLookAt(Vector3(-20, 0, 0));
  expectFacing("first point");
  // This read makes sure the row has worked out its matrices for the old point. Only then does the
  // next check prove that a new point replaces results that were already there.
  row.GetCurrentMatricies();
  look->SetPointToLookAt(Vector3(30, 8, -5));
  expectFacing("a new point");
  // The lean limit is a plain field, so no call tells the row about the change. The row has to
  // notice the new value when its matrices are next read.
  look->MaxLeanAngle = 5;
  expectFacing("a smaller lean");

  // A robot drawn at its flyer goes back to its turned seat when the flyer
  // lands, though the point has not moved since.
  engine::Transform* flyer = engine::GameObject::Create("Flyer")->transform();
  flyer->SetPosition(Vector3(0, 40, 0));
  // The claim returns the seat's index, and a negative result means none was given. It has to be
  // ruled out before the cast to an unsigned index below.
  const int seat = row.ClaimRandomIndexForTwitchSpawn(flyer);
  ASSERT_GE(seat, 0);
  EXPECT_EQ(row.GetCurrentMatricies()[static_cast<std::size_t>(seat)].GetPosition(), flyer->position());
  // Neither the point nor the lean changes between claim and release, so the released seat is the
  // only reason to work its matrix out again. If that were missed, the robot would stay at the
  // flyer's height of 40.
  row.ReleaseTwitchSpawnIndex(seat);
  expectFacing("a freed seat");

  // With no point to look at the offset is the identity, so the robots return to their seats' own
  // rotation with the row's scale.
  look->ClearPointToLookAt();
  const std::vector<engine::Matrix4x4>& seated = row.GetCurrentMatricies();
  for (std::size_t i = 0; i < seated.size(); ++i)
    ExpectPlaced(seated[i], Placed(row, i, engine::Quaternion::identity()), i);
}

TEST_F(AudienceTest, ANoiseSwayIsEachRobotsOwnInEveryRowSharingItAndMovesWithTimeAndRanges) {
  // Two rows of 300 robots: indices past the noise's 256-robot lattice, and a
  // transformer asked by both rows in one frame.
  BuildSharing(2, 600, engine::Template("Sway", [](engine::GameObject& made, const engine::TemplateValues&) {
                 // The Y speed is set apart from the other axes so that using one axis's
                 // multiplier for another would show up in the result.
                 made.AddComponent<PerlinNoiseAudienceMatrixTransformer>()->RotationMultiplierY = 2.0f;
               }));
  auto* noise = engine::FindObjectOfType<PerlinNoiseAudienceMatrixTransformer>();
  ASSERT_NE(noise, nullptr);
  // Time runs along one noise coordinate and the robot's index along the other. The axes are kept
  // apart by fractions: robot 3 reads X at 3.25, Y at 3.5 and Z at 3. The index counts within a
  // row, so robots with equal indices in the two rows sway alike.
  const auto expected = [&](int i) {
    const float t = engine::Time::time();
    const float f = static_cast<float>(i);
    using engine::Mathf;
    return engine::Quaternion::Euler(
        noise->MinRotationX + noise->RotationSpanX * Mathf::PerlinNoise(t * noise->RotationMultiplierX, f + 0.25f),
        noise->MinRotationY + noise->RotationSpanY * Mathf::PerlinNoise(t * noise->RotationMultiplierY, f + 0.5f),
        noise->MinRotationZ + noise->RotationSpanZ * Mathf::PerlinNoise(t * noise->RotationMultiplierZ, f));
  };
  const auto expectSwaying = [&](const char* when) {
    SCOPED_TRACE(when);
    // Both rows are read within one frame through the same transformer. Whatever it keeps for the
    // first row must still give the right answers for the second.
    for (AudienceBotMatrixList& row : crowd->GetMatrixListsForUpdate()) {
      const std::vector<engine::Matrix4x4>& drawn = row.GetCurrentMatricies();
      ASSERT_EQ(drawn.size(), 300u);
      for (std::size_t i = 0; i < drawn.size(); ++i)
        ExpectPlaced(drawn[i], Placed(row, i, expected(static_cast<int>(i))), i);
    }
  };
  step();
  expectSwaying("this frame");
  step();
  step();
  expectSwaying("two frames on");
  // No frame passes between this change and the check, so results kept for the current time alone
  // would be out of date. The new range runs from about -30 to +30 degrees.
  noise->MinRotationZ = -30.0f;
  noise->RotationSpanZ = 60.0f;
  expectSwaying("wider roll in the same frame");
}

TEST_F(AudienceTest, ReactionVariantsNeverRepeatBackToBack) {
  AudienceReactionConfiguration configuration;
  // With two variants the rule leaves no choice after the first pick: the draws must alternate.
  // Twenty further draws make a plain random pick very unlikely to pass.
  configuration.Variants.resize(2);
  const AudienceMatrixTransformerList* last = configuration.GetRandomReactionTransformList();
  for (int i = 0; i < 20; ++i) {
    const AudienceMatrixTransformerList* next = configuration.GetRandomReactionTransformList();
    EXPECT_NE(next, last);
    last = next;
  }
  // A single variant has to be repeated, so the rule must give way and not search for another one.
  // The last pick may also have been the entry that was just removed.
  configuration.Variants.resize(1);
  EXPECT_EQ(configuration.GetRandomReactionTransformList(), &configuration.Variants[0]);
}

TEST_F(AudienceTest, TheCrowdIsDrawnOneCallPerRowAndNotAtAllWithoutInstancing) {
  React(AudienceReactionType::Idle);
  crowd->AudienceVariantsToSpawn = 2;
  Line(20, 10);
  crowd->InitializeAudienceDataForLevel(nullptr);
  // Frames that ran earlier may have queued draws of their own. Clearing the queue first makes the
  // count belong to this one DrawAudience call.
  engine::Graphics::ClearQueued();
  crowd->DrawAudience();
  // Both outcomes are accepted because support depends on where the test runs: two rows give two
  // calls with instancing and none without it. The crowd's own flag must agree with the graphics
  // layer.
  EXPECT_EQ(engine::Graphics::queuedCount(), engine::Graphics::supportsInstancing() ? 2u : 0u);
  EXPECT_EQ(crowd->IsInstancingNotSupported(), !engine::Graphics::supportsInstancing());
  // The queue is static and outlives the fixture, so it is emptied again for whatever runs next.
  engine::Graphics::ClearQueued();
}

TEST_F(AudienceTest, AMatchServersFramesWorkOutNoCrowdToDraw) {
  BuildSharing(2, 10, Counting());
  auto transformers = engine::FindObjectsOfType<CountingTransformer>();
  ASSERT_EQ(transformers.size(), 1u);
  step();
  const int asked = transformers[0]->asked;
  EXPECT_GT(asked, 0) << "a game's frame places its crowd to draw it";
  // The flag belongs to the whole process. It is set back straight after the three frames and
  // before the checks, so it can't leak into later tests.
  GameVersionManager::SetRunsAsMatchServer(true);
  step(3);
  GameVersionManager::SetRunsAsMatchServer(false);
  EXPECT_EQ(transformers[0]->asked, asked);
  step();
  EXPECT_GT(transformers[0]->asked, asked) << "drawn again once the process is a game";
}

// ---- spectators that leave their seats ----------------------------------------------------------------

class AudienceFlyersTest : public AudienceTest {
 protected:
  // The base set-up comes first because it creates the crowd whose pool is filled here. With these
  // times a flyer arrives at 1 s, spawns at 1.5 s, leaves at 2.5 s, is home at 3.5 s and returns
  // to the pool at about 3.75 s. The turn back runs during the flight home and adds no time.
  void SetUp() override {
    AudienceTest::SetUp();
    spawns = engine::GameObject::Create("Spawns")->AddComponent<TwitchEnemySpawnManager>();
    crowd->AudienceSpawnEnemyAnimatorPool.Template =
        engine::Template("Flyer", [](engine::GameObject& object, const engine::TemplateValues&) {
          auto* flyer = object.AddComponent<AudienceSpawnEnemyAnimator>();
          flyer->MoveToSpawnPositionHash.TimeToTravel = 1.0f;
          flyer->MoveBackHash.TimeToTravel = 1.0f;
          flyer->RotateBackHash.TimeToTravel = 1.0f;
          flyer->SpawnInstantiationTime = 0.5f;
          flyer->SpawnWaitAfterInstantiateTime = 1.0f;
        });
    React(AudienceReactionType::Idle);  // no transformers: the crowd sits still
  }
  // `rows` rows of `perRow` seats each.
  void Build(int rows, int perRow) {
    // The line has exactly rows * perRow seats, so none is left over and each row's size is known.
    // Call it once per test: a second call would add another line at the same place.
    crowd->AudienceVariantsToSpawn = rows;
    Line(rows * perRow, 10);
    crowd->InitializeAudienceDataForLevel(nullptr);
  }
  void Request() {
    crowd->MakeRandomAudienceMemberSpawnEnemy(std::make_shared<TwitchSpawnRequestData>(), Vector3(0, 20, 0));
  }
  int Flyers() { return crowd->AudienceSpawnEnemyAnimatorPool.GetNumActiveObjects(); }

  TwitchEnemySpawnManager* spawns = nullptr;
};

TEST_F(AudienceFlyersTest, EverySeatServesOneFlyerAtATimeAndAFullCrowdIgnoresFurtherRequests) {
  Build(2, 2);
  for (int i = 0; i < 4; ++i) Request();
  EXPECT_EQ(Flyers(), 4);
  for (const AudienceBotMatrixList& row : crowd->GetMatrixLists()) {
    EXPECT_EQ(row.ClaimedCount(), 2u) << "two requests never claim the same seat";
    EXPECT_FALSE(row.HasTwitchSpawnsAvailable());
  }
  Request();
  EXPECT_EQ(Flyers(), 4) << "every seat taken: no flyer";
  // The spawns are due 1.5 s after the requests, so by 1.7 s a fifth one would have been counted
  // too.
  stepSeconds(1.7);
  EXPECT_EQ(spawns->GetEnemySpawnCountToIncrease(), 4) << "and no enemy";
}

TEST_F(AudienceFlyersTest, AFlyerSpawnsAtTheTargetFliesBackAndFreesItsSeatOnlyOnArrival) {
  Build(1, 3);
  // The reference is used through the whole flight, which works because this test doesn't rebuild
  // the crowd.
  AudienceBotMatrixList& row = crowd->GetMatrixListsForUpdate()[0];
  Request();
  ASSERT_EQ(row.ClaimedCount(), 1u);
  // The claimed seat is picked at random, so it has to be searched for. The assertion above
  // guarantees that one exists, and without it the loop would have no end.
  int seat = 0;
  while (!row.IsRobotClaimed(seat)) ++seat;
  const Vector3 seatPosition = row.StartMatricies[static_cast<std::size_t>(seat)].GetPosition();
  auto* flyer = engine::FindObjectOfType<AudienceSpawnEnemyAnimator>();
  ASSERT_NE(flyer, nullptr);
  EXPECT_EQ(flyer->GetAudienceMemberIndex(), seat);

  // Halfway through the one-second flight the flyer must be strictly between the seat's height of
  // 5 and the target's height of 20.
  stepSeconds(0.5);
  const Vector3 midway = flyer->transform()->position();
  EXPECT_GT(midway.y, seatPosition.y);
  EXPECT_LT(midway.y, 20.0f);
  // The seat's robot is drawn at the flyer, with the row's scale; the others stay seated.
  const std::vector<engine::Matrix4x4>& drawn = row.GetCurrentMatricies();
  EXPECT_LT(Vector3::Distance(drawn[static_cast<std::size_t>(seat)].GetPosition(), midway), 1e-4f);
  EXPECT_LT(Vector3::Distance(drawn[static_cast<std::size_t>(seat)].lossyScale(), row.Scale), 1e-4f);
  for (std::size_t other = 0; other < drawn.size(); ++other)
    if (static_cast<int>(other) != seat) EXPECT_EQ(drawn[other].GetPosition(), row.StartMatricies[other].GetPosition());

  stepSeconds(0.75);  // arrived 0.25 s ago: the spawn comes 0.5 s after arrival
  EXPECT_EQ(flyer->GetStage(), AudienceSpawnEnemyAnimator::Stage::Spawning);
  EXPECT_EQ(spawns->GetEnemySpawnCountToIncrease(), 0);
  // 0.5 + 0.75 + 0.5 = 1.75 s, past the spawn at 1.5 s.
  stepSeconds(0.5);
  EXPECT_EQ(spawns->GetEnemySpawnCountToIncrease(), 1);
  stepSeconds(1.5);  // on the way back
  EXPECT_EQ(flyer->GetStage(), AudienceSpawnEnemyAnimator::Stage::FlyingBack);
  EXPECT_TRUE(row.IsRobotClaimed(seat)) << "the seat stays taken until the flyer is back";
  // 3.25 + 0.35 = 3.6 s. The flyer landed at 3.5 s, so the seat is free, but the flyer itself
  // stays active until about 3.75 s. The last wait goes on to 3.9 s.
  stepSeconds(0.35);
  EXPECT_FALSE(row.IsRobotClaimed(seat));
  EXPECT_LT(Vector3::Distance(flyer->transform()->position(), seatPosition), 1e-3f);
  EXPECT_EQ(Flyers(), 1) << "back in the pool a quarter second later";
  stepSeconds(0.3);
  EXPECT_EQ(Flyers(), 0);
}

TEST_F(AudienceFlyersTest, ACrowdRebuiltDuringAFlightKeepsItsNewSeatsFree) {
  Build(1, 3);
  Request();
  stepSeconds(0.5);
  // The flyer still holds an index into the rows of the old crowd. When it lands, that index must
  // not touch the new rows, where the same number may mean another spectator's seat.
  crowd->InitializeAudienceDataForLevel(nullptr);
  // Together with the first half second this makes 4.5 s, well past the 3.75 s that a whole trip
  // takes.
  stepSeconds(4.0);
  EXPECT_EQ(crowd->GetMatrixLists()[0].ClaimedCount(), 0u);
  EXPECT_EQ(Flyers(), 0);
}

TEST_F(AudienceFlyersTest, TheSpawnManagerSendsASpectatorAboveTheLocationAndWaitsForItsEnemy) {
  flow->SetCurrentGameMode(GameMode::Twitch);
  Listen({GlobalEvents::TwitchEnemySpawnedFromAudience});
  Build(1, 1);
  // The location is on the ground, and the flyer is sent to 5 units above it: (3, 0, 4) becomes
  // (3, 5, 4).
  spawns->StartAudienceMemberSpawnEnemy(std::make_shared<TwitchSpawnRequestData>(), Vector3(3, 0, 4));
  EXPECT_EQ(spawns->GetNumEnemiesInSpawnAnimation(), 1);
  // The only seat is taken: this request's robot appears at once and is counted 0.1 s later.
  spawns->StartAudienceMemberSpawnEnemy(std::make_shared<TwitchSpawnRequestData>(), Vector3(3, 0, 4));
  EXPECT_EQ(Flyers(), 1);
  EXPECT_EQ(spawns->GetNumEnemiesInSpawnAnimation(), 2);
  // The seatless request has already raised this count, while the flyer's own spawn is still 1.5 s
  // away. Both are nevertheless counted as being in their spawn animation.
  EXPECT_EQ(spawns->GetEnemySpawnCountToIncrease(), 1);

  auto* flyer = engine::FindObjectOfType<AudienceSpawnEnemyAnimator>();
  ASSERT_NE(flyer, nullptr);
  stepSeconds(1.1);
  EXPECT_EQ(heard.size(), 1u) << "the seatless spawn is counted";
  EXPECT_EQ(spawns->GetNumEnemiesInSpawnAnimation(), 1);
  EXPECT_LT(Vector3::Distance(flyer->transform()->position(), Vector3(3, 5, 4)), 1e-3f) << "5 units above";
  stepSeconds(0.5);  // spawned; counted 0.1 s later
  EXPECT_EQ(heard.size(), 1u);
  stepSeconds(0.2);
  // The event must have been heard exactly twice, once for the seatless spawn and once for the
  // flyer's.
  EXPECT_EQ(heard, std::vector<std::string>(2, GlobalEvents::TwitchEnemySpawnedFromAudience));
  EXPECT_EQ(spawns->GetNumEnemiesInSpawnAnimation(), 0);
  EXPECT_FALSE(spawns->IsWaitingToSpawnEnemies());
}

TEST_F(AudienceFlyersTest, ARandomAudienceMatrixIsASeatOrAllZeroWithoutACrowd) {
  // Nothing is built yet, so there is no seat to pick. The all-zero matrix is the answer a caller
  // has to check for before using the result as a place.
  EXPECT_EQ(crowd->GetRandomAudienceMatrix(), engine::Matrix4x4::zero());
  Build(2, 3);
  // The pick is random among six seats, so it is repeated. The comparison is exact, because the
  // result must be one of the start matrices and not a moved one.
  for (int i = 0; i < 10; ++i) {
    const engine::Matrix4x4 picked = crowd->GetRandomAudienceMatrix();
    bool isASeat = false;
    for (const AudienceBotMatrixList& row : crowd->GetMatrixLists())
      for (const engine::Matrix4x4& seat : row.StartMatricies) isASeat = isASeat || seat == picked;
    EXPECT_TRUE(isASeat);
  }
}

// ---- a viewer's cheer ---------------------------------------------------------------------------------

// Keeps the last request so the test decides when the picture arrives.
class HeldEmoteCache : public ChatEmoteCache {
 public:
  void GetEmoteSprite(const std::string& emoteId, ChatEmoteSize size, const SpriteCallback& onLoaded) override {
    askedFor = emoteId;
    askedSize = size;
    // A newer request replaces the one held, so only the latest can be delivered. Deliver needs a
    // request to have been made first.
    pending = onLoaded;
  }
  void Deliver(const std::shared_ptr<engine::Sprite>& sprite) { pending(sprite); }
  std::string askedFor;
  ChatEmoteSize askedSize = ChatEmoteSize::Small;
  SpriteCallback pending;
};

// Each tier is tried at its threshold and one below it. Amounts under 100, zero included, fall
// into tier 1, and the largest 32-bit amount must still end in the top tier and not wrap round.
TEST(AudienceCheerTierTest, AnAmountCheersWithTheHighestTierItReaches) {
  const std::pair<std::uint32_t, std::uint32_t> cases[] = {
      {0, 1},       {99, 1},      {100, 100},   {999, 100},     {1000, 1000},
      {4999, 1000}, {5000, 5000}, {9999, 5000}, {10000, 10000}, {4294967295u, 10000}};
  for (const auto& [amount, tier] : cases) EXPECT_EQ(AudienceCheerAnimator::GetCheerTier(amount), tier) << amount;
}

class AudienceCheerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    root = engine::GameObject::Create("Root")->AddComponent<AudienceRoot>();
    // Each animated copy gets two members, so a section still has a second spectator after one is
    // claimed. They stand one metre apart in the section's own space and so move with it.
    root->AudienceAnimatedSectionPool.Template =
        engine::Template("AnimatedSection", [](engine::GameObject& object, const engine::TemplateValues&) {
          auto* section = object.AddComponent<AudienceSectionAnimated>();
          for (int i = 0; i < 2; ++i) {
            engine::GameObject* member = engine::GameObject::Create("Member");
            member->transform()->SetParent(object.transform(), false);
            member->transform()->SetLocalPosition(Vector3(static_cast<float>(i), 0, 0));
            section->AudienceMembers.emplace_back(member->transform());
          }
        });
    staticSection = engine::GameObject::Create("Section")->AddComponent<AudienceSectionStatic>();
    staticSection->transform()->SetPosition(Vector3(5, 3, 10));

    cheer = engine::GameObject::Create("Cheer")->AddComponent<AudienceCheerAnimator>();
    cheer->Container = engine::GameObject::Create("Container")->transform();
    // The container stands away from the section, so a member that lost its world pose on changing
    // parents would visibly jump.
    cheer->Container->SetPosition(Vector3(0, 8, 0));
    cheer->UsernameLabel = engine::GameObject::Create("Name")->AddComponent<engine::Text>();
    cheer->CheerAmountLabel = engine::GameObject::Create("Amount")->AddComponent<engine::Text>();
    cheer->Particles1 = Particles();
    cheer->Particles100 = Particles();
    cheer->Particles1000 = Particles();
    cheer->EmoticonParticles100 = Particles();
    // The renderer starts with a material that the fixture also holds. That lets a test tell
    // whether the picture was put on a copy or on the shared material itself.
    cheer->EmoticonParticles100->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(emoteMaterial);
    cheer->CheerBG1 = std::make_shared<engine::Material>();
    cheer->CheerBG100 = std::make_shared<engine::Material>();
    cheer->CheerBGRenderer = engine::GameObject::Create("BG")->AddComponent<engine::MeshRenderer>();
    cheer->CheerGem100 = std::make_shared<engine::Material>();
    cheer->CheerGemRenderer = engine::GameObject::Create("Gem")->AddComponent<engine::MeshRenderer>();
    ChatEmoteCache::Install(&emotes);
    step();
  }
  void TearDown() override {
    // The installed cache is a member of this fixture. It is taken out before the fixture goes, so
    // that no pointer to a destroyed object stays behind.
    ChatEmoteCache::Install(nullptr);
    EngineFixture::TearDown();
  }
  engine::GameObject* Particles() {
    engine::GameObject* particles = engine::GameObject::Create("Particles");
    particles->SetActive(false);
    return particles;
  }

  AudienceRoot* root = nullptr;
  AudienceSectionStatic* staticSection = nullptr;
  AudienceCheerAnimator* cheer = nullptr;
  std::shared_ptr<engine::Material> emoteMaterial = std::make_shared<engine::Material>();
  HeldEmoteCache emotes;
};

TEST_F(AudienceCheerTest, AMemberCheersFromTheContainerAndTheSectionShowsAgainWhenItIsBack) {
  AudienceSectionAnimated* animated = staticSection->EnsureIsAnimatedVersion();
  ASSERT_NE(animated, nullptr);
  EXPECT_EQ(staticSection->EnsureIsAnimatedVersion(), animated) << "one linked copy";
  EXPECT_FALSE(staticSection->gameObject()->activeSelf());
  EXPECT_EQ(animated->transform()->position(), Vector3(5, 3, 10));
  engine::Transform* member = animated->ClaimRandomNonAnimatedMember();
  ASSERT_NE(member, nullptr);
  // The world position is noted before the cheer changes the member's parent. It serves twice: the
  // member must be there right after the change and again once it is back.
  const Vector3 place = member->position();

  // 150 lies between 100 and 1000 and so cheers with tier 100: its particles, background and gem
  // are expected below, while the label shows the real amount.
  cheer->AnimateCheering(member, animated, 2.0f, 150, "<b>Ann</b>", "a message", std::nullopt);
  EXPECT_EQ(member->parent(), cheer->Container.get());
  EXPECT_EQ(member->position(), place) << "the member keeps its world pose";
  EXPECT_EQ(cheer->UsernameLabel->text(), "<b>Ann</b>");
  // The text is stored with its tags untouched. Switching rich text off is what makes them appear
  // as typed and not as formatting.
  EXPECT_FALSE(cheer->UsernameLabel->supportRichText()) << "a viewer's name is plain text";
  EXPECT_EQ(cheer->CheerAmountLabel->text(), "150");
  EXPECT_TRUE(cheer->Particles100->activeSelf());
  EXPECT_FALSE(cheer->Particles1->activeSelf());
  EXPECT_EQ(cheer->CheerBGRenderer->sharedMaterial(), cheer->CheerBG100.get());
  EXPECT_EQ(cheer->CheerGemRenderer->sharedMaterial(), cheer->CheerGem100.get());

  stepSeconds(2.1);
  EXPECT_FALSE(cheer->IsCheering());
  EXPECT_EQ(member->parent(), animated->transform());
  EXPECT_LT(Vector3::Distance(member->position(), place), 1e-4f);
  EXPECT_FALSE(cheer->Particles100->activeSelf());
  // The second member was never claimed, so this one is the last to come back. That is what
  // switches the static section on again and puts the copy away.
  EXPECT_FALSE(staticSection->IsCurrentlyAnimated()) << "the last member back returns the copy";
  EXPECT_TRUE(staticSection->gameObject()->activeSelf());
  EXPECT_FALSE(animated->gameObject()->activeSelf());
}

TEST_F(AudienceCheerTest, AnEmoteReplacesTheParticlesWhenItsPictureArrivesDuringTheCheer) {
  AudienceSectionAnimated* animated = staticSection->EnsureIsAnimatedVersion();
  engine::Transform* member = animated->ClaimRandomNonAnimatedMember();
  // 100 is the lowest amount of its tier. The picture is only requested here, so the ordinary
  // particles have to fill in until it is delivered.
  cheer->AnimateCheering(member, animated, 2.0f, 100, "Ann", "", ChatEmoteData{"Kappa"});
  EXPECT_EQ(emotes.askedFor, "Kappa");
  EXPECT_EQ(emotes.askedSize, ChatEmoteSize::Standard);
  EXPECT_TRUE(cheer->Particles100->activeSelf()) << "until the picture is there";

  auto texture = std::make_shared<engine::Texture2D>(4, 4);
  emotes.Deliver(engine::Sprite::Create(texture));
  EXPECT_FALSE(cheer->Particles100->activeSelf());
  EXPECT_TRUE(cheer->EmoticonParticles100->activeSelf());
  auto* renderer = cheer->EmoticonParticles100->GetComponent<engine::MeshRenderer>();
  // The texture goes on the renderer's own copy of the material. Putting it on the shared one
  // would show this viewer's emote wherever else that material is used, hence the check that its
  // texture is still empty.
  EXPECT_NE(renderer->sharedMaterial(), emoteMaterial.get()) << "its own copy";
  EXPECT_EQ(renderer->sharedMaterial()->mainTexture(), texture.get());
  EXPECT_EQ(emoteMaterial->mainTexture(), nullptr);

  // A picture that comes after the cheer ended shows nothing.
  auto held = emotes.pending;
  // The 2 s cheer is over by now. The callback may still be called after that, even a second time,
  // and must not switch the particles back on.
  stepSeconds(2.1);
  held(engine::Sprite::Create(texture));
  EXPECT_FALSE(cheer->EmoticonParticles100->activeSelf());
}

}  // namespace
