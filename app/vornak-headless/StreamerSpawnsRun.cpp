// The audience's robots in a streamer game, end to end: a chat server
// (ngircd) on a loopback port behind the gateway that gives it the chat
// service's tags, and the backend in this process (its chatter list asks
// that chat server; its extension routes stand in for the channel's
// extension). The run logs in from the title's streamer card, asks for three
// audience robots a round (the game sending none of its own) and starts. In the chat ann asks for a swordsman
// and buys the player a clone, and cheers 100 bits (a cheer bot for the
// player); in the extension dee applies bits and asks for a swordsman, which
// the game replays as the chat command. The lift takes the player up and the
// round flies the robots in from the crowd, each printed as it lands with
// its viewer's name tag. The director strikes the cheer bot down: its
// present rises and gives its award, printed. Then it strikes the enemies
// down one by one: the level stays unwon while any audience robot stands or
// is still to come, and is won after the last one falls.

#include <httplib.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HeadlessScenario.h"
#include "StreamerSetupSteps.h"
#include "app/common/ChatViewer.h"
#include "app/common/GameRun.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "flow/GameFlowManager.h"
#include "online/SingleplayerServerStarter.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "services/backend/BackendServer.h"
#include "services/backend/ExtensionBackend.h"
#include "services/chat/ChatTagGateway.h"
#include "services/chat/LocalChatServer.h"
#include "streaming/TwitchEnemySpawnManager.h"
#include "streaming/TwitchLoginScreen.h"
#include "streaming/TwitchSetupScreen.h"
#include "streaming/TwitchSpawnRequestData.h"
#include "streaming/chat/StreamingSettings.h"
#include "streaming/cheering/TwitchCheeringManager.h"
#include "streaming/extension/TwitchExtensionManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"
#include "ui/title/GameModeSelectScreen.h"
#include "ui/title/TitleScreenUI.h"
#include "ui/widgets/EnemyNameTag.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace vornak::headless {
namespace {

using vornak::app::ChatViewer;

// The channel's name in lower case: the viewers join it and the extension account is registered
// under it, while the login page is given the mixed-case kStreamerLoginName.
constexpr const char* kStreamer = "vornakstreamer";
// The streamer account the extension's registration knows (its chat token without "oauth:").
constexpr const char* kChannelID = "1001";
// Used both as the round setting given to the game and as the number of landings that WaitForRound
// and the verdict ask for, so the two cannot drift apart.
constexpr int kRoundSize = 3;

// The switch has no default, so a compiler can warn when an award is added; None leaves the switch
// and reads "nothing".
const char* awardName(TwitchCheerAwardType award) {
  switch (award) {
    case TwitchCheerAwardType::Armor: return "armour";
    case TwitchCheerAwardType::Clone: return "a clone";
    case TwitchCheerAwardType::SkillPoint: return "a skill point";
    case TwitchCheerAwardType::Ally: return "an allied robot";
    case TwitchCheerAwardType::Bombs: return "bombs";
    case TwitchCheerAwardType::None: break;
  }
  return "nothing";
}

// Shared by the scenario's callbacks and the driver: the start callback creates it, the driver's
// steps set the flags and counts, the verdict reads them and the last callback deletes it.
struct RunState {
  services::chat::LocalChatServer chat;
  std::unique_ptr<services::chat::ChatTagGateway> tags;
  std::unique_ptr<services::backend::BackendServer> backend;
  bool started = false;
  bool cloned = false;
  bool extensionSpawn = false;
  bool awarded = false;
  bool wonEarly = false;
  bool wonAfterTheLast = false;
  // Counts each landed request once, allied robots and the cheer bot included; tagged counts those
  // of them that had their viewer's name overhead when they were printed.
  int spawned = 0;
  int tagged = 0;
};
// The driver uses this without a null check, so it has to be set before the driver component is
// created.
RunState* g_run = nullptr;

// The flush makes a line appear at once even when the output goes to a pipe or a file.
void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// The order carries meaning, since Update compares steps with >= and <: from WaitForGame on the
// 90-second limit applies, and from WaitForRound up to Done the player and the enemies are held. A
// new step must be placed with both ranges in mind, before Done and Failed.
enum class Step {
  WaitForTitle,
  WaitForLoginPage,
  WaitForSettingsPage,
  WaitForGame,
  ViewersJoin,
  Coins,
  Spawns,
  Clone,
  Extension,
  Cheer,
  WaitForRound,
  StrikeCheerBot,
  WaitForAward,
  StrikeEnemies,
  Done,
  Failed
};

// Walks the run one step a frame; lives across the scene loads.
class StreamerSpawnsDriver : public engine::Behaviour {
 public:
  bool Done() const { return _step == Step::Done; }

 protected:
  // Each frame first serves the chat connections and the spawn record, then runs the case of the
  // current step. A case either returns, to be tried again next frame, or calls next() or fail(),
  // so at most one step is finished per frame.
  void Update() override {
    // The event manager is the gameplay scene's: listen again to each one.
    if (GlobalEventManager* events = GlobalEventManager::Instance(); events != nullptr && events != _events) {
      events->AddEventListener(GlobalEvents::LevelDefeated,
                               GlobalEventManager::Callback::Bind(this, &StreamerSpawnsDriver::onLevelDefeated));
      // Remembering the manager keeps the listener from being added again on each frame; a manager
      // at another address is hooked afresh.
      _events = events;
    }
    // _heard keeps the whole history for heardStarting, so the old size marks where this frame's
    // new lines begin and the earlier ones are not printed twice.
    const std::size_t before = _heard.size();
    _ann.Pump(_heard);
    for (std::size_t i = before; i < _heard.size(); ++i) say("chat< " + _heard[i]);
    // Bob's connection is pumped like ann's, but what he hears is dropped, so a line that reaches
    // both is printed once and the steps judge by ann's view alone.
    _scratch.clear();
    _bob.Pump(_scratch);
    // Runs before the switch, so WaitForRound already sees this frame's landings in the count.
    watchSpawns();
    // Repeated each frame because robots that land later in the round have to be stilled too.
    if (_step >= Step::WaitForRound && _step < Step::Done) holdThePlayer();
    const float now = engine::Time::time();
    // _since is set when a step begins, so the limit is per step. StrikeEnemies does not restart
    // it between strikes, so all the enemies have to fall within its 90 seconds.
    if (_step != Step::Done && _step != Step::Failed && _step >= Step::WaitForGame && now - _since > 90.0f)
      return fail("no progress for 90 s");
    GameUIRoot* root = GameUIRoot::Instance();
    if (root == nullptr || !root->TitleScreenUI) return;
    TitleScreenUI* title = root->TitleScreenUI.get();
    // Can be null here: WaitForTitle holds the run until the setup screen exists, and the two
    // steps after it dereference setup on the strength of that.
    TwitchSetupScreen* setup = title->TwitchSetupUI.get();
    switch (_step) {
      case Step::WaitForTitle: {
        if (!title->gameObject()->activeSelf() || setup == nullptr) return;
        if (!OpenStreamerCard(*title)) return fail("the single-player screen has no streamer card");
        return next(Step::WaitForLoginPage);
      }
      case Step::WaitForLoginPage: {
        if (!LogInAsStreamer(*setup)) return;
        say("streamer: logging in as VornakStreamer");
        return next(Step::WaitForSettingsPage);
      }
      case Step::WaitForSettingsPage:
        // An empty why means the login is still pending. At 12 seconds the state is Waiting and
        // the step just returns; at 30.5 seconds why is "no settings page" and the run fails. The
        // void() gives both branches of the conditional the same type.
        if (std::string why; StreamerLoginProgress(*setup, now - _since, why) != StreamerLoginState::SettingsShown)
          return why.empty() ? void() : fail(why);
        // New viewers start rich enough to spawn and clone; the round waits for three audience robots.
        setup->NewViewerStartingCoinsSlider->SetValue(1000.0f);
        // Adding zero per difficulty tier keeps the number at kRoundSize, which later steps rely
        // on. The values are set before the Start click.
        if (SettingsManager* settings = SettingsManager::Instance()) {
          settings->SetTwitchSpawnsStartNumber(kRoundSize);
          settings->SetTwitchSpawnsAddedPerDifficultyTier(0);
        }
        setup->OnStartGameClicked();
        say("streamer: Start, " + std::to_string(kRoundSize) + " audience robots a round");
        return next(Step::WaitForGame);
      case Step::WaitForGame: {
        const GameFlowManager* flow = GameFlowManager::Instance();
        const CharacterTracker* tracker = CharacterTracker::Instance();
        // All of this must hold in the same frame: the streamer mode, a player in the tracker and
        // no loading in progress. Until then the step leaves the viewers unconnected.
        if (flow == nullptr || flow->GetCurrentGameMode() != GameMode::Twitch || tracker == nullptr ||
            tracker->GetPlayer() == nullptr || flow->IsAsyncLoadingInProgress())
          return;
        // The round's robots are the viewers' alone: the game sends none of its own while they are awaited.
        if (TwitchEnemySpawnManager* spawner = TwitchEnemySpawnManager::Instance())
          spawner->SecondsBetweenAutoSpawns = 1.0e9f;
        g_run->started = true;
        say("streamer: the streamer game started");
        // The viewers connect to the gateway's port, the same one the game's chat is pointed at,
        // and not straight to the chat server, whose lines would lack the tags.
        for (ChatViewer* viewer : {&_ann, &_bob})
          if (!viewer->Connect(g_run->tags->Port())) return fail("a viewer could not reach the chat server");
        return next(Step::ViewersJoin);
      }
      case Step::ViewersJoin:
        if (!_ann.welcomed() || !_bob.welcomed()) return;
        // The step is repeated while the joins are pending, so the flag keeps the requests from
        // being sent again on each frame. Neither viewer joins before both have been welcomed.
        if (!_sentJoin) {
          for (ChatViewer* viewer : {&_ann, &_bob}) viewer->Join();
          _sentJoin = true;
        }
        if (!_ann.joined() || !_bob.joined()) return;
        say("streamer: ann and bob joined #" + std::string(kStreamer));
        return next(Step::Coins);
      case Step::Coins:
        // The game's chat rejoins the channel as the game starts: ann asks for her coins until it answers.
        if (!heardStarting("Ann - You have ")) {
          // _nextProbe starts at 0, so the first question goes out on the step's first frame and
          // the repeats follow five seconds apart.
          if (now >= _nextProbe) {
            _ann.Say("!coins");
            _nextProbe = now + 5.0f;
          }
          return;
        }
        _ann.Say("!spawn swordsman");
        return next(Step::Spawns);
      case Step::Spawns:
        if (!heardStarting("Ann ")) return;
        _ann.Say("!clone");
        return next(Step::Clone);
      case Step::Clone:
        if (!heardStarting("Ann <3 CLONE CREATED!")) return;
        g_run->cloned = true;
        return next(Step::Extension);
      case Step::Extension: {
        // The requests are made once; the frames after that only poll the backend for the game's
        // reply.
        if (!_extensionAsked) {
          if (!extensionSpawn()) return fail("the extension could not reach the backend");
          _extensionAsked = true;
        }
        // Gives games/1001/commandResponses/dee/spawns. The viewer's part is in lower case
        // although the token is requested for "Dee". Until a string stands there, the step waits.
        const std::string reply = "games/" + std::string(kChannelID) + "/commandResponses/dee/spawns";
        const nlohmann::json answer = g_run->backend->extension().Read(reply);
        if (!answer.is_string()) return;
        say("extension< " + answer.get<std::string>());
        g_run->extensionSpawn = true;
        // Ann cheers only after the extension's spawn has been answered, which keeps the two
        // checks apart. The amount is passed as a number beside the text that names it.
        _ann.Cheer("cheer100 for the player", 100);
        return next(Step::Cheer);
      }
      case Step::Cheer: {
        const TwitchCheeringManager* cheering = TwitchCheeringManager::Instance();
        // Leaving this step early would let the run go on to wait for a cheer bot that was not
        // queued.
        if (cheering == nullptr || cheering->GetCheerBotsQueuedThisRound() == 0) return;
        say("cheer: ann's 100 bits queue a cheer bot");
        return next(Step::WaitForRound);
      }
      // spawned counts allied robots too, so three landings alone do not prove there are enemies
      // to strike; two living enemies and a living cheer bot are therefore asked for separately.
      case Step::WaitForRound: {
        const GameFlowManager* flow = GameFlowManager::Instance();
        if (flow == nullptr || !flow->HasRoundStarted()) return;
        // Every robot of the round has landed (and so been printed), the cheer bot among them.
        if (cheerBot() == nullptr || livingEnemies().size() < 2 || g_run->spawned < kRoundSize) return;
        say("round: the audience's robots are in the arena; the level is " +
            std::string(_levelWon ? "won" : "not won"));
        return next(Step::StrikeCheerBot);
      }
      case Step::StrikeCheerBot: {
        Character* bot = cheerBot();
        if (bot == nullptr) return fail("the cheer bot is gone");
        _award = TwitchCheerAwardType::None;
        // The award has to be read before the kill, because WaitForAward recognises a new one by
        // comparing against it.
        if (const TwitchCheeringManager* cheering = TwitchCheeringManager::Instance())
          _awardBefore = cheering->GetPreviousAward();
        // cheerBot() returns only robots that have a request, so the dereference holds. The name
        // is copied because the next step prints it after the robot has fallen.
        _cheerer = requestOf(*bot)->UserName;
        say("director: strikes " + _cheerer + "'s cheer bot down");
        // No killer is named here, whereas the enemies are later struck in the player's name.
        bot->Kill(nullptr, DamageSourceType::None, -1);
        return next(Step::WaitForAward);
      }
      case Step::WaitForAward: {
        // A new award that equals the previous one cannot be told apart by value, so it is
        // accepted after 15 seconds. With bombs before and a clone now the step ends at once; with
        // bombs both times it ends at 15 seconds. None keeps it waiting until the 90-second limit.
        const TwitchCheeringManager* cheering = TwitchCheeringManager::Instance();
        if (cheering == nullptr) return;
        if (cheering->GetPreviousAward() == TwitchCheerAwardType::None ||
            (cheering->GetPreviousAward() == _awardBefore && now - _since < 15.0f))
          return;
        say("award: " + _cheerer + "'s cheer present gives " + awardName(cheering->GetPreviousAward()));
        g_run->awarded = true;
        return next(Step::StrikeEnemies);
      }
      case Step::StrikeEnemies: {
        // Tested before any strike. If the level was won in an earlier step, the run still ends
        // here, but wonEarly is set by then and the verdict fails.
        if (_levelWon) {
          g_run->wonAfterTheLast = true;
          say("level: won after the last audience robot fell");
          return next(Step::Done);
        }
        // Strikes are a second apart; the first is immediate because _nextStrike starts at 0.
        if (now < _nextStrike) return;
        const std::vector<Character*> enemies = livingEnemies();
        const TwitchEnemySpawnManager* spawner = TwitchEnemySpawnManager::Instance();
        const bool more = spawner != nullptr && spawner->IsWaitingToSpawnEnemies();
        // With robots still to come, an empty arena just means waiting. Otherwise the win has five
        // seconds to arrive after the last strike: struck at 100.0, the run fails once the clock
        // passes 105.0.
        if (enemies.empty()) {
          if (!more && now - _lastStrike > 5.0f) return fail("every robot fell and the level is not won");
          return;
        }
        Character* enemy = enemies.front();
        // Affects only the printed line; the win itself is judged in onLevelDefeated.
        const bool last = enemies.size() == 1 && !more;
        say("director: strikes " + nameOf(*enemy) + " down" + (last ? ", the last audience robot" : ""));
        if (CharacterTracker* tracker = CharacterTracker::Instance())
          enemy->Kill(tracker->GetPlayer(), DamageSourceType::Sword, -1);
        _lastStrike = now;
        _nextStrike = now + 1.0f;
        return;
      }
      case Step::Done:
      case Step::Failed: return;
    }
  }

  // Removes the listener only when the current manager is the one that was hooked, so a manager
  // that has since been replaced is not touched through the old pointer.
  void OnDestroy() override {
    if (GlobalEventManager* events = GlobalEventManager::Instance(); events != nullptr && events == _events)
      events->RemoveEventListener(GlobalEvents::LevelDefeated,
                                  GlobalEventManager::Callback::Bind(this, &StreamerSpawnsDriver::onLevelDefeated));
  }

 private:
  // Restarting the clock here is what makes the 15, 30 and 90-second limits count from the start
  // of their step.
  void next(Step step) {
    _step = step;
    _since = engine::Time::time();
  }
  // Failed is final: its case does nothing and Done() stays false, so the verdict fails.
  void fail(const std::string& why) {
    engine::Debug::LogWarning("[StreamerSpawns] {}", why);
    _step = Step::Failed;
  }
  bool heardStarting(const std::string& prefix) const {
    // Searches everything ann has heard since the run began. rfind with position 0 can match only
    // at the start of a line, so "Ann" in the middle of someone else's message does not count.
    for (const std::string& line : _heard)
      if (line.rfind(prefix, 0) == 0) return true;
    return false;
  }

  void onLevelDefeated() {
    // The first event decides; a later one cannot change whether the win was early.
    if (_levelWon) return;
    _levelWon = true;
    // A win is timely only in the strike step with no living enemy left. One enemy still standing,
    // or the event arriving while the award is awaited, marks it as early. This relies on the last
    // robot no longer counting as alive when the event comes.
    if (_step != Step::StrikeEnemies || !livingEnemies().empty()) {
      g_run->wonEarly = true;
      say("level: won while audience robots still stood or were to come");
    }
  }

  // The extension's side, as the channel's extension page would call it: dee opens it, applies bits and asks for
  // a swordsman.
  static bool extensionSpawn() {
    // These calls are synchronous, so the frame stands still until the backend has answered.
    httplib::Client client("127.0.0.1", g_run->backend->port());
    const auto answer =
        client.Post("/extension/viewerToken", nlohmann::json{{"channel", kChannelID}, {"viewer", "Dee"}}.dump(),
                    "application/json");
    if (!answer || answer->status != 200) return false;
    const std::string token = nlohmann::json::parse(answer->body, nullptr, false).value("token", "");
    // Sends the viewer's token with each route and accepts only status 200, so no connection and a
    // refusal both come back as false. The calls below run in order, and the first failure ends
    // them.
    const auto post = [&](const std::string& route, const nlohmann::json& body) {
      const auto reply =
          client.Post("/extension/" + route, {{"X-Viewer-Token", token}}, body.dump(), "application/json");
      return reply && reply->status == 200;
    };
    if (token.empty() || !post("open", nlohmann::json::object())) return false;
    if (!post("credits", {{"amount", 50}})) return false;
    say("extension: dee applies 50 bits and asks for a swordsman");
    return post("spawns", {{"enemyType", "swordsman"}, {"isAlly", false}, {"hasArmor", false}});
  }

  // Every request of the round and the queue, printed once its robot has landed (a second after it was made).
  void watchSpawns() {
    const TwitchEnemySpawnManager* spawner = TwitchEnemySpawnManager::Instance();
    if (spawner == nullptr) return;
    // A request can be met in the queue and again in the round, frame after frame; remember()
    // keeps it once.
    for (const TwitchSpawnRequestHandle& request : spawner->GetSpawnQueue()) remember(request);
    // The round is read viewer by viewer, so a viewer added to this run needs a place in the list
    // below, or their requests are noticed only while they are queued.
    if (spawner->HasRound())
      for (const char* viewer : {"ann", "bob", "dee", ""})
        if (const auto* spawns = spawner->CurrentRound().GetUserSpawns(viewer))
          for (const TwitchSpawnRequestHandle& request : *spawns) remember(request);
    for (const TwitchSpawnRequestHandle& request : _requests) {
      // The landing is tested first: inserting into _printed before that would mark a request as
      // reported while its robot is still on the way, and it would not be counted later.
      if (!request->HasBeenSpawned() || !_printed.insert(request.get()).second) continue;
      const std::string kind =
          request->EnemyTemplate != nullptr ? AudienceSpawnFacts::Of(*request->EnemyTemplate).SpawnID : "robot";
      // Null when the robot is no longer among the living; the landing still counts, but without a
      // tag. The tag is judged once, on the frame the landing is first seen.
      const Character* robot = robotOf(*request);
      const bool tagged = robot != nullptr && !request->UserName.empty() && hasNameTag(*robot, request->UserName);
      ++g_run->spawned;
      g_run->tagged += tagged ? 1 : 0;
      say("spawn: " + (request->UserName.empty() ? std::string("the game") : request->UserName) + "'s " +
          (request->IsCheerBot ? std::string("cheer bot") : kind) + (request->IsAlliedWithPlayer ? " (ally)" : "") +
          " lands" + (tagged ? " under its name tag" : ""));
    }
  }
  void remember(const TwitchSpawnRequestHandle& request) {
    // Requests are told apart by address, so two alike from the same viewer count as two.
    if (request == nullptr || !_known.insert(request.get()).second) return;
    _requests.push_back(request);
  }
  // The request that made a robot, or none (the player, the level's own robots).
  static const TwitchSpawnRequestData* requestOf(const Character& robot) {
    const auto* reference = robot.gameObject()->GetComponent<TwitchSpawnRequestReference>();
    return reference != nullptr ? reference->Request.get() : nullptr;
  }
  // The living robot a request made.
  static Character* robotOf(const TwitchSpawnRequestData& request) {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    if (tracker == nullptr) return nullptr;
    // Compares the request's address and not the viewer's name, since one viewer may own several
    // robots.
    for (const engine::Ref<Character>& robot : tracker->GetAllLivingCharacters())
      if (robot && requestOf(*robot) == &request) return robot.get();
    return nullptr;
  }
  // Whether a name tag over the robot shows its viewer's name.
  static bool hasNameTag(const Character& robot, const std::string& name) {
    // A substring is enough, so the tag may show more than the name, but upper and lower case must
    // agree.
    for (const EnemyNameTag* tag : engine::FindObjectsOfType<EnemyNameTag>())
      if (tag->GetCharacter() == &robot && tag->NameText && tag->NameText->text().find(name) != std::string::npos)
        return true;
    return false;
  }
  static std::string nameOf(const Character& robot) {
    const TwitchSpawnRequestData* request = requestOf(robot);
    const std::string who = request == nullptr || request->UserName.empty() ? "the game" : request->UserName;
    return who + "'s " + robot.SpawnID;
  }
  // Built anew on each call from the tracker. The pointers are meant for the current frame and are
  // not kept. Filtering on IsAlive lets an empty list mean that no enemy is left standing.
  static std::vector<Character*> livingEnemies() {
    std::vector<Character*> living;
    if (const CharacterTracker* tracker = CharacterTracker::Instance())
      for (Character* enemy : tracker->GetEnemyCharacters())
        if (enemy != nullptr && enemy->IsAlive()) living.push_back(enemy);
    return living;
  }
  static Character* cheerBot() {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    if (tracker == nullptr) return nullptr;
    for (const engine::Ref<Character>& robot : tracker->GetAllLivingCharacters())
      if (const TwitchSpawnRequestData* request = robot ? requestOf(*robot) : nullptr; request && request->IsCheerBot)
        return robot.get();
    return nullptr;
  }
  // The player stands unharmed while the audience's robots stand still.
  static void holdThePlayer() {
    CharacterTracker* tracker = CharacterTracker::Instance();
    if (tracker == nullptr) return;
    // Immunity keeps the player alive while the steps wait, and the stilled enemies then fall only
    // when struck with Kill.
    if (Character* player = tracker->GetPlayer()) player->MakeImmuneToDamage();
    for (Character* enemy : tracker->GetEnemyCharacters())
      if (enemy != nullptr && enemy->IsAlive()) enemy->DisableAI();
  }

  Step _step = Step::WaitForTitle;
  ChatViewer _ann{"ann", kStreamer, kStreamerChatToken};
  ChatViewer _bob{"bob", kStreamer, kStreamerChatToken};
  std::vector<std::string> _heard;
  std::vector<std::string> _scratch;
  // Keeps requests after they leave the queue or the round, so a landing is still reported; _known
  // guards against adding one twice and _printed against reporting one twice.
  std::vector<TwitchSpawnRequestHandle> _requests;
  std::set<const TwitchSpawnRequestData*> _known;
  std::set<const TwitchSpawnRequestData*> _printed;
  bool _sentJoin = false;
  bool _extensionAsked = false;
  bool _levelWon = false;
  GlobalEventManager* _events = nullptr;
  std::string _cheerer;
  TwitchCheerAwardType _award = TwitchCheerAwardType::None;
  TwitchCheerAwardType _awardBefore = TwitchCheerAwardType::None;
  // This and the times below are in seconds of the engine's clock, as read in Update.
  float _since = 0.0f;
  float _nextStrike = 0.0f;
  float _nextProbe = 0.0f;
  float _lastStrike = 0.0f;
};

// Set once the services are up, so null tells the verdict that the start was cut short. The
// component belongs to its game object and is not deleted here.
StreamerSpawnsDriver* g_driver = nullptr;

const HeadlessScenarioRegistration kScenario({
    "streamer-spawns",
    "the audience's robots in a streamer game against a chat server (ngircd) and the backend on loopback: chat "
    "viewers spawn, clone and cheer, an extension viewer asks for a spawn, the round flies them in under their "
    "names, the cheer bot's present gives its award and the level is won after the last audience robot falls "
    "(150 seconds)",
    150.0,
    nullptr,
    [] {
      // Created before anything can fail. A failed start returns without a driver, so the verdict
      // is false, and the last callback can still stop what was running.
      g_run = new RunState();
      if (!g_run->chat.Start(kStreamerChatToken)) {
        engine::Debug::LogError("[StreamerSpawns] ngircd could not start on a loopback port");
        return;
      }
      // The order follows the ports: the gateway and the backend need the chat server's, and the
      // game's settings need the gateway's port and the backend's address.
      g_run->tags = std::make_unique<services::chat::ChatTagGateway>();
      if (!g_run->tags->Start(g_run->chat.Port())) {
        engine::Debug::LogError("[StreamerSpawns] the chat's tags gateway could not listen");
        return;
      }
      services::backend::BackendOptions options;
      options.StorePath = ":memory:";
      // The backend asks the chat server directly, past the gateway.
      options.ChatServer = {"127.0.0.1", g_run->chat.Port(), kStreamerChatToken};
      g_run->backend = std::make_unique<services::backend::BackendServer>(options);
      std::string error;
      if (!g_run->backend->Start(error)) {
        engine::Debug::LogError("[StreamerSpawns] the backend could not start: {}", error);
        return;
      }
      // The first argument is kStreamerChatToken without its prefix, so the two must be changed
      // together.
      g_run->backend->extension().AddStreamerAccount("headlessstreamer", kChannelID, kStreamer);
      say("streamer: ngircd on 127.0.0.1:" + std::to_string(g_run->chat.Port()) +
          " behind the tags gateway, the backend on " + g_run->backend->address());
      // Works on a copy of the current settings, so fields not named here keep their values. The
      // override is in place before StartGame.
      StreamingSettings settings = StreamingSettings::Get();
      settings.ChatHost = "127.0.0.1";
      settings.ChatPort = g_run->tags->Port();
      settings.ChattersHost = g_run->backend->address();
      settings.UseExtensionBackendAt(g_run->backend->address());
      StreamingSettings::Override(settings);
      engine::GameObject* driver = engine::GameObject::Create("StreamerSpawnsDriver");
      g_driver = driver->AddComponent<StreamerSpawnsDriver>();
      // The run passes from the title into the gameplay scene; without this the driver, with its
      // chat connections and its step, would go with the first scene.
      engine::DontDestroyOnLoad(driver);
      vornak::app::StartGame();
    },
    [] {
      // g_run is tested first, so the verdict is simply false after the clean-up. Reaching Done is
      // not enough: four landings with two name tags fail, and so does a win that came early.
      return g_run != nullptr && g_driver != nullptr && g_driver->Done() && g_run->started && g_run->cloned &&
             g_run->extensionSpawn && g_run->awarded && !g_run->wonEarly && g_run->wonAfterTheLast &&
             g_run->spawned >= kRoundSize && g_run->tagged >= 3;
    },
    [] {
      // The users go before what they use: the game's server, then the backend, then the gateway,
      // and the chat server last. The backend is tested because a failed start may not have
      // created it.
      if (g_run == nullptr) return;
      SingleplayerServerStarter::ShutDown();
      if (g_run->backend) g_run->backend->Stop();
      g_run->tags.reset();
      g_run->chat.Stop();
      delete g_run;
      // With the pointer cleared, a second call returns at the top and deletes nothing twice.
      g_run = nullptr;
    },
    "the streamer spawns run did not start, clone, spawn through the chat and the extension with name tags, give the "
    "cheer bot's award and win the level only after the last audience robot fell",
});

}  // namespace
}  // namespace vornak::headless
