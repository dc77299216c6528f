// What every client does with the duel's progress: the waiting camera while
// nobody has come (made once, made again when the match waits again), the
// end music of the loser without a record, one "match_started" event for the
// backend at the first fight or upgrade choice, and a client that comes to a
// settled match hears its end at once. The winner is read from the local
// record's placement; the name is only the fallback and "Nobody" never wins.
// The backend event is fire and forget: a refused, failed or unreadable
// answer gives one warning naming the call, and the session ticket is never
// logged.
#include "modes/GameFlow1v1Manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/LogCapture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetworkModule.h"
#include "engine/render/Camera.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "services/http/PendingCalls.h"
#include "services/playfab/PlayFabClientAPI.h"
#include "tests/combat/upgrades/UpgradeFixture.h"
#include "tests/online/LoopbackPeers.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"

namespace {

using engine::net::NetSession;
using nlohmann::json;

// A backend that signs anyone in with a known ticket and answers player
// events as told: "ok", "error" (a PlayFab error) or "garbage" (not JSON).
class FakeBackend {
 public:
  // The routes are added before listening starts, and the constructor returns only once the server
  // runs, so a test can sign in at `port` right after making one.
  explicit FakeBackend(std::string answer) : _answer(std::move(answer)) {
    // Sign-in succeeds whatever `_answer` says, so in the "error" and "garbage" cases only the
    // event call goes wrong.
    _server.Post("/Client/LoginWithGooglePlayGamesServices", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(json{{"code", 200}, {"data", {{"SessionTicket", "ticket-7f3a"}, {"PlayFabId", "Me"}}}}.dump(),
                    "application/json");
    });
    _server.Post("/Client/WritePlayerEvent", [this](const httplib::Request& request, httplib::Response& r) {
      {
        // The handler runs on a server thread while the test's thread reads the list, hence the
        // lock. The event is stored before the answer is chosen, so one answered with an error or
        // HTML counts too.
        std::lock_guard<std::mutex> lock(_mutex);
        // With exceptions off, an unreadable body becomes a discarded value that is still counted,
        // rather than a throw inside the handler.
        _events.push_back(json::parse(request.body, nullptr, false));
      }
      if (_answer == "garbage") return r.set_content("<html>busy</html>", "text/html");
      if (_answer == "error") {
        r.status = 400;
        return r.set_content(json{{"code", 400}, {"error", "InvalidParams"}, {"errorCode", 1000}}.dump(),
                             "application/json");
      }
      r.set_content(json{{"code", 200}, {"data", json::object()}}.dump(), "application/json");
    });
    // Binding happens here and not in the thread, so the free port the system picked is known
    // before anyone reads it.
    port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Stopping makes the listening call return and the join waits for that. A thread still joinable
  // at its destruction would end the process, and the handlers use the mutex and the list, which
  // are destroyed before the server.
  ~FakeBackend() {
    _server.stop();
    _thread.join();
  }
  std::vector<json> events() {
    // A copy is handed out, so the test can look through it unlocked while further requests
    // arrive.
    std::lock_guard<std::mutex> lock(_mutex);
    return _events;
  }
  int port = 0;

 private:
  std::string _answer;
  httplib::Server _server;
  std::thread _thread;
  std::mutex _mutex;
  std::vector<json> _events;
};

// Drives the pending service calls from the test's thread until `done` holds. The default 300
// rounds of 10 ms give up after about 3 seconds. `done` is asked first, so a condition already met
// pumps nothing; one that is never met turns this into a fixed wait, as with 20 rounds for at
// least 200 ms.
template <class F>
bool pumpCalls(F done, int rounds = 300) {
  for (int i = 0; i < rounds && !done(); ++i) {
    services::PendingCalls::Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

// Signs the local player in at the address (the login keeps the ticket).
void signIn(const std::string& address) {
  services::PlayFabClientAPI::Configure(address, "title");
  bool done = false;
  // The failure callback is empty: a refused sign-in leaves `done` false and shows as the timeout
  // of the assertion below.
  services::PlayFabClientAPI::LoginWithGooglePlayGamesServices(
      "code", true, [&](const services::LoginResult&) { done = true; }, [&](const services::PlayFabError&) {});
  ASSERT_TRUE(pumpCalls([&] { return done; }));
  // Set by hand, since this helper calls the client API directly; TearDown clears it again.
  MultiplayerLoginManager::_isLoggedinToPlayfab = true;
}

// Holds both ends of a match in one process. StartMatch must come before Move, because it fills
// `onServer` and `onClient`; both are borrowed pointers and stay null until then.
class GameFlow1v1ManagerTest : public upgradestest::UpgradeFixture {
 protected:
  void SetUp() override {
    UpgradeFixture::SetUp();
    Enter(GameMode::MultiplayerDuel);
    audioModule = engine::AudioModule::CreateNull();
    // The engine is given a reference while the fixture keeps ownership, so TearDown has to
    // unregister the module before the pointer is destroyed.
    engine.RegisterModule(*audioModule);
    auto* settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
    settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
    settings->Initialize();
    engine::GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
    library = engine::GameObject::Create("Library")->AddComponent<AudioLibrary>();
    audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    audio->Initialize();
    // The local player's id; the winner test gives its record the same one so that it is found as
    // the local record.
    MultiplayerLoginManager::_playFabID = "Me";
    GameFlow1v1Manager::RegisterNetworkTemplate();
  }
  void TearDown() override {
    peers.Stop();
    // The calls, the address, the sign-in and the player records are static and outlive the
    // fixture; left as they are, they would leak into the next test.
    services::PendingCalls::Clear();
    services::PlayFabClientAPI::Configure("offline", "");
    MultiplayerLoginManager::_isLoggedinToPlayfab = false;
    MultiplayerLoginManager::_playFabID.clear();
    MultiplayerPlayerInfoManager::Clear();
    UpgradeFixture::TearDown();
    engine.UnregisterModule(*audioModule);
  }
  // The server's manager, with the client's copy once it holds the progress.
  void StartMatch(MatchProgress1v1 progress) {
    ASSERT_TRUE(peers.Start(true));
    {
      NetSession::Scope scope(peers.server);
      onServer = GameFlow1v1Manager::CreateNetworked();
      ASSERT_NE(onServer, nullptr);
      // The name doubles as a marker: a client's copy that shows "Rival" has received the server's
      // state.
      onServer->state->SetWinnerName("Rival");
      // Set before the next pump, so a match started as settled reaches the client without an
      // earlier progress set here.
      onServer->SetProgress(progress);
    }
    ASSERT_TRUE(peers.Pump([&] {
      // Searched afresh each round. Both peers' objects live in this process, so the server's
      // manager turns up too and is skipped, as is a copy that has no state yet.
      onClient = nullptr;
      for (GameFlow1v1Manager* found : engine::FindObjectsOfType<GameFlow1v1Manager>())
        if (found != onServer && found->state != nullptr && found->state->WinnerName() == "Rival") onClient = found;
      return onClient != nullptr && onClient->GetProgress() == progress;
    }));
  }
  void Move(MatchProgress1v1 progress) {
    {
      NetSession::Scope scope(peers.server);
      onServer->SetProgress(progress);
    }
    // Moving to the progress the client already has meets this condition from the start.
    ASSERT_TRUE(peers.Pump([&] { return onClient->GetProgress() == progress; }));
  }
  static int WaitingCameras() {
    int cameras = 0;
    // Counted by the name of the instantiated clone, so other cameras in the scene don't disturb
    // the number.
    for (const engine::Camera* camera : engine::FindObjectsOfType<engine::Camera>())
      if (camera->gameObject()->name() == "DuelWaitingCamera(Clone)") ++cameras;
    return cameras;
  }
  std::shared_ptr<const engine::AudioClip> Music() const { return audio->MusicAudioSource->clip(); }

  std::unique_ptr<engine::AudioModule> audioModule;
  AudioLibrary* library = nullptr;
  AudioManager* audio = nullptr;
  onlinetest::LoopbackPeers peers{27745};
  GameFlow1v1Manager* onServer = nullptr;
  GameFlow1v1Manager* onClient = nullptr;
};

TEST_F(GameFlow1v1ManagerTest, TheProgressDrivesTheWaitingCameraTheMusicAndOneMatchStartedEvent) {
  FakeBackend backend("ok");
  signIn("http://127.0.0.1:" + std::to_string(backend.port));
  int announced = 0;
  events->AddEventListener(GlobalEvents::Multiplayer1v1GameProgressUpdated, [&announced] { ++announced; });
  StartMatch(MatchProgress1v1::NotStarted);
  EXPECT_EQ(WaitingCameras(), 1);
  ASSERT_NE(library->GetAudioClip("MultiplayerIntroMusic"), nullptr);
  EXPECT_EQ(Music(), library->GetAudioClip("MultiplayerIntroMusic")->Clip);

  // Fighting comes twice, with a settled match between, to show that the second fight writes no
  // further event.
  for (const MatchProgress1v1 p : {MatchProgress1v1::WaitingForOpponent, MatchProgress1v1::Fighting,
                                   MatchProgress1v1::MatchSettled, MatchProgress1v1::Fighting})
    Move(p);
  stepSeconds(0.1);  // a destroyed object goes at the end of its frame
  EXPECT_EQ(WaitingCameras(), 0);
  EXPECT_GE(announced, 4);
  ASSERT_TRUE(pumpCalls([&] { return !backend.events().empty(); }));
  // Waits on after the first event, so that a second one would have time to arrive before the
  // count is taken.
  pumpCalls([] { return false; }, 20);
  const std::vector<json> written = backend.events();
  ASSERT_EQ(written.size(), 1u) << "once, at the first fight";
  EXPECT_EQ(written[0]["EventName"], "match_started");
  EXPECT_EQ(written[0]["Body"]["matchProgress"], 4);
  EXPECT_TRUE(written[0]["Body"]["timeSinceStart"].is_number());

  Move(MatchProgress1v1::NotStarted);
  // The same progress again: the count must stay at one camera, not grow to two.
  Move(MatchProgress1v1::NotStarted);
  EXPECT_EQ(WaitingCameras(), 1) << "made again once the match waits again";
}

TEST_F(GameFlow1v1ManagerTest, AClientComingToASettledMatchHearsItsEndAtOnce) {
  StartMatch(MatchProgress1v1::MatchSettled);
  EXPECT_TRUE(onClient->IsMatchSettled());
  // Steps past the manager's own delay, with 0.2 seconds to spare, before looking at the music.
  stepSeconds(static_cast<double>(onClient->WaitBeforeEndMusic) + 0.2);
  ASSERT_NE(library->GetAudioClip("MultiplayerDefeatMusic"), nullptr);
  EXPECT_EQ(Music(), library->GetAudioClip("MultiplayerDefeatMusic")->Clip) << "no record: never the winner";
}

TEST_F(GameFlow1v1ManagerTest, TheWinnerIsThePlacementNotTheName) {
  ASSERT_TRUE(peers.Start(false));
  NetSession::Scope scope(peers.server);
  engine::GameObject* holder = engine::GameObject::Create("Record");
  engine::net::NetEntity* entity = engine::net::AttachObject(peers.server, NetTemplates::PlayerInfoState, *holder);
  ASSERT_NE(entity, nullptr);
  auto* me = dynamic_cast<PlayerInfoState*>(entity->state());
  ASSERT_NE(me, nullptr);
  me->SetPlayFabID("Me");
  MultiplayerPlayerInfoManager::AddPlayerInfoState(me);
  // Declared before the manager that points to it, so it outlives that manager.
  GameFlow1v1ManagerState duelState(GameFlow1v1ManagerState_Meta::Instance());
  GameFlow1v1Manager duel;
  duel.state = &duelState;
  const std::string nobody = LocalizationManager::GetTranslatedString("Nobody");
  struct Case {
    const char* what;
    int placement;
    const char* winner;
    std::string name;
    MatchProgress1v1 progress;
    bool won;
  };
  // Any placement but 0 decides alone: with placement 2 the matching name "Twin" still loses, and
  // with placement 1 the name "Other" still wins. At 0 the names are compared, except that
  // "Nobody" and its translation lose even when equal. Before the match is settled, placement 1
  // wins nothing.
  for (const Case& c : {
           Case{"placed first", 1, "Twin", "Twin", MatchProgress1v1::MatchSettled, true},
           Case{"named like the winner, placed second", 2, "Twin", "Twin", MatchProgress1v1::MatchSettled, false},
           Case{"placed first, named otherwise", 1, "Twin", "Other", MatchProgress1v1::MatchSettled, true},
           Case{"no placement yet: the name", 0, "Twin", "Twin", MatchProgress1v1::MatchSettled, true},
           Case{"named Nobody in a match nobody won", 0, "Nobody", "Nobody", MatchProgress1v1::MatchSettled, false},
           Case{"named as the language says nobody", 0, "Nobody", nobody, MatchProgress1v1::MatchSettled, false},
           Case{"placed first before the end", 1, "Twin", "Twin", MatchProgress1v1::Fighting, false},
       }) {
    me->SetGamePlacement(c.placement);
    me->SetDisplayName(c.name);
    duelState.SetWinnerName(c.winner);
    duelState.SetMatchProgress(static_cast<int>(c.progress));
    EXPECT_EQ(duel.IsLocalPlayerTheWinner(), c.won) << c.what;
  }
  MultiplayerLoginManager::_playFabID = "Someone";
  me->SetGamePlacement(1);
  EXPECT_FALSE(duel.IsLocalPlayerTheWinner()) << "no local record";
}

TEST_F(GameFlow1v1ManagerTest, AFailedMatchStartedEventIsToldOnceAndNeverShowsTheTicket) {
  for (const std::string answer : {"error", "garbage", "refused"}) {
    // The "refused" case needs a working backend first, or the sign-in itself would fail.
    auto backend = std::make_unique<FakeBackend>(answer == "refused" ? "ok" : answer);
    signIn("http://127.0.0.1:" + std::to_string(backend->port));
    // Refused: the backend is gone after the sign-in.
    if (answer == "refused") backend.reset();
    // Captured only from here on, so what the sign-in logs is not counted.
    engine::LogCapture log(true);
    GameFlow1v1Manager::WriteMatchStartedEvent(4);
    ASSERT_TRUE(pumpCalls([&] { return !log.entries().empty(); })) << answer;
    // The first log entry ends the wait above; these extra rounds leave time for a second warning
    // or a retry to show.
    pumpCalls([] { return false; }, 20);
    int told = 0;
    for (const engine::LogEntry& entry : log.entries()) {
      EXPECT_EQ(entry.message.find("ticket-7f3a"), std::string::npos) << entry.message;
      if (entry.message.find("/Client/WritePlayerEvent") != std::string::npos) ++told;
    }
    EXPECT_EQ(told, 1) << answer;
    // In the "refused" case there is no backend left to ask.
    if (backend) EXPECT_EQ(backend->events().size(), 1u) << "no retry";
  }
}

}  // namespace
