// Arena TV screens: channels and the one to go back to, the workshop and
// co-op refreshes, main-channel repaints and the render-texture clean-up.
#include <gtest/gtest.h>

#include <memory>

#include "arena/lift/ArenaTV.h"
#include "arena/lift/ArenaTVManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "flow/GameFlowManager.h"
#include "platform/NowPlayingWorkshopManager.h"

namespace {

// The screens choose what to show from their channel, and the ArenaTVManager holds the materials
// for it. Tests set the game mode or the workshop item, send a global event, and then check the
// channel and the material on the screen's renderer. Changes to the main channel go through the
// manager, which repaints the screens on that channel. The manager also keeps cameras and
// renderers to clean up on the way to the main menu.
class ArenaTVTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    flow->SetCurrentGameMode(GameMode::Endless);
    nowPlaying = engine::GameObject::Create("NowPlaying")->AddComponent<NowPlayingWorkshopManager>();
    engine::GameObject* managerObject = engine::GameObject::Create("TVs");
    // Inactive while the materials are assigned, so the manager has them all when it starts.
    managerObject->SetActive(false);
    manager = managerObject->AddComponent<ArenaTVManager>();
    manager->CommentatorsMaterial = commentators;
    manager->CommentatorsMaterial_Unlit = commentatorsUnlit;
    manager->WorkshopLevelInfoMaterial = workshop;
    manager->HighDefArenaCameraMaterial = highDef;
    manager->HighDefArenaCameraMaterial_Unlit = highDefUnlit;
    managerObject->SetActive(true);
  }
  // Channel, renderer and workshop flag are set before activation, because the screen settles its
  // channel when it starts. It begins with the own material, so a screen nobody paints can be
  // recognised.
  ArenaTV* Screen(ArenaTVChannel channel, bool workshop = false) {
    engine::GameObject* object = engine::GameObject::Create("Screen");
    object->SetActive(false);
    auto* tv = object->AddComponent<ArenaTV>();
    tv->ScreenRenderer = object->AddComponent<engine::MeshRenderer>();
    tv->ScreenRenderer->SetSharedMaterial(own);
    tv->Channel = channel;
    tv->UseForWorkshopInfo = workshop;
    object->SetActive(true);
    return tv;
  }
  static const engine::Material* Shown(const ArenaTV* tv) { return tv->ScreenRenderer->sharedMaterial(); }

  std::shared_ptr<engine::Material> commentators = std::make_shared<engine::Material>();
  std::shared_ptr<engine::Material> commentatorsUnlit = std::make_shared<engine::Material>();
  std::shared_ptr<engine::Material> workshop = std::make_shared<engine::Material>();
  std::shared_ptr<engine::Material> highDef = std::make_shared<engine::Material>();
  std::shared_ptr<engine::Material> highDefUnlit = std::make_shared<engine::Material>();
  std::shared_ptr<engine::Material> own = std::make_shared<engine::Material>();
  std::shared_ptr<engine::Material> story = std::make_shared<engine::Material>();
  GlobalEventManager* events = nullptr;
  GameFlowManager* flow = nullptr;
  NowPlayingWorkshopManager* nowPlaying = nullptr;
  ArenaTVManager* manager = nullptr;
};

TEST_F(ArenaTVTest, AWorkshopScreenShowsTheLevelWhileItPlaysAndReturnsOnce) {
  // The screen asks for Commentators, but as a workshop screen with no level playing it goes back
  // to its remembered channel when it starts.
  ArenaTV* tv = Screen(ArenaTVChannel::Commentators, true);
  step();
  EXPECT_EQ(tv->Channel, ArenaTVChannel::Main) << "its remembered channel starts as Main";
  EXPECT_EQ(Shown(tv), commentators.get()) << "the main channel shows the commentators";

  // The item is set before the event is sent, as the screens look it up when the event arrives.
  nowPlaying->_currentWorkshopItem = std::make_shared<SteamWorkshopItem>();
  events->Dispatch(GlobalEvents::WorkshopNowPlayingChanged);
  EXPECT_EQ(tv->Channel, ArenaTVChannel::WorkshopLevel);
  EXPECT_EQ(Shown(tv), workshop.get());
  // The screen is already on the workshop channel. Remembering the current channel again would
  // store WorkshopLevel and lose the way back to Main.
  events->Dispatch(GlobalEvents::ArenaLiftStarted);
  EXPECT_EQ(tv->GetLastChannel(), ArenaTVChannel::Main) << "a second refresh keeps the way back";

  nowPlaying->_currentWorkshopItem = nullptr;
  events->Dispatch(GlobalEvents::WorkshopNowPlayingChanged);
  EXPECT_EQ(tv->Channel, ArenaTVChannel::Main);
  tv->ChangeChannel(ArenaTVChannel::Commentators);
  tv->BackToPreviousChannel();
  EXPECT_EQ(tv->Channel, ArenaTVChannel::Main);
  // Going back does not swap the two channels: a swap would return to Commentators here.
  tv->BackToPreviousChannel();
  EXPECT_EQ(tv->Channel, ArenaTVChannel::Main) << "the second call changes nothing";
}

TEST_F(ArenaTVTest, HumanFactsGiveWayToTheCommentatorsInCoop) {
  struct Case {
    GameMode mode;
    ArenaTVChannel expected;
  };
  const Case cases[] = {{GameMode::EndlessCoop, ArenaTVChannel::Commentators},
                        {GameMode::CoopChallenge, ArenaTVChannel::Commentators},
                        {GameMode::Endless, ArenaTVChannel::HumanFacts}};
  for (const Case& c : cases) {
    // The mode must be set before the screen is made, since the screen picks its channel by mode
    // as it starts.
    flow->SetCurrentGameMode(c.mode);
    ArenaTV* tv = Screen(ArenaTVChannel::HumanFacts);
    step();
    EXPECT_EQ(tv->Channel, c.expected) << static_cast<int>(c.mode);
    events->Dispatch(GlobalEvents::ArenaLiftStarted);
    EXPECT_EQ(tv->Channel, c.expected) << "and stays";
    // Removed at once, so the next case's event reaches only its own screen.
    engine::DestroyImmediate(tv->gameObject());
  }
}

TEST_F(ArenaTVTest, TheMainChannelRepaintsOnlyMainScreensAndFollowsTheEditorCamera) {
  ArenaTV* mainTv = Screen(ArenaTVChannel::Main);
  ArenaTV* facts = Screen(ArenaTVChannel::HumanFacts);
  ArenaTV* comments = Screen(ArenaTVChannel::Commentators);
  step();
  // The story material is not one of the manager's fields, so finding it on a screen proves that
  // the repaint reached it.
  manager->SetMainChannelMaterial(story);
  EXPECT_EQ(Shown(mainTv), story.get());
  EXPECT_EQ(Shown(facts), own.get()) << "human facts keep their own picture";
  EXPECT_EQ(Shown(comments), commentators.get());

  struct Case {
    bool highDef, unlit;
    const engine::Material* expected;
  };
  // The first flag chooses between the camera and the commentators, the second between the unlit
  // and the normal material. The last case leaves the commentators on screen, so the story
  // material set afterwards is a visible change.
  const Case cases[] = {{true, true, highDefUnlit.get()},
                        {true, false, highDef.get()},
                        {false, true, commentatorsUnlit.get()},
                        {false, false, commentators.get()}};
  for (const Case& c : cases) {
    manager->OnLevelEditorCameraChanged(c.highDef, c.unlit);
    EXPECT_EQ(Shown(mainTv), c.expected) << c.highDef << c.unlit;
  }

  mainTv->gameObject()->SetActive(false);
  manager->SetMainChannelMaterial(story);
  EXPECT_EQ(Shown(mainTv), story.get()) << "a disabled screen still follows the main channel";
  engine::DestroyImmediate(facts->gameObject());
  // Three screens were made and one destroyed. The disabled main screen still counts, as being
  // inactive does not take it off the manager's list.
  EXPECT_EQ(manager->GetManagedTVCount(), 2u);
}

TEST_F(ArenaTVTest, LeavingForTheMainMenuReleasesTheRenderTexturesOnce) {
  engine::GameObject* cameraObject = engine::GameObject::Create("ArenaCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetTargetTexture(std::make_shared<engine::RenderTexture>(64, 64));
  engine::GameObject* screenObject = engine::GameObject::Create("ArenaCameraScreen");
  auto* screen = screenObject->AddComponent<engine::MeshRenderer>();
  manager->AddCameraWithRenderTextureToCleanUpOnExit(camera);
  manager->AddRendererWithRenderTextureToCleanUpOnExit(screen);

  events->Dispatch(GlobalEvents::ExitingToMainMenu);
  // Checked before the step, while the camera object still exists: the texture is let go during
  // the event itself.
  EXPECT_EQ(camera->targetTexture(), nullptr);
  step();
  // Looked up by name, because the camera and screen pointers may no longer be used after the
  // step.
  EXPECT_EQ(engine::GameObject::Find("ArenaCamera"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("ArenaCameraScreen"), nullptr);
  // The manager must have dropped its entries the first time, or this event would reach objects
  // that are already destroyed.
  events->Dispatch(GlobalEvents::ExitingToMainMenu);  // nothing left to destroy
  step();
}

}  // namespace
