/*
 * Checks small platform answers that depend on the device, the store or the backend, with the
 * surroundings set by hand. The first tests call static or plain objects directly: screen values
 * go into the engine's device, a command line into the edition check, tags into a workshop item.
 * The later ones share a fixture with an event manager: they add a component, step so that it
 * starts, dispatch global events and read what it shows. Several of the settings are static, so
 * the tests put them back before they end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/AndroidJavaObject.h"
#include "engine/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/Text.h"
#include "platform/GooglePlayPassManager.h"
#include "platform/HideIfSteamNotInitialized.h"
#include "platform/MobileDeviceType.h"
#include "platform/MobileServicesManager.h"
#include "platform/NowPlayingWorkshopManager.h"
#include "platform/SetVisibilityBasedOnMultiplayerInitialization.h"
#include "platform/SteamManager.h"
#include "platform/SteamWorkshopItem.h"
#include "tests/core/persistence/FakeMobileServices.h"

namespace {

TEST(MobileDeviceTypeTest, ATabletIsLargerThanSixAndAHalfInchesAndLessThanTwiceAsLongAsWide) {
  struct Case {
    int width, height;
    float dpi;
    EMobileDeviceType expected;
  };
  // 96 dpi: 1920x1080 is 22.9 inches at 1.78; a 7-inch screen at 160 dpi is
  // about 1120 pixels along its diagonal.
  const Case cases[] = {
      {1920, 1080, 96.0f, EMobileDeviceType::Tablet}, {1024, 600, 160.0f, EMobileDeviceType::Tablet},  // 7.4 in, 1.71
      {2100, 1000, 320.0f, EMobileDeviceType::Phone},  // 7.3 in, but 2.1 long
      {960, 540, 170.0f, EMobileDeviceType::Phone},    // 6.48 in: too small
      {1920, 1080, 0.0f, EMobileDeviceType::Tablet},   // no dpi: an infinite diagonal
      {1200, 600, 100.0f, EMobileDeviceType::Phone},   // exactly 2.0 long is a phone
  };
  // Both conditions must hold for a tablet. 1200x600 at 100 dpi measures about 13.4 inches, far
  // above the size limit, yet its ratio of exactly 2.0 makes it a phone, so the length limit is
  // exclusive.
  for (const Case& c : cases) {
    engine::Device::SetScreenSize(c.width, c.height);
    engine::Device::SetDpi(c.dpi);
    // The measured diagonal is kept in a static optional. It is emptied after the new size and dpi
    // are set, so that each case measures its own screen.
    MobileDeviceType::diagonal.reset();
    EXPECT_EQ(MobileDeviceType::Get(), c.expected) << c.width << "x" << c.height << " at " << c.dpi;
    // Dividing by a dpi of zero gives a floating-point infinity, which passes the size limit; the
    // 1.78 ratio then decides for the tablet.
    if (c.dpi == 0.0f) EXPECT_TRUE(std::isinf(*MobileDeviceType::diagonal));
  }
  engine::Device::Reset();
  MobileDeviceType::diagonal.reset();
  EXPECT_EQ(MobileDeviceType::Get(), EMobileDeviceType::Tablet) << "the headless screen";
  // Emptied once more, because the call above filled it again and a later test may set another
  // screen.
  MobileDeviceType::diagonal.reset();
}

TEST(GooglePlayPassManagerTest, TheDesktopEditionIsThePackageManagersFeatureAskedOnEveryCall) {
  // Through the bridge: the player class's activity, its package manager, the feature.
  const engine::AndroidJavaObject packageManager = engine::AndroidJavaClass(engine::AndroidJavaClass::PlayerClassName)
                                                       .GetStatic("currentActivity")
                                                       .CallObject("getPackageManager");
  ASSERT_FALSE(packageManager.IsNull());
  EXPECT_TRUE(packageManager.CallBool("hasSystemFeature", "com.google.android.play.feature.HPE_EXPERIENCE"));
  EXPECT_FALSE(packageManager.CallBool("hasSystemFeature", "android.hardware.touchscreen"));
  // Only the right pair of class and static name leads to an object. A wrong class or a wrong name
  // gives a null object instead of an error.
  EXPECT_TRUE(engine::AndroidJavaClass("java.lang.Object").GetStatic("currentActivity").IsNull());
  EXPECT_TRUE(engine::AndroidJavaClass(engine::AndroidJavaClass::PlayerClassName).GetStatic("other").IsNull());

  EXPECT_TRUE(GooglePlayPassManager::IsGooglePlayGamesOnPC());
  const char* arguments[] = {"vornak", "-google_play_pc=false"};
  // The option turns the answer to false although the edition check above had already answered
  // true, so the answer itself is not remembered between calls.
  GooglePlayPassManager::ReadCommandLine(arguments);
  EXPECT_FALSE(GooglePlayPassManager::IsGooglePlayGamesOnPC()) << "the kept package manager is asked again";
  // An empty override hands the decision back to the package manager's feature, and leaves no
  // forced edition behind for other tests.
  GooglePlayPassManager::SetGooglePlayGamesOnPCOverride(std::nullopt);
  EXPECT_TRUE(GooglePlayPassManager::IsGooglePlayGamesOnPC());
}

TEST(SteamWorkshopItemTest, TagsMatchExactlyWithLetterCase) {
  SteamWorkshopItem item;
  // "endless level" differs from the real tag in its letter case alone and must not match, while
  // "Adventure" by itself is enough for the combined question.
  item.Tags = {"endless level", "Adventure"};
  EXPECT_FALSE(item.IsEndlessLevel());
  EXPECT_TRUE(item.IsChallengeOrAdventure());
  item.Tags = {"Endless Level", "Last Bot Standing Level"};
  EXPECT_TRUE(item.IsEndlessLevel());
  EXPECT_TRUE(item.IsLastBotStandingLevel());
  EXPECT_FALSE(item.IsChallengeOrAdventure());
  EXPECT_EQ(item.GetURL(), "");
}

class StoreStubsTest : public engine::testing::EngineFixture {
 protected:
  // The event manager exists before the tested components are added; the tests dispatch through
  // the pointer kept here.
  void SetUp() override { events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>(); }
  GlobalEventManager* events = nullptr;
};

TEST_F(StoreStubsTest, WithoutTheStoreItsObjectsStayHiddenAndNothingIsGiven) {
  engine::GameObject::Create("Steam")->AddComponent<SteamManager>();
  auto* steamAchievements = engine::GameObject::Create("SteamAchievements")->AddComponent<SteamAchievementsManager>();
  engine::GameObject* button = engine::GameObject::Create("WorkshopButton");
  button->AddComponent<HideIfSteamNotInitialized>();
  // One frame lets the components start. The button is hidden by then, and the store's update
  // event that follows must not bring it back, as the store is still not initialised.
  step();
  EXPECT_FALSE(button->activeSelf());
  events->Dispatch(GlobalEvents::SteamInitializeUpdate);
  EXPECT_FALSE(button->activeSelf());
  steamAchievements->GiveAchievement("ACH_WIN");
  EXPECT_FALSE(steamAchievements->NeedsToStoreStats());
  EXPECT_FALSE(SteamManager::Initialized());
}

TEST_F(StoreStubsTest, OutsideWorkshopChallengesEachSpawnMovesTheCurrentItemToPrevious) {
  auto* playing = engine::GameObject::Create("NowPlaying")->AddComponent<NowPlayingWorkshopManager>();
  // The component must have started before the first dispatch, or it would not hear the level
  // spawn.
  step();
  int changes = 0;
  events->AddEventListener(GlobalEvents::WorkshopNowPlayingChanged,
                           GlobalEventManager::Callback([&changes] { ++changes; }));
  // Put straight into the field as the item that was being played, so the spawn has something to
  // move to the previous place.
  playing->_currentWorkshopItem = std::make_shared<SteamWorkshopItem>();
  // The two captions then follow the match: "up next" and "just played" at the spawn, "now
  // playing" and "last played" when the lift arrives, "just played" and "before that" after the
  // defeat. They change even though there is no current item.
  events->Dispatch(GlobalEvents::LevelSpawned);
  EXPECT_EQ(changes, 1);
  EXPECT_NE(playing->_previousWorkshopItem, nullptr);
  EXPECT_EQ(playing->GetCurrentItem(), nullptr) << "no workshop level is played in this mode";
  EXPECT_EQ(playing->_currentWorkshopItemDescription, "up next:");
  EXPECT_EQ(playing->_previousWorkshopItemDescription, "just played:");
  events->Dispatch(GlobalEvents::ArenaLiftArrivedAtArena);
  EXPECT_EQ(playing->_currentWorkshopItemDescription, "now playing:");
  EXPECT_EQ(playing->_previousWorkshopItemDescription, "last played:");
  events->Dispatch(GlobalEvents::LevelDefeated);
  EXPECT_EQ(playing->_currentWorkshopItemDescription, "just played:");
  EXPECT_EQ(playing->_previousWorkshopItemDescription, "before that:");
  // A previous item is there but the current one is null, so the pair is incomplete.
  EXPECT_FALSE(playing->HasBothPreviousAndNext());
}

// This edition is the phone's (on a PC): the games service's sign-in decides, looked at again on each login
// event of the backend; a failed login is named on the label of a shown object.
TEST_F(StoreStubsTest, OnlineOnlyObjectsFollowTheGamesServiceAndNameAFailedLogin) {
  auto services = std::make_shared<FakeMobileServices>();
  // The switch that forces the null service has to be lowered as well as the fake installed; both
  // are static and are put back at the end of the test.
  MobileServicesManager::ForceNullImplementation = false;
  MobileServicesManager::SetImplementation(services);
  engine::GameObject* object = engine::GameObject::Create("OnlineOnly");
  auto* visibility = object->AddComponent<SetVisibilityBasedOnMultiplayerInitialization>();
  visibility->ShowWhenInitialized = true;
  visibility->ErrorLabel = engine::GameObject::Create("Error")->AddComponent<engine::Text>();
  step();
  EXPECT_FALSE(object->activeSelf()) << "not signed in";
  services->signedIn = true;
  events->Dispatch(GlobalEvents::PlayfabLoginSuccess);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(visibility->ErrorLabel->text(), "");
  events->Dispatch(GlobalEvents::PlayfabLoginFail);
  EXPECT_TRUE(object->activeSelf()) << "still signed in to the games service";
  EXPECT_EQ(visibility->ErrorLabel->text(), "Error: Unknown");
  services->signedIn = false;
  // Cleared first, so that an empty label after the next failure shows that nothing was written,
  // not that old text was left.
  visibility->ErrorLabel->SetText("");
  events->Dispatch(GlobalEvents::PlayfabLoginFail);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(visibility->ErrorLabel->text(), "") << "a hidden object names nothing";
  // Destroyed at once, while the fake service is still installed, so the component is gone before
  // the service is taken away.
  engine::DestroyImmediate(object);
  MobileServicesManager::SetImplementation(nullptr);
  MobileServicesManager::ForceNullImplementation = true;

  // The words come from the error's name with a space before each capital letter, which is why an
  // abbreviation falls apart into "A P I". A code without a name, such as 4242, is given as its
  // digits.
  EXPECT_EQ(SetVisibilityBasedOnMultiplayerInitialization::ErrorCodeInWords(1002), "Account Banned");
  EXPECT_EQ(SetVisibilityBasedOnMultiplayerInitialization::ErrorCodeInWords(1199),
            "A P I Client Request Rate Limit Exceeded");
  EXPECT_EQ(SetVisibilityBasedOnMultiplayerInitialization::ErrorCodeInWords(4242), "4242");
}

}  // namespace
