// The streamer road, played through the player's mouse and keys from the
// title screen against a chat server (ngircd) the test started on a loopback
// port ("-twitch_chat=127.0.0.1:<port>"), with the backend in this process
// (its chatter list asks that chat server; its extension routes stand in for
// the channel's extension) and, also in this process, the gateway that gives
// that chat server the chat service's tags: the game and the viewers reach
// the chat through it, so a viewer's cheer carries its bits. The player
// clicks the single-player entry and the streamer card, types the login name
// and chat token, logs in, sets the stream's rules on the settings page (new
// viewers' coins, the coin rate and, in the enemy settings, one audience
// robot a round) and clicks Start. Two scripted viewers in the chat join the
// channel, check their coins, spawn robots and bet on the player's killer and
// the final tier; a third viewer applies bits and asks for a spawn in the
// extension, which the game replays as the chat command and puts first in
// the queue. The streamer opens the audience's enemy vote with its key, the
// chat viewers vote (one changes its vote) and the streamer closes it with
// Continue. The lift takes the player up, the first robot of the queue flies
// in from the crowd, ann cheers 150 bits in the chat (a cheer bot joins the
// queue, 50 bits fill the cheer pool), and the player stands until struck
// down; the death pays the killer bets and the lost run the tier bets, and
// the viewers earn their coins for watching. The road prints "road: <event>"
// lines: every step, the replies the viewers wait for, the queue, the vote,
// the cheer pool, the payouts and each viewer's coins besides those earned
// watching (which depend on how long the run took).
#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HeadlessScenario.h"
#include "LiftRide.h"
#include "RoadHands.h"
#include "RoadSteering.h"
#include "app/common/ChatViewer.h"
#include "app/common/GameRun.h"
#include "core/persistence/GameDataManager.h"
#include "engine/Application.h"
#include "engine/Prelude.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "flow/EndlessResultScreen.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelDescription.h"
#include "flow/levels/LevelManager.h"
#include "flow/levels/LevelTableNames.h"
#include "flow/progression/EndlessModeManager.h"
#include "online/SingleplayerServerStarter.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "services/backend/BackendServer.h"
#include "services/backend/ExtensionBackend.h"
#include "services/chat/ChatTagGateway.h"
#include "streaming/CheerProgressPanel.h"
#include "streaming/TwitchEnemySettingsMenu.h"
#include "streaming/TwitchEnemySpawnManager.h"
#include "streaming/TwitchEnemyVoteUI.h"
#include "streaming/TwitchLoginScreen.h"
#include "streaming/TwitchSetupScreen.h"
#include "streaming/chat/ChatCommands.h"
#include "streaming/chat/StreamingSettings.h"
#include "streaming/coins/TwitchCurrencyManager.h"
#include "streaming/extension/TwitchExtensionManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/title/GameModeSelectScreen.h"
#include "ui/title/TitleScreenUI.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace vornak::headless {
namespace {

using vornak::app::ChatViewer;

// The streamer's channel and chat token; the test's chat server takes this token as its password.
constexpr const char* kStreamer = "vornakstreamer";
constexpr const char* kTypedName = "VornakStreamer";
constexpr const char* kToken = "oauth:headlessstreamer";
// The streamer account the extension's registration knows (its chat token without "oauth:").
constexpr const char* kChannelID = "1001";

void say(const std::string& line) {
  std::printf("road: %s\n", line.c_str());
  std::fflush(stdout);
}

struct StreamerRoadResult {
  bool loggedIn = false;
  bool started = false;
  bool paid = false;
  bool extensionSpawn = false;
  bool resultScreen = false;
  bool voted = false;
  bool cheered = false;
} g_result;

std::unique_ptr<services::backend::BackendServer> g_backend;
// The chat service's tags over the test's chat server: the game and the viewers talk to the chat through it.
std::unique_ptr<services::chat::ChatTagGateway> g_tags;

// Each viewer's coins as last seen, and what watching earned them (a coin each for every active viewer).
struct Purse {
  int coins = 0;
  int earned = 0;
  bool known = false;
};

class StreamerRoadDirector : public Behaviour {
 protected:
  void Start() override { StartRoutine(Run()); }

  void Update() override {
    const std::size_t before = _heard.size();
    _ann.Pump(_heard);
    for (std::size_t i = before; i < _heard.size(); ++i) std::printf("chat< %s\n", _heard[i].c_str());
    _scratch.clear();
    _bob.Pump(_scratch);
    watchPurses();
    if (Time::unscaledTime() >= _nextTrace) {
      _nextTrace = Time::unscaledTime() + 5.0f;
      const Character* robot = player();
      const GameFlowManager* flow = GameFlowManager::Instance();
      Debug::Log(
          "[StreamerRoadTrace] time {:.1f} scale {:.2f} player {} at ({:.1f} {:.1f} {:.1f}) started {} enemies {}",
          Time::time(), Time::timeScale(), robot != nullptr && robot->IsAlive(),
          robot != nullptr ? robot->transform()->position().x : 0.0f,
          robot != nullptr ? robot->transform()->position().y : 0.0f,
          robot != nullptr ? robot->transform()->position().z : 0.0f, flow != nullptr && flow->HasRoundStarted(),
          CharacterTracker::Instance() != nullptr ? CharacterTracker::Instance()->GetEnemyCharacters().size() : 0);
    }
  }

 private:
  static Character* player() { return MainPlayerNow(); }

  // A viewer says a line and waits for the game's reply to it, which starts with `start`; the reply is printed as a
  // road line without the balance some replies end with (it depends on the coins earned meanwhile).
  Routine SayAndHear(const ChatViewer& viewer, std::string text, std::string start, bool* found) {
    const std::size_t from = _heard.size();
    viewer.Say(text);
    const float until = Time::time() + 20.0f;
    std::string reply;
    while (reply.empty() && Time::time() < until) {
      for (std::size_t i = from; i < _heard.size() && reply.empty(); ++i)
        if (_heard[i].rfind(start, 0) == 0) reply = _heard[i];
      if (reply.empty()) co_await Wait::NextFrame();
    }
    *found = !reply.empty();
    const std::size_t balance = reply.find(" Coins remaining:");
    if (balance != std::string::npos) reply.erase(balance);
    say(*found ? "chat< " + reply : "no reply to \"" + text + "\"");
  }

  // Balances move by one coin for watching (every active viewer at once), by a stake or a spawn's price, and by
  // a payout. A rise of one coin is counted as earned; the road's own lines tell the rest.
  void watchPurses() {
    const TwitchCurrencyManager* coins = TwitchCurrencyManager::Instance();
    if (coins == nullptr) return;
    for (const char* viewer : {"ann", "bob", "dee"}) {
      if (!coins->HasWatcherWithName(viewer)) continue;
      Purse& purse = _purses[viewer];
      const int now = coins->GetNumCoins(viewer);
      if (purse.known && now == purse.coins + 1) ++purse.earned;
      purse.coins = now;
      purse.known = true;
    }
  }

  // A viewer's coins besides those earned watching (which depend on how long the run took).
  int coinsBesidesEarned(const std::string& viewer) {
    watchPurses();
    const Purse& purse = _purses[viewer];
    return purse.coins - purse.earned;
  }

  Routine ClickOn(const engine::Transform* rect) {
    return ClickOnRect(_hands, static_cast<const engine::RectTransform*>(rect));
  }

  // The title's single-player entry and the streamer card.
  Routine OpenStreamerMode() {
    GameUIRoot* root = GameUIRoot::Instance();
    TitleScreenUI* title = root != nullptr ? root->TitleScreenUI.get() : nullptr;
    if (title == nullptr || !title->RootButtonsContainer) co_return;
    say("title screen");
    co_await ClickOn(title->RootButtonsContainer->Find("SingleplayerButton"));
    GameModeSelectScreen* single = title->SingleplayerModeSelectScreen.get();
    if (single != nullptr)
      for (const auto& card : single->Buttons())
        if (card && card->Data().NameOfMode == "Twitch mode" && card->gameObject()->activeInHierarchy()) {
          say("streamer card");
          co_await ClickOn(card->transform());
        }
  }

  static TwitchSetupScreen* setupScreen() {
    GameUIRoot* root = GameUIRoot::Instance();
    TitleScreenUI* title = root != nullptr ? root->TitleScreenUI.get() : nullptr;
    return title != nullptr ? title->TwitchSetupUI.get() : nullptr;
  }

  // The login page: a click in each field, the name and the token typed, and the login button.
  Routine LogIn() {
    TwitchSetupScreen* setup = setupScreen();
    if (setup == nullptr || !setup->gameObject()->activeInHierarchy() || !setup->LoginScreen ||
        !setup->LoginScreen->gameObject()->activeInHierarchy()) {
      say("the streamer card opened no login page");
      co_return;
    }
    say("login page");
    TwitchLoginScreen* login = setup->LoginScreen.get();
    co_await ClickOn(login->UsernameInput->transform());
    co_await TypeText(_hands, kTypedName);
    say("login name typed: " + login->UsernameInput->text());
    co_await ClickOn(login->AuthTokenInput->transform());
    co_await TypeText(_hands, kToken);
    say(std::string("chat token typed: ") + (login->AuthTokenInput->text() == kToken ? "as written" : "garbled"));
    co_await ClickOn(login->LoginButton->transform());
    const float until = Time::time() + 30.0f;
    while (!setup->IsSettingsPageShown() && login->FailureHeadline().empty() && Time::time() < until)
      co_await Wait::NextFrame();
    if (!login->FailureHeadline().empty()) {
      say("login failed: " + login->FailureHeadline() + " " + login->FailureTip());
      co_return;
    }
    if (!setup->IsSettingsPageShown()) {
      say("no settings page after the login");
      co_return;
    }
    g_result.loggedIn = true;
    say("settings page for " + setup->UsernameLabel->text());
    // The stream's rules: new viewers start rich enough to spawn and bet, and earn a coin a minute.
    co_await Wait::Seconds(0.5f);
    co_await ClickOnRect(_hands, setup->NewViewerStartingCoinsSlider->rectTransform(), 0.9999f, 0.5f);
    co_await ClickOnRect(_hands, setup->CoinsEarnedPerMinuteSlider->rectTransform(), 0.0001f, 0.5f);
    say("new viewers get " + setup->NewViewerStartingCoinsLabel->text() + " coins and earn " +
        setup->CoinsEarnedPerMinuteLabel->text() + " a minute");
    // One audience robot a round (its slider runs from 0 to 30), in the enemy settings; Escape closes them.
    co_await ClickOn(setup->GameSetupScreen->transform()->Find("EnemyConfigButton"));
    GameUIRoot* root = GameUIRoot::Instance();
    TwitchEnemySettingsMenu* enemies = root != nullptr ? root->TwitchEnemySettingsMenu.get() : nullptr;
    if (enemies == nullptr || !enemies->gameObject()->activeInHierarchy() || !enemies->EnemiesPerRoundSlider) {
      say("the enemy settings did not open");
      co_return;
    }
    TwitchEnemiesPerRoundSlider* rounds = enemies->EnemiesPerRoundSlider.get();
    co_await ClickOnRect(_hands, rounds->StartEnemiesSlider->rectTransform(), 1.2f / 30.0f, 0.5f);
    say("audience robots a round: " + rounds->TierLabel->text());
    co_await TapKey(_hands, KeyCode::Escape);
    say(std::string("enemy settings ") + (enemies->gameObject()->activeInHierarchy() ? "still open" : "closed"));
  }

  // The chat viewers reach the channel while the streamer sets up.
  Routine ViewersJoin() {
    const std::uint16_t port = static_cast<std::uint16_t>(StreamingSettings::Get().ChatPort);
    for (ChatViewer* viewer : {&_ann, &_bob})
      if (!viewer->Connect(port)) {
        say("a viewer could not reach the chat server");
        co_return;
      }
    const float until = Time::time() + 30.0f;
    while ((!_ann.welcomed() || !_bob.welcomed()) && Time::time() < until) co_await Wait::NextFrame();
    for (ChatViewer* viewer : {&_ann, &_bob}) viewer->Join();
    while ((!_ann.joined() || !_bob.joined()) && Time::time() < until) co_await Wait::NextFrame();
    for (ChatViewer* viewer : {&_ann, &_bob})
      if (viewer->joined()) say(viewer->nick() + " joined #" + kStreamer);
  }

  Routine ClickStart() {
    TwitchSetupScreen* setup = setupScreen();
    if (setup == nullptr || !setup->GameSetupScreen) co_return;
    co_await ClickOn(setup->GameSetupScreen->transform()->Find("StartGameButton"));
    say("start clicked");
    GameFlowManager* flow = GameFlowManager::Instance();
    const float until = Time::time() + 60.0f;
    while (Time::time() < until && (flow == nullptr || flow->GetCurrentGameMode() != GameMode::Twitch ||
                                    player() == nullptr || flow->IsAsyncLoadingInProgress())) {
      co_await Wait::NextFrame();
      flow = GameFlowManager::Instance();
    }
    if (flow == nullptr || flow->GetCurrentGameMode() != GameMode::Twitch || player() == nullptr) {
      say("no streamer game after Start");
      co_return;
    }
    g_result.started = true;
    say("streamer game started");
  }

  // The extension's side, as the channel's extension page would call it.
  std::string viewerToken(const std::string& viewer) {
    httplib::Client client("127.0.0.1", g_backend->port());
    const nlohmann::json body{{"channel", kChannelID}, {"viewer", viewer}};
    const auto answer = client.Post("/extension/viewerToken", body.dump(), "application/json");
    if (!answer || answer->status != 200) return {};
    return nlohmann::json::parse(answer->body, nullptr, false).value("token", "");
  }
  bool viewerPost(const std::string& token, const std::string& route, const nlohmann::json& body) {
    httplib::Client client("127.0.0.1", g_backend->port());
    const auto answer =
        client.Post("/extension/" + route, {{"X-Viewer-Token", token}}, body.dump(), "application/json");
    return answer && answer->status == 200;
  }

  // Coins: each chat viewer asks for the balance new viewers start with.
  Routine CheckCoins() {
    bool found = false;
    co_await SayAndHear(_ann, "!coins", "Ann - ", &found);
    co_await SayAndHear(_bob, "!coins", "Bob - ", &found);
  }

  // Watching earns a coin a minute: the viewers in the channel wait for theirs.
  Routine WaitForEarnings() {
    const float until = Time::time() + 90.0f;
    while (Time::time() < until && (_purses["ann"].earned == 0 || _purses["bob"].earned == 0))
      co_await Wait::NextFrame();
    for (const char* viewer : {"ann", "bob"})
      if (_purses[viewer].earned > 0) say(std::string(viewer) + " earned coins watching");
  }

  Routine ExtensionSpawn(const std::string& kind) {
    const std::string token = viewerToken("Dee");
    if (token.empty() || !viewerPost(token, "open", nlohmann::json::object())) {
      say("the extension could not reach the backend");
      co_return;
    }
    const TwitchExtensionManager* extension = TwitchExtensionManager::Instance();
    float until = Time::time() + 20.0f;
    while (Time::time() < until && (extension == nullptr || extension->GetConnectedUsers().count("dee") == 0))
      co_await Wait::NextFrame();
    say(std::string("dee opened the extension") +
        (extension != nullptr && extension->GetConnectedUsers().count("dee") != 0 ? "" : ", unseen by the game"));
    viewerPost(token, "credits", {{"amount", 50}});
    until = Time::time() + 20.0f;
    while (Time::time() < until && extension->GetPlayerBits("dee") != 50) co_await Wait::NextFrame();
    say("dee applied " + std::to_string(extension->GetPlayerBits("dee")) + " bits in the extension");
    viewerPost(token, "spawns", {{"enemyType", kind}, {"isAlly", false}, {"hasArmor", false}});
    const std::string reply = "games/" + std::string(kChannelID) + "/commandResponses/dee/spawns";
    until = Time::time() + 20.0f;
    while (Time::time() < until && g_backend->extension().Read(reply).is_null()) co_await Wait::NextFrame();
    const nlohmann::json answer = g_backend->extension().Read(reply);
    if (answer.is_string()) {
      say("extension< " + answer.get<std::string>());
      g_result.extensionSpawn = true;
    } else {
      say("the extension's spawn got no answer");
    }
  }

  // The viewers' spawns still to come, first first.
  static void sayQueue() {
    const TwitchEnemySpawnManager* spawner = TwitchEnemySpawnManager::Instance();
    if (spawner == nullptr) return;
    std::string queue;
    for (const TwitchSpawnRequestHandle& request : spawner->GetSpawnQueue())
      queue += (queue.empty() ? "" : ", ") + request->UserName + " (" + std::to_string(request->BitsSpent) + " bits)";
    say("spawn queue: " + queue);
  }

  // Spawns and bets before the player rides up: the round's robots are the viewers'.
  Routine SpawnAndBet() {
    const TwitchEnemySpawnManager* spawner = TwitchEnemySpawnManager::Instance();
    const std::map<std::string, int> costs =
        spawner != nullptr ? spawner->GetEnemyCoinCosts() : std::map<std::string, int>{};
    const std::string kind = kSpawnKind;
    const auto cost = costs.find(kind);
    say("a " + kind + " costs " + (cost != costs.end() ? std::to_string(cost->second) : std::string("nothing")));
    bool found = false;
    co_await SayAndHear(_ann, "!spawn " + kind, "Ann ", &found);
    co_await SayAndHear(_bob, "!spawn " + kind, "Bob ", &found);
    co_await ExtensionSpawn(kind);
    sayQueue();
    co_await SayAndHear(_ann, "!betkiller " + kind + " 30", "Ann ", &found);
    // The tier the run is in, as the stream shows it.
    const EndlessModeManager* endless = EndlessModeManager::Instance();
    const std::string tier = LowerCased(std::string(LevelTableNames::DifficultyTierName(
        endless != nullptr ? endless->GetCurrentDifficultyTier() : DifficultyTier::None)));
    co_await SayAndHear(_bob, "!betkiller other 10", "Bob ", &found);
    co_await SayAndHear(_bob, "!betgameover " + tier + " 5", "Bob ", &found);
    for (const char* viewer : {"ann", "bob", "dee"}) {
      _afterBets[viewer] = coinsBesidesEarned(viewer);
      say(std::string("coins ") + viewer + " " + std::to_string(_afterBets[viewer]) + " besides earned");
    }
  }

  // The level's enemy kinds as the vote shows them, with their votes ("vote: A Swordsman 2/3, B Archer 0/1"),
  // printed beside the road: the level the run starts on is not part of the road.
  static void showCards(const TwitchEnemyVoteUI& vote) {
    std::string cards;
    for (const auto& card : vote.GetDisplays())
      cards += (cards.empty() ? "" : ", ") + card->GetVoteLetter() + " " + card->EnemyNameLabel->text() + " " +
               card->PickedStatsLabel->text();
    std::printf("vote: %s\n", cards.c_str());
  }

  // A viewer writes a card's letter in the chat; waits until the card has `votes` names.
  Routine VoteFor(const TwitchEnemyVoteUI& vote, const ChatViewer& viewer, std::size_t card, int votes) {
    viewer.Say(vote.GetDisplays()[card]->GetVoteLetter());
    const float until = Time::time() + 20.0f;
    while (Time::time() < until && vote.GetDisplays()[card]->GetNumVotes() != votes) co_await Wait::NextFrame();
    showCards(vote);
  }

  // The streamer opens the audience's enemy vote with its key before the round; ann votes for the first card, bob
  // for the last and then changes to the first; the streamer's click on Continue closes it. The road tells the
  // votes by card letter (the level, and so how many cards there are, is the run's).
  Routine EnemyVote() {
    GameUIRoot* root = GameUIRoot::Instance();
    TwitchEnemyVoteUI* vote =
        root != nullptr ? root->gameObject()->GetComponentInChildren<TwitchEnemyVoteUI>(true) : nullptr;
    if (vote == nullptr) co_return;
    co_await TapKey(_hands, TwitchEnemyVoteOpener::OpenVoteKey);
    const LevelManager* levels = LevelManager::Instance();
    const LevelDescription* level = levels != nullptr ? levels->GetCurrentLevelDescription() : nullptr;
    if (!vote->gameObject()->activeInHierarchy() || level == nullptr || vote->GetDisplays().empty() ||
        vote->GetDisplays().size() != level->EnemyCounts.size()) {
      say("the vote key opened no enemy vote with a card for each of the level's enemy kinds");
      co_return;
    }
    say("enemy vote: a card for each of the level's enemy kinds, the first lettered " +
        vote->GetDisplays()[0]->GetVoteLetter());
    showCards(*vote);
    const std::size_t last = vote->GetDisplays().size() - 1;
    co_await VoteFor(*vote, _ann, 0, 1);
    say("enemy vote: ann's vote counts on card A");
    co_await VoteFor(*vote, _bob, last, last == 0 ? 2 : 1);
    co_await VoteFor(*vote, _bob, 0, 2);
    int others = 0;
    for (std::size_t card = 1; card < vote->GetDisplays().size(); ++card)
      others += vote->GetDisplays()[card]->GetNumVotes();
    say("enemy vote: bob changed to card A, which has " + std::to_string(vote->GetDisplays()[0]->GetNumVotes()) +
        " votes; the other cards have " + std::to_string(others));
    // The most votes, the first card on a tie; Continue destroys the cards.
    const TwitchEnemyVoteDisplay* winner = vote->GetDisplays()[0].get();
    for (const auto& card : vote->GetDisplays())
      if (card->GetNumVotes() > winner->GetNumVotes()) winner = card.get();
    const std::string won =
        "card " + winner->GetVoteLetter() + " with " + std::to_string(winner->GetNumVotes()) + " votes";
    const std::string kind = winner->EnemyNameLabel->text();
    co_await ClickOn(vote->transform()->Find("ContinueButton"));
    if (vote->gameObject()->activeInHierarchy()) {
      say("Continue left the enemy vote open");
      co_return;
    }
    g_result.voted = true;
    say("enemy vote closed: the audience voted for " + won);
    std::printf("vote: the audience's pick is the %s\n", kind.c_str());
  }

  // Up into the arena (the lift takes the player up): the round calls the viewers' robots in from the crowd.
  Routine IntoTheArena() {
    GameFlowManager* flow = GameFlowManager::Instance();
    const float startBy = Time::time() + 60.0f;
    while (Time::time() < startBy && !flow->HasRoundStarted()) co_await Wait::NextFrame();
    if (!flow->HasRoundStarted()) {
      say("the round never started");
      co_return;
    }
    say("in the arena");
    CharacterTracker* tracker = CharacterTracker::Instance();
    const float until = Time::time() + 60.0f;
    std::size_t seen = 0;
    while (Time::time() < until && seen < kRoundSize) {
      std::size_t now = 0;
      for (Character* enemy : tracker->GetEnemyCharacters())
        if (enemy != nullptr && enemy->IsAlive() && enemy->gameObject()->activeInHierarchy()) ++now;
      for (; seen < now; ++seen) say("an audience robot lands in the arena");
      co_await Wait::NextFrame();
    }
    sayQueue();
  }

  // Ann cheers 150 bits in the chat while the round's robot fights: a cheer bot for each 100 joins the end of the
  // spawn queue (the round has its robot, so it waits there) and the 50 left fill the cheer pool.
  Routine Cheer() {
    const GameUIRoot* root = GameUIRoot::Instance();
    const CheerProgressPanel* panel = root != nullptr ? root->TwitchCheerProgressPanel.get() : nullptr;
    GameDataManager* data = GameDataManager::Instance();
    if (panel == nullptr || data == nullptr) co_return;
    _ann.Cheer("cheer150 go robots", 150);
    const float until = Time::time() + 20.0f;
    while (Time::time() < until && data->GetTwitchCheerPoolBits() == 0) co_await Wait::NextFrame();
    if (data->GetTwitchCheerPoolBits() == 0) {
      say("the cheer never reached the game");
      co_return;
    }
    g_result.cheered = true;
    say("cheer pool: " + panel->ProgressLabel->text());
    sayQueue();
  }

  // Stands still, its side to the nearest robot, until struck down (the director strikes after a while).
  Routine StandUntilStruckDown() {
    Character* const robot = player();
    const float until = Time::time() + kStandSeconds;
    CharacterTracker* tracker = CharacterTracker::Instance();
    while (robot != nullptr && robot->IsAlive() && Time::time() < until) {
      if (Character* enemy = tracker->GetClosestLivingEnemyCharacter(robot->transform()->position())) {
        const RoadSteering::Step step =
            _steering.Toward(robot->transform()->position(), robot->transform()->eulerAngles().y,
                             enemy->transform()->position(), 1e9f, false, 90.0f);
        _hands.Turn(step.turn);
      }
      co_await Wait::NextFrame();
    }
    _hands.LetGo();
    if (robot != nullptr && robot->IsAlive()) {
      Character* enemy = tracker->GetClosestLivingEnemyCharacter(robot->transform()->position());
      Debug::Log("[StreamerRoad] the player still stands after {:.0f} s; the director strikes it down", kStandSeconds);
      robot->Kill(enemy, DamageSourceType::Sword, -1);
    }
    const Character* killer = robot != nullptr ? robot->GetKiller() : nullptr;
    say("the player is struck down by " + (killer != nullptr ? killer->SpawnID : std::string("the arena")));
  }

  Routine ToTheResult() {
    const float until = Time::time() + 60.0f;
    const auto shown = [] {
      const GameUIRoot* ui = GameUIRoot::Instance();
      return ui != nullptr && ui->EndlessResultScreen && ui->EndlessResultScreen->IsShowing();
    };
    while (!shown() && Time::time() < until) co_await Wait::NextFrame();
    if (!shown()) {
      say("no result screen after the run was lost");
      co_return;
    }
    g_result.resultScreen = true;
    say("result screen");
    co_await Wait::Seconds(1.0f);
    // The death settled the killer bets and the run's end the tier bets: what each viewer got back.
    std::string paid;
    for (const char* viewer : {"ann", "bob", "dee"})
      paid += std::string(paid.empty() ? "" : ", ") + viewer + " +" +
              std::to_string(coinsBesidesEarned(viewer) - _afterBets[viewer]);
    say("payouts: " + paid);
    g_result.paid = paid == kPayouts;
    co_await WaitForEarnings();
    for (const char* viewer : {"ann", "bob", "dee"}) {
      const Purse& purse = _purses[viewer];
      say(std::string("coins ") + viewer + " " + std::to_string(purse.coins - purse.earned) + " besides earned");
      std::printf("coins: %s has %d, %d of them earned watching\n", viewer, purse.coins, purse.earned);
    }
  }

  Routine Road() {
    co_await WaitForTitleScreen();
    co_await OpenStreamerMode();
    co_await LogIn();
    if (!g_result.loggedIn) co_return;
    co_await ViewersJoin();
    co_await ClickStart();
    if (!g_result.started) co_return;
    co_await CheckCoins();
    co_await SpawnAndBet();
    co_await EnemyVote();
    co_await IntoTheArena();
    co_await Cheer();
    co_await StandUntilStruckDown();
    co_await ToTheResult();
  }

  Routine Run() {
    co_await Road();
    engine::Application::Quit();
  }

  static constexpr const char* kSpawnKind = "swordsman";
  // Each spawn stakes half its price on its robot as the player's killer: the swordsman's death blow pays the
  // three spawners (ann also bet 30 on it) from the pool of 190 in shares rounded up; bob's 5 on the tier come
  // back as its only stake.
  static constexpr const char* kPayouts = "ann +85, bob +58, dee +53";
  static constexpr std::size_t kRoundSize = 1;
  static constexpr float kStandSeconds = 120.0f;
  ChatViewer _ann{"ann", kStreamer, kToken};
  ChatViewer _bob{"bob", kStreamer, kToken};
  std::vector<std::string> _heard;
  std::vector<std::string> _scratch;
  std::map<std::string, Purse> _purses;
  std::map<std::string, int> _afterBets;
  RoadHands _hands;
  RoadSteering _steering;
  float _nextTrace = 0.0f;
};

const HeadlessScenarioRegistration kScenario({
    "streamer-road",
    "streamer mode from the title screen, played through the player's mouse and keys against the chat server of "
    "-twitch_chat=127.0.0.1:<port> (password \"oauth:headlessstreamer\") and the backend in this process: login, "
    "Start, chat viewers' coins, spawns and bets, an extension viewer's bits and spawn, the player's death and the "
    "payouts (at most 600 seconds; it ends with the road)",
    600.0,
    nullptr,
    [] {
      g_result = StreamerRoadResult();
      StreamingSettings settings = StreamingSettings::Get();
      g_tags = std::make_unique<services::chat::ChatTagGateway>();
      if (!g_tags->Start(static_cast<std::uint16_t>(settings.ChatPort))) {
        Debug::LogError("[StreamerRoad] the chat's tags gateway could not listen");
        return;
      }
      services::backend::BackendOptions options;
      options.StorePath = ":memory:";
      options.ChatServer = {settings.ChatHost, static_cast<std::uint16_t>(settings.ChatPort), kToken};
      g_backend = std::make_unique<services::backend::BackendServer>(options);
      std::string error;
      if (!g_backend->Start(error)) {
        Debug::LogError("[StreamerRoad] the backend could not start: {}", error);
        return;
      }
      g_backend->extension().AddStreamerAccount("headlessstreamer", kChannelID, kStreamer);
      settings.ChattersHost = g_backend->address();
      settings.ChatPort = g_tags->Port();
      settings.UseExtensionBackendAt(g_backend->address());
      StreamingSettings::Override(settings);
      vornak::app::StartGame();
      GameObject* director = GameObject::Create("StreamerRoadDirector");
      director->AddComponent<StreamerRoadDirector>();
      DontDestroyOnLoad(director);
    },
    [] {
      return g_result.loggedIn && g_result.started && g_result.extensionSpawn && g_result.voted && g_result.cheered &&
             g_result.paid && g_result.resultScreen;
    },
    [] {
      SingleplayerServerStarter::ShutDown();
      if (g_backend) g_backend->Stop();
      g_backend.reset();
      g_tags.reset();
    },
    "the streamer road did not log in from the title, start, spawn through the chat and the extension, hold the "
    "audience's enemy vote, fill the cheer pool from a cheer in the chat, pay the killer bet at the player's death and "
    "the tier bet at the run's end",
});

}  // namespace
}  // namespace vornak::headless
