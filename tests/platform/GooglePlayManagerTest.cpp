/*
 * Follows the phone's start-up and cloud saving against an in-memory games service with scripted
 * answers. The first fixture builds the splash scene, where the sign-in result decides between
 * cloud and local save, the name label and the error message; frames are stepped to let the
 * answers arrive. The second works on the save manager alone, signed in, with answers held until
 * the test releases them, so the state between a request and its answer can be checked. A load
 * ends through an event carrying a container, which is why that fixture collects the event's
 * arguments. The number of clones in the story data tells the containers apart.
 */
#include "platform/GooglePlayManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/persistence/DataRepository.h"
#include "core/persistence/GameData.h"
#include "engine/LogCapture.h"
#include "engine/ui/Text.h"
#include "platform/AdaptiveFrameRateScaler.h"
#include "platform/GooglePlayPassManager.h"
#include "platform/GooglePlaySaveManager.h"
#include "platform/MobileServicesManager.h"
#include "platform/MobileSplashScreenErrorManager.h"
#include "platform/MobileUserLabel.h"
#include "tests/core/persistence/PersistenceFixture.h"

namespace {

using services::playgames::ConflictResolutionStrategy;
using services::playgames::InMemoryPlayGamesClient;
using services::playgames::PlayGamesClient;
using services::playgames::SavedGameRequestStatus;
using services::playgames::SignInStatus;

// Answers -1 when the container has no story data, which keeps a default container apart from a
// stored story with any real count.
int storyClones(const SaveDataContainer& container) {
  GameData story;
  return container.TryGetGameData("StoryModeData", story) ? story.NumClones : -1;
}

// Builds a slot's content with the real codec, so a load in these tests goes through the same
// decoding as a saved game.
std::vector<std::uint8_t> payloadWithClones(int clones) {
  SaveDataContainer container;
  GameData story;
  story.NumClones = clones;
  container.SetGameData("StoryModeData", story);
  const GooglePlayCloudSave payload(container);
  return *GooglePlayCloudSave::ToByteArray(&payload);
}

// The splash scene on this machine signed in to the stand-in service as "Ada".
class GooglePlayFlowTest : public PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    RuntimeJsonSettings::ApplyCustomConverters();
    client = std::make_shared<InMemoryPlayGamesClient>("Ada", "");
    // Installed before the splash objects are made, since the services manager they create has to
    // find this client.
    PlayGamesClient::Install(client);
    MobileServicesManager::ForceNullImplementation = false;
  }
  void TearDown() override {
    PersistenceFixture::TearDown();
    MobileServicesManager::ForceNullImplementation = true;
    MobileServicesManager::SetImplementation(nullptr);
    PlayGamesClient::Install(nullptr);
    // The edition override is static; clearing it here also covers a test that stopped at a failed
    // assertion.
    GooglePlayPassManager::SetGooglePlayGamesOnPCOverride(std::nullopt);
  }

  DataRepository* startSplash() {
    engine::GameObject* labelObject = engine::GameObject::Create("UserLabel");
    label = labelObject->AddComponent<MobileUserLabel>();
    errors = engine::GameObject::Create("Errors")->AddComponent<MobileSplashScreenErrorManager>();
    engine::GameObject* facadeObject = engine::GameObject::Create("MobileServicesManager");
    // The object is inactive while the component is added, so it does not wake until the error
    // manager has been linked; an error raised on waking would otherwise have nowhere to go.
    facadeObject->SetActive(false);
    facade = facadeObject->AddComponent<MobileServicesManager>();
    facade->_initError = errors;
    facadeObject->SetActive(true);
    // The repository comes last, when the services manager is already awake, so that its first
    // load can wait for the sign-in.
    return MakeRepository(true);
  }

  std::shared_ptr<InMemoryPlayGamesClient> client;
  MobileServicesManager* facade = nullptr;
  MobileUserLabel* label = nullptr;
  MobileSplashScreenErrorManager* errors = nullptr;
};

TEST_F(GooglePlayFlowTest, ACancelledSignInHidesTheNameAndLoadsTheLocalSave) {
  // Scripted answers are used up in order. With one entry the first sign-in is cancelled, and a
  // later attempt gets the client's normal answer.
  client->ScriptedSignIns = {SignInStatus::Canceled};
  // Declared ahead of the listener, which holds it by reference and writes to it during the steps.
  std::string heardError;
  DataRepository* repo = startSplash();
  facade->OnInitializeException().AddListener(
      engine::Delegate<void(const std::string&)>([&](const std::string& message) { heardError = message; }));
  step(3);
  EXPECT_TRUE(repo->IsInitialized);
  EXPECT_FALSE(label->gameObject()->activeSelf());
  EXPECT_TRUE(heardError.empty()) << "a cancel is no start-up failure";
  EXPECT_FALSE(facade->IsAuthenticated());
}

TEST_F(GooglePlayFlowTest, AnInternalErrorOpensTheErrorAndRetrySignsInButKeepsTheLiveSave) {
  client->ScriptedSignIns = {SignInStatus::InternalError};
  // The slot has 6 clones and the local save has no story, so the value read at the end tells
  // which of the two is live.
  client->Slots["vornak_save"] = payloadWithClones(6);
  std::string heardError;
  DataRepository* repo = startSplash();
  facade->OnInitializeException().AddListener(
      engine::Delegate<void(const std::string&)>([&](const std::string& message) { heardError = message; }));
  step(3);
  EXPECT_EQ(heardError, "ProcessAuthentication failed InternalError");
  // The error was the only scripted answer, so this second attempt succeeds. By then the local
  // save is already loaded, and the cloud's 6 must not replace it.
  errors->OnButtonPressed(MessageMenu::PressedButton::Disable);  // "Retry"
  step(5);
  EXPECT_TRUE(facade->IsAuthenticated());
  ASSERT_TRUE(repo->IsInitialized) << "the failed answer loaded the local save";
  EXPECT_EQ(storyClones(*repo->saveDataContainer), -1) << "the retried sign-in's cloud load is set aside";
  EXPECT_TRUE(label->gameObject()->activeSelf());
  EXPECT_EQ(label->UserName(), "Ada");
}

TEST_F(GooglePlayFlowTest, ALaterSuccessfulSignInKeepsTheLiveContainer) {
  client->ScriptedSignIns = {SignInStatus::Canceled};
  client->Slots["vornak_save"] = payloadWithClones(9);
  engine::LogCapture log(true);
  DataRepository* repo = startSplash();
  step(3);
  ASSERT_TRUE(repo->IsInitialized);
  GameData story;
  story.NumClones = 2;
  // Three states can be told apart: -1 for the local save as loaded, 2 for what was played since,
  // 9 for the slot. Finding 2 after the sign-in shows that progress was not overwritten.
  repo->saveDataContainer->SetGameData("StoryModeData", story);  // played since start
  facade->SignInManual();
  step(5);
  EXPECT_TRUE(facade->IsAuthenticated());
  EXPECT_EQ(storyClones(*repo->saveDataContainer), 2);
  EXPECT_TRUE(log.Contains("set aside"));
}

TEST_F(GooglePlayFlowTest, APcEditionSignInStartsTheKeyMapsAndStopsTheFrameRateScalers) {
  auto* scaler = engine::GameObject::Create("Scaler")->AddComponent<AdaptiveFrameRateScaler>();
  // Set before the splash starts, because the first sign-in already acts on the edition. The same
  // scaler is then seen under both answers: running after the first sign-in, stopped after the
  // second.
  GooglePlayPassManager::SetGooglePlayGamesOnPCOverride(false);
  engine::LogCapture log(true);
  startSplash();
  step(3);
  EXPECT_TRUE(log.Contains("This build is not googlePlayPC so GoogleInputSDK was not initialized"));
  EXPECT_TRUE(scaler->enabled());
  GooglePlayPassManager::SetGooglePlayGamesOnPCOverride(true);
  facade->SignInManual();
  step(3);
  EXPECT_FALSE(scaler->enabled());
}

TEST_F(GooglePlayFlowTest, AnActivationFailureIsReportedAndLeavesTheServiceUninitialised) {
  client->ActivationFailure = "no service";
  std::string heardError;
  errors = engine::GameObject::Create("Errors")->AddComponent<MobileSplashScreenErrorManager>();
  errors->OnInitializeException("x");  // nothing linked: only the label would change
  // Built directly on the client without the splash scene, so the message can come from this
  // manager's own event alone.
  GooglePlayManager manager(client);
  manager.OnInitializeException().AddListener(
      engine::Delegate<void(const std::string&)>([&](const std::string& message) { heardError = message; }));
  manager.Init();
  EXPECT_EQ(heardError, "no service");
  EXPECT_FALSE(manager.IsInitialized());
}

// The save manager against the stand-in service, signed in.
class GooglePlaySaveTest : public PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    RuntimeJsonSettings::ApplyCustomConverters();
    client = std::make_shared<InMemoryPlayGamesClient>("Ada", "");
    // From here on nothing is answered until Release. The sign-in is released straight away, so
    // the save manager is built on a client that is already signed in.
    client->HoldAnswers = true;
    client->Authenticate(false, nullptr);
    client->Release();
    save = std::make_unique<GooglePlaySaveManager>(client);
    save->OnLoadingCloudSaveEnded.AddListener(engine::Delegate<void(const OnCloudSaveLoadedEventArgs&)>(
        [this](const OnCloudSaveLoadedEventArgs& args) { ended.push_back(args); }));
  }
  std::shared_ptr<InMemoryPlayGamesClient> client;
  std::unique_ptr<GooglePlaySaveManager> save;
  std::vector<OnCloudSaveLoadedEventArgs> ended;
};

TEST_F(GooglePlaySaveTest, AWriteEncodesTheLatestContainerOnceTheSlotHasOpened) {
  SaveDataContainer first;
  GameData story;
  story.NumClones = 3;
  first.SetGameData("StoryModeData", story);
  // Only asks for the slot to be opened; no answer arrives before the releases below. The
  // container is changed from 3 to 8 clones and saved again in the meantime, and both writes are
  // then carried out.
  save->SaveGame(first, "vornak_save");
  story.NumClones = 8;
  first.SetGameData("StoryModeData", story);
  save->SaveGame(first, "vornak_save");
  // Opening and committing are separate requests, the second made when the first is answered, so
  // one release is not enough.
  while (client->Release() > 0) {
  }
  ASSERT_EQ(client->Commits.size(), 2u);
  const std::optional<GooglePlayCloudSave> stored = GooglePlayCloudSave::FromByteArray(&client->Slots["vornak_save"]);
  EXPECT_EQ(stored->GamesData.at("StoryModeData").NumClones, 8);
  EXPECT_EQ(client->OpenStrategies[0], ConflictResolutionStrategy::UseMostRecentlySaved);
}

TEST_F(GooglePlaySaveTest, ALoadAnswersAtOnceAndTheSlotArrivesLaterThroughTheEvent) {
  client->Slots["vornak_save"] = payloadWithClones(5);
  std::shared_ptr<SaveDataContainer> immediate;
  EXPECT_TRUE(save->TryLoadGame(immediate, "vornak_save"));
  // The call succeeds at once with a usable container, but its content is only a default. A caller
  // has to wait for the event to get the slot's 5 clones.
  ASSERT_NE(immediate, nullptr);
  EXPECT_EQ(storyClones(*immediate), -1) << "a default container before any byte is read";
  EXPECT_TRUE(ended.empty());
  while (client->Release() > 0) {
  }
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_TRUE(ended[0].IsCloudSaveCastSuccess);
  EXPECT_EQ(storyClones(*ended[0].SaveDataContainer), 5);
}

TEST_F(GooglePlaySaveTest, EveryFailedLoadEndsOnceWithAnEmptyContainer) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  const std::vector<Case> cases = {
      {"an empty slot (a new player)", [] {}},
      {"the open failed", [this] { client->ScriptedOpens = {SavedGameRequestStatus::TimeoutError}; }},
      {"the read failed", [this] {
         client->Slots["vornak_save"] = payloadWithClones(5);
         client->ScriptedReads = {SavedGameRequestStatus::InternalError};
       }}};
  for (const Case& c : cases) {
    // Emptied before the case is arranged, because the last case puts a payload into the slot
    // itself.
    client->Slots.clear();
    ended.clear();
    c.arrange();
    std::shared_ptr<SaveDataContainer> immediate;
    save->TryLoadGame(immediate, "vornak_save");
    while (client->Release() > 0) {
    }
    // Exactly one event for each failure: with none the caller would wait for ever, with two it
    // would handle the end of a load twice.
    ASSERT_EQ(ended.size(), 1u) << c.what;
    EXPECT_FALSE(ended[0].IsCloudSaveCastSuccess) << c.what;
    EXPECT_EQ(storyClones(*ended[0].SaveDataContainer), -1) << c.what;
  }
}

TEST_F(GooglePlaySaveTest, AnUndecodableSlotIsKeptInTheDataFolderBeforeAnythingIsWrittenOverIt) {
  const std::vector<std::uint8_t> foreign = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 12, 9};
  client->Slots["vornak_save"] = foreign;
  std::shared_ptr<SaveDataContainer> immediate;
  save->TryLoadGame(immediate, "vornak_save");
  while (client->Release() > 0) {
  }
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_FALSE(ended[0].IsCloudSaveCastSuccess);
  // The path must be checked first, as the file is read from it in the next step.
  ASSERT_FALSE(save->LastKeptUndecodablePath().empty());
  const std::string kept = engine::Files::ReadAllText(save->LastKeptUndecodablePath());
  // Compared byte by byte and by length, zeros included: what is kept has to be the slot as it
  // was, not a decoded or repaired form.
  EXPECT_EQ(std::vector<std::uint8_t>(kept.begin(), kept.end()), foreign);
}

TEST_F(GooglePlaySaveTest, AResetReadsTheSlotOnlyAfterTheDeleteAnswered) {
  client->Slots["vornak_save"] = payloadWithClones(5);
  DataRepository* repo = MakeRepository(true);
  // Deletes the slot and loads it again. With the answers held, a container must be there at once,
  // before the service has said anything.
  save->ResetGameData(*repo, "vornak_save");
  ASSERT_NE(repo->saveDataContainer, nullptr);
  while (client->Release() > 0) {
  }
  // The first opening belongs to the delete, which uses another conflict strategy than a save
  // does. Had the load read the slot before the delete was answered, the event would have carried
  // the 5 clones as a success.
  EXPECT_EQ(client->OpenStrategies.front(), ConflictResolutionStrategy::UseLongestPlaytime);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_FALSE(ended[0].IsCloudSaveCastSuccess) << "the deleted slot is not read back";
  EXPECT_EQ(client->Slots.count("vornak_save"), 0u);
}

TEST_F(GooglePlaySaveTest, SignedOutEveryOperationButThePickerDoesNothing) {
  auto signedOut = std::make_shared<InMemoryPlayGamesClient>("Bo", "");
  GooglePlaySaveManager offline(signedOut);
  // Starts out holding a container, so the null found after the failed load shows that the call
  // cleared it and did not just leave it alone.
  std::shared_ptr<SaveDataContainer> container = std::make_shared<SaveDataContainer>();
  EXPECT_FALSE(offline.TryLoadGame(container, "vornak_save"));
  EXPECT_EQ(container, nullptr);
  offline.SaveGame(SaveDataContainer{}, "vornak_save");
  offline.DeleteGameData("vornak_save");
  // No slot was opened, so the save and the delete above stopped before making any request.
  EXPECT_TRUE(signedOut->OpenStrategies.empty());
  offline.ShowSaveSelectionUI();
  EXPECT_EQ(signedOut->PickerScreensShown, 1);
}

}  // namespace
