/*
 * Plays one game across two processes: a server that keeps the main road's game, and a client that
 * takes over the player's robot. ReadNetRoadOptions fills the shared settings, and StartRoadServer
 * or StartRoadClient then sets up that peer's side of the run. From there, small behaviours poll
 * every frame: the server's give out the seat and name the level, while the client's joins, reads
 * input and steers. Two channels link the processes: the network session, and a text file of keys
 * and steering orders that the server appends to and the client tails. StopNetRoad takes down
 * whichever peer ran.
 */
#include "NetRoad.h"

#include "RoadSteering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>

#include "app/common/GameRun.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Prelude.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/net/ConditionedTransport.h"
#include "engine/net/EnetTransport.h"
#include "engine/net/NetConnection.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetListener.h"
#include "engine/net/NetProcessState.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "input/InputManager.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"
#include "net/schema/commands/FPMoveCommand.h"
#include "net/schema/states/LevelState.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "robots/RobotTemplates.h"
#include "ui/root/GameUIRoot.h"
#include "ui/title/TitleScreenUI.h"

namespace vornak::headless {
namespace {

using engine::net::NetSession;

// Replaced as a whole by ReadNetRoadOptions, which has to run before either peer starts: the
// transport, the port and the hands file are all taken from here.
NetRoadSettings g_settings;
// The session of this run's peer, ticked by the frame loop.
std::unique_ptr<engine::net::NetworkModule> g_module;
// Null when the run has no hands file. The senders then return without writing, and ReadHands
// returns at once.
std::FILE* g_hands = nullptr;  // server: written; client: read

// A steering order of the hands file.
struct SteerOrder {
  // An order counts only while this is set; "steer off" clears it and leaves the other fields as
  // they were. Of the target, only x and z travel through the file.
  bool active = false;
  engine::Vector3 target;
  float within = 0.0f;
  bool walk = false;
  float yawOffset = 0.0f;
};
// The last one written, so a frame that changes nothing writes nothing.
SteerOrder g_steerSent;

// The flush hands the line to the other process now; left in this process's buffer, a key or a
// steering order would reach the client late. Callers check that g_hands is not null first.
void WriteHands(const std::string& line) {
  std::fputs(line.c_str(), g_hands);
  std::fflush(g_hands);
}

// A line on standard output for the test that runs both peers.
template <class... Args>
void Say(fmt::format_string<Args...> format, Args&&... args) {
  // Standard output into a pipe is usually block buffered, so without the flush a test waiting for
  // a line such as the port could wait until the process ends.
  std::fputs(("net: " + fmt::format(format, std::forward<Args>(args)...) + "\n").c_str(), stdout);
  std::fflush(stdout);
}

// Wraps the real UDP transport in one that applies this side's loss and latency. Each peer
// conditions its own end, the server with seed 1 and the client with seed 2.
std::unique_ptr<engine::net::ITransport> BadUdp(std::uint32_t seed) {
  return std::make_unique<engine::net::ConditionedTransport>(std::make_unique<engine::net::EnetTransport>(),
                                                             g_settings.link, seed);
}

// Null before a peer has started and again after StopNetRoad, so the per-frame code tests it on
// each use.
NetSession* Session() { return g_module ? &g_module->session() : nullptr; }

// The seat goes to the first connection in the list; further ones are not looked at. On the client
// this is null, because its session is not a server.
engine::net::NetConnection* ClientConnection() {
  NetSession* session = Session();
  return session != nullptr && session->IsServer() && !session->connections().empty() ? session->connections().front()
                                                                                      : nullptr;
}

// An option that is not given is a success and leaves `out` at its default. A bad value also
// leaves `out` alone, but fills `error` and returns false. The upper limit itself is accepted: a
// loss of 1 passes, 1.01 does not.
bool ParseLink(const app::ProgramOptions& options, const char* name, float most, float& out, std::string& error) {
  if (!options.Has(name)) return true;
  double value = 0;
  if (!app::ProgramOptions::ParseSeconds(options.Value(name), value) || value > static_cast<double>(most)) {
    error = fmt::format("--{} needs a number from 0 to {}, got \"{}\"", name, most, options.Value(name));
    return false;
  }
  out = static_cast<float>(value);
  return true;
}

// ---- server --------------------------------------------------------------------------------

struct ServerListener final : engine::net::NetworkCallbacks {
  void OnConnected(engine::net::NetConnection& connection) override {
    Say("a client joined from {}", connection.address());
  }
  void OnDisconnected(engine::net::NetConnection&) override { Say("the client left"); }
} g_serverListener;

// Gives the player's robot to the client: the first one, and each clone that takes over.
class RoadSeat : public Behaviour {
 public:
  // The game time of the latest handover, -1 before the first. RoadSeatTaken measures its waiting
  // time from here.
  static inline float AssignedAt = -1.0f;

 protected:
  // Asks for the current player every frame instead of waiting for an event, so a clone is noticed
  // as soon as the tracker names it. Once the client controls that robot, the controller test ends
  // the update early, and each handover is made and announced once.
  void Update() override {
    engine::net::NetConnection* client = ClientConnection();
    const CharacterTracker* tracker = CharacterTracker::Instance();
    Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr;
    if (client == nullptr || player == nullptr || !player->IsAlive()) return;
    engine::net::NetEntity* entity = player->entity();
    if (entity == nullptr || !entity->IsOwner() || entity->controller() == client) return;
    entity->AssignControl(*client);
    AssignedAt = Time::time();
    Say("the client takes the seat: {}", player->CharacterName);
  }
};

// Names the level this game spawned in a replicated level state, so the client loads it too (the game's online
// level loading) and predicts its robot on the level's floor and against its walls. The game's own match level
// state is not made here: on the server it would forget the endless game's current level.
class RoadLevel : public Behaviour {
 protected:
  void Update() override {
    NetSession* session = Session();
    const LevelManager* levels = LevelManager::Instance();
    if (session == nullptr || !session->IsServer() || levels == nullptr || levels->IsSpawningCurrentLevel()) return;
    const std::string& level = levels->GetLastSpawnedLevelID();
    if (level.empty()) return;
    // The entity is found again by its id each frame. If the session no longer knows it, or none
    // was made yet, a new state object is created and attached.
    engine::net::NetEntity* entity = session->FindEntity(_entity);
    if (entity == nullptr) {
      GameObject* object = GameObject::Create("RoadLevelState");
      DontDestroyOnLoad(object);
      entity = engine::net::AttachObject(*session, NetTemplates::LevelState, *object);
      if (entity == nullptr) {
        Debug::LogError("[NetRoad] the level state could not go on the network");
        // Turning the behaviour off keeps a failed attach from being tried, and logged, again on
        // every frame.
        SetEnabled(false);
        return;
      }
      _entity = entity->networkId();
    }
    auto* state = dynamic_cast<ILevelState*>(entity->state());
    // Writing only when the name differs keeps the message to one per level, although this runs
    // every frame.
    if (state == nullptr || state->CurrentLevelID() == level) return;
    state->SetCurrentLevelID(level);
    Say("the client is told to load {}", level);
  }

 private:
  engine::net::NetworkId _entity;
};

// ---- client --------------------------------------------------------------------------------

// Watches the seat's robot run its commands: where the client put it when it
// first ran each command (the prediction), and, when the server's result for
// that command comes, how far the result moves it (a correction). Listens
// after the robot's own mover, so it sees the robot as the mover left it.
class PredictionWatch final : public engine::net::EntityCallbacks {
 public:
  // Shared by all watches, since each seat gets a watch of its own and the final report wants the
  // sums. StartRoadClient sets the counters back to zero.
  static inline int Predicted = 0;
  static inline int Corrected = 0;
  static inline int CorrectedFar = 0;  // by more than kFar
  static constexpr float kFar = 0.1f;
  static inline float Largest = 0.0f;

  explicit PredictionWatch(engine::net::NetEntity& entity) { entity.AddListener(*this); }

  // Called in two ways for one command. Without resetState the robot has just run it, and its
  // place is stored; with resetState the server's result is there, and is compared with the stored
  // place.
  void ExecuteCommand(engine::net::NetCommand& command, bool resetState) override {
    auto* move = dynamic_cast<FPMoveCommand*>(&command);
    const engine::GameObject* object = entity() != nullptr ? entity()->gameObject() : nullptr;
    if (move == nullptr || object == nullptr || !entity()->HasControl()) return;
    // The frame number picks the slot, wrapping at 128: frame 130 lands in slot 2 and replaces
    // what frame 2 left there.
    Slot& slot = _predicted[static_cast<std::size_t>(command.serverFrame()) % _predicted.size()];
    if (resetState) {
      const IFPMoveCommandResult* result = move->Result();
      if (result == nullptr) return;
      // The slot may hold another frame by now, or have been used up by an earlier result.
      // Comparing anyway would measure the distance between two unrelated moments.
      if (slot.frame != command.serverFrame()) return;
      const float off = Vector3::Distance(result->Position(), slot.position);
      // Emptied before the distance is judged, so a second result for the same command is not
      // counted again.
      slot.frame = -1;
      // Differences up to 0.001 count as agreement. Beyond that, 0.05 raises Corrected alone,
      // while 0.15 raises CorrectedFar too.
      if (off <= 0.001f) return;
      ++Corrected;
      if (off > kFar) ++CorrectedFar;
      Largest = std::max(Largest, off);
    } else if (command.isFirstExecution()) {
      // A command that is run again does not come here, so the count stays one per command and the
      // slot keeps the place of the first run.
      ++Predicted;
      slot.frame = command.serverFrame();
      slot.position = object->transform()->position();
    }
  }

 private:
  struct Slot {
    // -1 marks an empty slot.
    int frame = -1;
    Vector3 position;
  };
  std::array<Slot, 128> _predicted{};
};

struct ClientRun {
  bool joined = false;
  bool serverEnded = false;
  int seats = 0;
  float joinStartedAt = -1.0f;
  std::string pendingHands;  // a line of the hands file not yet whole
  // Held by pointer because each watch registers its own address with its entity; stored by value,
  // the watches would move when the vector grows.
  std::vector<std::unique_ptr<PredictionWatch>> watches;
  SteerOrder steer;  // what the hands steer towards now
  RoadSteering steering;
  // Whether W is held down as far as Walk has sent it, so that key events go out only on a change.
  bool walking = false;
  bool cursorNoted = false;
  std::string level;  // the last level loaded here
  int levels = 0;
};
ClientRun g_client;

struct ClientListener final : engine::net::NetworkCallbacks {
  void OnConnected(engine::net::NetConnection& connection) override {
    g_client.joined = true;
    Say("joined the server at {}", connection.address());
  }
  void OnConnectFailed(const engine::net::NetEndpoint&, engine::net::IProtocolToken*) override {
    Debug::LogError("[NetRoad] could not join the server at {}:{}", g_settings.host, g_settings.port);
    engine::Application::Quit();
  }
  void OnConnectRefused(const engine::net::NetEndpoint&, engine::net::IProtocolToken*) override {
    Debug::LogError("[NetRoad] the server at {}:{} refused this client", g_settings.host, g_settings.port);
    engine::Application::Quit();
  }
  // The expected end of a client run: RoadClientSucceeded asks for this flag, so a client that
  // quits for another reason does not pass.
  void OnDisconnected(engine::net::NetConnection&) override {
    g_client.serverEnded = true;
    Say("the server ended the game");
    engine::Application::Quit();
  }
  // The robot whose seat this client took is the player here: its camera and keys.
  void OnControlOfEntityGained(engine::net::NetEntity& entity) override {
    // Control of an entity without a FirstPersonMover is ignored: it is no seat, gets no watch and
    // is not counted.
    engine::GameObject* object = entity.gameObject();
    auto* robot = object != nullptr ? object->GetComponent<FirstPersonMover>() : nullptr;
    if (robot == nullptr) return;
    // Off the title screen: the cursor goes and the mouse turns the robot.
    if (GameUIRoot* ui = GameUIRoot::Instance()) {
      if (ui->TitleScreenUI) ui->TitleScreenUI->Hide();
      ui->RefreshCursorEnabled();
    }
    // Steer finds its robot through the tracker's player, so from here on the orders act on the
    // new robot, also when a clone replaces the last one.
    if (CharacterTracker* tracker = CharacterTracker::Instance()) tracker->SetPlayer(robot);
    robot->ControlGained();
    g_client.watches.push_back(std::make_unique<PredictionWatch>(entity));
    ++g_client.seats;
    Say("the seat is ours: {}", robot->CharacterName);
  }
} g_clientListener;

// Joins once the start-up stands on the title screen, then plays the server's hands on the keys.
class RoadClient : public Behaviour {
 protected:
  void Update() override {
    // The missing module means "not joining yet". Join creates it first thing, so the join is
    // tried once, even if starting the client then fails.
    if (!g_module) {
      const GameFlowManager* flow = GameFlowManager::Instance();
      if (flow != nullptr && flow->IsOnTitleScreen()) Join();
      return;
    }
    // Unscaled time keeps the limit at 30 real seconds if the game's time is slowed or paused.
    if (!g_client.joined && Time::unscaledTime() - g_client.joinStartedAt > 30.0f) {
      Debug::LogError("[NetRoad] no answer from the server at {}:{} in 30 s", g_settings.host, g_settings.port);
      engine::Application::Quit();
    }
    // Reading comes before steering, so an order that arrived since the last frame already guides
    // this one.
    ReadHands();
    Steer();
    NoteTheLevel();
  }

 private:
  // Templates and the listener are in place before the session starts and connects, so that the
  // first entities and callbacks find them ready.
  static void Join() {
    g_module = std::make_unique<engine::net::NetworkModule>();
    engine::Engine::Current().RegisterModule(*g_module);
    NetworkInternal_User::Install();
    // Player robots are built whole: the seat's robot is predicted here. Every other entity is its state.
    RobotTemplates::RegisterPlayerNetworkTemplate();
    NetSession& session = g_module->session();
    session.AddGlobalListener(g_clientListener);
    g_client.joinStartedAt = Time::unscaledTime();
    if (!session.StartClient(BadUdp(2))) {
      Debug::LogError("[NetRoad] the client could not start");
      engine::Application::Quit();
      return;
    }
    NetSession::SetActive(&session);
    Say("joining {}:{}", g_settings.host, g_settings.port);
    session.Connect(g_settings.host, g_settings.port);
  }

  // The level the server named, loaded by the game's online level loading (the match's level state): told once
  // it stands.
  static void NoteTheLevel() {
    // Levels are told apart by id: spawning the same level twice in a row counts once. Whatever
    // was spawned before the join is not counted until the client has joined.
    const LevelManager* levels = LevelManager::Instance();
    if (!g_client.joined || levels == nullptr || levels->IsSpawningCurrentLevel() ||
        levels->GetLastSpawnedLevelID().empty() || levels->GetLastSpawnedLevelID() == g_client.level)
      return;
    g_client.level = levels->GetLastSpawnedLevelID();
    ++g_client.levels;
    Say("the server's level stands here: {}", g_client.level);
  }

  // The client's own screens (the tutorial overlays of a first game, say) want the cursor, which takes the keys
  // and the mouse from the robot; the hands play the robot on, as the server's game sees it.
  static void KeepTheKeys() {
    // Runs on each steered frame, because a screen can ask for the cursor again at any time; the
    // flag keeps the log to a single line.
    InputManager* input = InputManager::Instance();
    if (input == nullptr || !input->IsCursorEnabled()) return;
    if (!g_client.cursorNoted)
      Debug::Log("[NetRoad] a screen of the client's own wants the cursor; the keys stay on the robot");
    g_client.cursorNoted = true;
    input->SetCursorEnabled(false);
  }

  static void Press(const engine::InputEvent& event) {
    // With another kind of input backend the event is dropped.
    if (auto* keys = dynamic_cast<engine::ScriptedInputBackend*>(engine::Input::backend())) keys->PushNext(event);
  }
  static void Walk(bool walk) {
    // Steer calls this every frame; without this test W would be pressed anew each time instead of
    // held.
    if (g_client.walking == walk) return;
    g_client.walking = walk;
    engine::InputEvent event;
    event.type = walk ? engine::InputEventType::KeyDown : engine::InputEventType::KeyUp;
    event.key = KeyCode::W;
    Press(event);
  }

  // One frame of the steering order on the seat's robot, as this client predicts it.
  static void Steer() {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    Character* robot = tracker != nullptr ? tracker->GetPlayer() : nullptr;
    // Each of these cases has to release W. Otherwise a robot that dies or loses its order in
    // mid-walk would leave the key down for the next one.
    if (!g_client.steer.active || robot == nullptr || !robot->HasLocalControl() || !robot->IsAlive()) {
      Walk(false);
      return;
    }
    KeepTheKeys();
    const SteerOrder& order = g_client.steer;
    // Uses the robot's position and yaw as predicted here, not the server's, so the steering
    // answers its own input without waiting for a round trip.
    const RoadSteering::Step step =
        g_client.steering.Toward(robot->transform()->position(), robot->transform()->eulerAngles().y, order.target,
                                 order.within, order.walk, order.yawOffset);
    // Turns smaller than 0.01 send no mouse event.
    if (std::fabs(step.turn) >= 0.01f) {
      engine::InputEvent turn;
      turn.type = engine::InputEventType::MouseMove;
      turn.dx = step.turn;
      turn.code = 1;  // relative only
      Press(turn);
    }
    Walk(step.walk);
  }

  // "steer <x> <z> <within> <walk> <yaw offset>" or "steer off"; false for a line that is not a steering order.
  static bool ReadSteer(std::string_view line) {
    // For example, "steer 3 -4 1.5 1 0" heads for x 3, z -4, until within 1.5, walking, with no
    // yaw offset. A line without this prefix is left for the key script.
    if (line.substr(0, 6) != "steer ") return false;
    SteerOrder order;
    int walk = 0;
    // sscanf needs a terminated string, and the view points into the middle of the pending text.
    const std::string text(line.substr(6));
    if (text.rfind("off", 0) == 0) {
      g_client.steer.active = false;
    } else if (std::sscanf(text.c_str(), "%f %f %f %d %f", &order.target.x, &order.target.z, &order.within, &walk,
                           &order.yawOffset) == 5) {
      order.active = true;
      order.walk = walk != 0;
      // Taken over only once all five fields were read; a broken line leaves the current order in
      // force. It still returns true, which keeps it away from the key parser.
      g_client.steer = order;
    } else {
      Debug::LogError("[NetRoad] hands: a steering order it cannot read: \"{}\"", line);
    }
    return true;
  }

  // Whole lines the server wrote since the last frame: steering orders, and keys for the next poll.
  static void ReadHands() {
    if (g_hands == nullptr) return;
    // Without a scripted backend the text read below stays pending, and is played once there is
    // one.
    auto* keys = dynamic_cast<engine::ScriptedInputBackend*>(engine::Input::backend());
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, g_hands)) > 0) g_client.pendingHands.append(buffer, read);
    std::clearerr(g_hands);  // the writer goes on: the end of the file is not the end of the hands
    // The writer may be caught in mid-line. From "0 key_down W\nstee" this finds index 12, so 13
    // characters are used now and "stee" waits for the rest.
    const std::size_t whole = g_client.pendingHands.rfind('\n');
    if (whole == std::string::npos || keys == nullptr) return;
    std::string script;
    std::string_view lines = std::string_view(g_client.pendingHands).substr(0, whole + 1);
    while (!lines.empty()) {
      const std::size_t end = lines.find('\n');
      const std::string_view line = lines.substr(0, end);
      // Steering orders take effect at once, so the last of several in one batch wins; the other
      // lines are collected and parsed together.
      if (!ReadSteer(line)) script.append(line).append("\n");
      lines.remove_prefix(end + 1);
    }
    // The script is parsed before its first event is pushed, so an unreadable line costs the key
    // lines of this batch. The times in the script are not used: the events go to the backend
    // straight away.
    try {
      for (const engine::ScriptedInputEvent& event : engine::ScriptedInputBackend::Parse(script, "hands"))
        keys->PushNext(event.event);
    } catch (const engine::InputScriptError& error) {
      Debug::LogError("[NetRoad] {}", error.what());
    }
    // Has to come after the loop, whose views point into this string. It also runs after a parse
    // error, so the same bad line is not met again next frame.
    g_client.pendingHands.erase(0, whole + 1);
  }
};

}  // namespace

std::vector<app::ProgramOptions::Option> NetRoadOptions() {
  // These names are the ones ReadNetRoadOptions looks up; rename them in both places.
  return {
      {"serve", "<port>",
       "with --main-road: the game is a server on this UDP port of 127.0.0.1 (0 picks one) and "
       "hands the player's seat to the client that joins"},
      {"join", "<host:port>", "with --main-road: join that server and play the player's seat; no game flow here"},
      {"net-loss", "<0..1>",
       "with --serve or --join: the share of the datagrams this side sends that are lost; with --online-road: of "
       "those the player's game sends and receives"},
      {"net-latency", "<s>",
       "with --serve or --join: seconds each datagram this side sends takes; with --online-road: each datagram the "
       "player's game sends and receives"},
      {"hands", "<file>", "with --serve or --join: the keys the server's road presses for the client's seat"},
  };
}

// Starts from defaults, so nothing of an earlier reading remains. After a false return the
// settings can be half filled: --serve=0 without --main-road has already set the server role.
bool ReadNetRoadOptions(const app::ProgramOptions& options, std::string& error) {
  g_settings = NetRoadSettings();
  if (options.Has("serve") && options.Has("join")) {
    error = "--serve and --join cannot go together";
    return false;
  }
  if (options.Has("serve")) {
    long port = 0;
    if (!app::ProgramOptions::ParseCount(options.Value("serve"), port) || port > 65535) {
      error = fmt::format("--serve needs a port from 0 to 65535, got \"{}\"", options.Value("serve"));
      return false;
    }
    g_settings.role = NetRoadSettings::Role::Server;
    g_settings.port = static_cast<std::uint16_t>(port);
  } else if (options.Has("join")) {
    const std::string address = options.Value("join");
    // The last colon splits the address: "box:7000" gives host "box" and port 7000. Port 0 is
    // refused here, though --serve takes it, because a client cannot join a port that is still to
    // be picked.
    const std::size_t colon = address.rfind(':');
    long port = 0;
    if (colon == std::string::npos || colon == 0 || !app::ProgramOptions::ParseCount(address.substr(colon + 1), port) ||
        port < 1 || port > 65535) {
      error = fmt::format("--join needs <host:port>, got \"{}\"", address);
      return false;
    }
    g_settings.role = NetRoadSettings::Role::Client;
    g_settings.host = address.substr(0, colon);
    g_settings.port = static_cast<std::uint16_t>(port);
  }
  const bool networked = g_settings.role != NetRoadSettings::Role::None;
  // An online road's player plays against a match server elsewhere: his own side makes both ways of the link bad.
  const bool online = options.Has("online-road");
  // The two link options also go with --online-road, the hands file does not: --online-road
  // --net-loss=0.1 passes, --online-road --hands=F is an error.
  for (const char* name : {"net-loss", "net-latency", "hands"})
    if (options.Has(name) && !networked && (!online || std::string_view(name) == "hands")) {
      error = fmt::format("--{} needs --serve or --join{}", name,
                          std::string_view(name) == "hands" ? "" : " or --online-road");
      return false;
    }
  if (networked && !options.Has("main-road")) {
    error = "--serve and --join play the main road: add --main-road";
    return false;
  }
  if (!ParseLink(options, "net-loss", 1.0f, g_settings.link.loss, error) ||
      !ParseLink(options, "net-latency", 5.0f, g_settings.link.latency, error))
    return false;
  // A --serve or --join run gives its link to its own transport in BadUdp, so it sets plain
  // conditions here; otherwise the loss and latency could be applied twice.
  engine::net::SetUdpLink(online && !networked ? g_settings.link : engine::net::LinkConditions{});
  g_settings.handsFile = options.Value("hands");
  return true;
}

const NetRoadSettings& NetRoad() { return g_settings; }

bool StartRoadServer() {
  // Forgets the order of an earlier run; an equal first order would otherwise be taken as already
  // written.
  g_steerSent = SteerOrder();
  g_module = std::make_unique<engine::net::NetworkModule>();
  engine::Engine::Current().RegisterModule(*g_module);
  NetworkInternal_User::Install();
  NetSession& session = g_module->session();
  session.AddGlobalListener(g_serverListener);
  // Listens on the loopback address, so the client has to run on the same machine. On failure the
  // module stays registered until StopNetRoad.
  if (!session.StartServer(BadUdp(1), g_settings.port, engine::net::NetConfig{.bindAddress = "127.0.0.1"})) {
    Debug::LogError("[NetRoad] the server could not listen on UDP port {}", g_settings.port);
    return false;
  }
  NetSession::SetActive(&session);
  // Mode "w" empties the file, so the client does not play the keys of an earlier run.
  if (!g_settings.handsFile.empty() && (g_hands = std::fopen(g_settings.handsFile.c_str(), "w")) == nullptr) {
    Debug::LogError("[NetRoad] cannot write the hands file \"{}\"", g_settings.handsFile);
    return false;
  }
  // Prints the port really bound, which is how the other side learns it after --serve=0. A loss of
  // 0.05 and a latency of 0.08 read "5 % loss, 80 ms each way".
  Say("serving on port {} ({:.0f} % loss, {:.0f} ms each way)", session.localPort(),
      static_cast<double>(g_settings.link.loss) * 100.0, static_cast<double>(g_settings.link.latency) * 1000.0);
  return true;
}

void AddRoadSeat() {
  // The time is static and would outlast an earlier run, so it is reset here. The object itself is
  // kept across scene loads, as the road goes through many levels.
  RoadSeat::AssignedAt = -1.0f;
  GameObject* seat = GameObject::Create("RoadSeat");
  seat->AddComponent<RoadSeat>();
  seat->AddComponent<RoadLevel>();
  DontDestroyOnLoad(seat);
}

bool RoadClientJoined() { return ClientConnection() != nullptr; }

// Turns false again when a clone becomes the player, until that clone is assigned and the wait is
// over. With a latency of 0.08 the wait is 2 * 0.08 + 0.2 = 0.36 s of game time.
bool RoadSeatTaken() {
  engine::net::NetConnection* client = ClientConnection();
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr;
  const engine::net::NetEntity* entity = player != nullptr ? player->entity() : nullptr;
  // The control message needs a round of the link before the client's commands come.
  return client != nullptr && entity != nullptr && entity->controller() == client &&
         Time::time() > RoadSeat::AssignedAt + 2.0f * g_settings.link.latency + 0.2f;
}

bool SendRoadHands(const engine::InputEvent& event) {
  if (g_settings.role != NetRoadSettings::Role::Server || g_hands == nullptr) return false;
  // Each event becomes a line of the input script that ReadHands parses; the leading 0 is its
  // time. Event types without a line here return false and write nothing.
  std::string line;
  switch (event.type) {
    case engine::InputEventType::KeyDown: line = fmt::format("0 key_down {}\n", engine::KeyCodeName(event.key)); break;
    case engine::InputEventType::KeyUp: line = fmt::format("0 key_up {}\n", engine::KeyCodeName(event.key)); break;
    case engine::InputEventType::MouseButtonDown: line = fmt::format("0 mouse_down {}\n", event.code); break;
    case engine::InputEventType::MouseButtonUp: line = fmt::format("0 mouse_up {}\n", event.code); break;
    case engine::InputEventType::MouseMove:
      // Code 1 marks a relative motion, as in Steer, and sends dx and dy; other moves send the
      // position.
      line = event.code == 1 ? fmt::format("0 mouse_delta {} {}\n", event.dx, event.dy)
                             : fmt::format("0 mouse_move {} {}\n", event.x, event.y);
      break;
    default: return false;
  }
  WriteHands(line);
  return true;
}

bool SendRoadSteer(const engine::Vector3& target, float within, bool walk, float yawOffset) {
  if (g_settings.role != NetRoadSettings::Role::Server || g_hands == nullptr) return false;
  // Compares with the order last written, not the last one asked for, so slow drift adds up: a
  // target moved by 0.015 is skipped, but after another 0.015 the same way it is 0.03 off and is
  // written. A skipped order still returns true, as the client is already following it.
  const SteerOrder& last = g_steerSent;
  if (last.active && FlatDistance(last.target, target) < 0.02f && last.within == within && last.walk == walk &&
      std::fabs(last.yawOffset - yawOffset) < 0.1f)
    return true;
  g_steerSent = {true, target, within, walk, yawOffset};
  WriteHands(fmt::format("steer {} {} {} {} {}\n", target.x, target.z, within, walk ? 1 : 0, yawOffset));
  return true;
}

void StopRoadSteer() {
  if (g_settings.role != NetRoadSettings::Role::Server || g_hands == nullptr || !g_steerSent.active) return;
  // Further stops write nothing, and the next SendRoadSteer is written even if it equals the order
  // before the stop.
  g_steerSent.active = false;
  WriteHands("steer off\n");
}

void StartRoadClient() {
  g_client = ClientRun();
  PredictionWatch::Predicted = PredictionWatch::Corrected = PredictionWatch::CorrectedFar = 0;
  PredictionWatch::Largest = 0.0f;
  // Mode "r" needs the file to exist, so the server has to have created it by now. A failure is
  // logged and the run goes on without hands, since keys can also come from an --input script.
  if (!g_settings.handsFile.empty() && (g_hands = std::fopen(g_settings.handsFile.c_str(), "r")) == nullptr)
    Debug::LogError("[NetRoad] cannot read the hands file \"{}\"", g_settings.handsFile);
  app::StartGame();
  GameObject* client = GameObject::Create("RoadClient");
  client->AddComponent<RoadClient>();
  DontDestroyOnLoad(client);
}

// Prints the tallies and judges the run: it must have joined, held at least one seat and seen the
// server end the game. The corrections are reported but do not decide the result.
bool RoadClientSucceeded() {
  Say("{} seat{} played, {} level{} loaded; the server {}", g_client.seats, g_client.seats == 1 ? "" : "s",
      g_client.levels, g_client.levels == 1 ? "" : "s", g_client.serverEnded ? "ended the game" : "was still there");
  Say("{} commands predicted, {} corrected by the server ({} by more than {:.0f} cm, the largest by {:.1f} cm)",
      PredictionWatch::Predicted, PredictionWatch::Corrected, PredictionWatch::CorrectedFar,
      static_cast<double>(PredictionWatch::kFar) * 100.0, static_cast<double>(PredictionWatch::Largest) * 100.0);
  return g_client.joined && g_client.seats > 0 && g_client.serverEnded;
}

void StopNetRoad() {
  if (g_module) {
    // The session shuts down while its module is still registered and the watches still exist, so
    // callbacks during the shutdown find their listeners. The module is destroyed after it is
    // unregistered, and the process-wide network state is cleared last.
    g_module->session().Shutdown();
    // The engine may already be gone when this is called, and then there is nothing to unregister
    // from.
    if (engine::Engine::HasCurrent()) engine::Engine::Current().UnregisterModule(*g_module);
    NetSession::SetActive(nullptr);
    g_module.reset();
    engine::net::ClearProcessNetworkState();
    NetworkInternal_User::ClearSetupSteps();
  }
  g_client.watches.clear();
  // With the pointer set to null afterwards, a second call does nothing, and the senders see that
  // there is no file.
  if (g_hands != nullptr) std::fclose(g_hands);
  g_hands = nullptr;
}

}  // namespace vornak::headless
