// Our built-in levels without any device: every level file the game ships
// is read and built under a level root, once in one go and once staged over
// frames, with nothing refused and the same objects both times; then the
// relay level is played on the single-player local server until its zones
// have shown its second section and hidden its first; then on a loopback
// client: the client's copy of the level fires the zones it may decide
// itself, the server's word (the events a server sends as its zones fire,
// at the times the local server fired them) fires the others, and the
// client's zones fire in the same order and swap the same sections.
#include "HeadlessScenario.h"

#include "HeadlessPeers.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/JsonCustomSettings.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/Paths.h"
#include "engine/Prelude.h"
#include "engine/Resources.h"
#include "engine/net/NetSession.h"
#include "flow/GameFlowManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "levels/triggers/LevelEditorBaseTrigger.h"
#include "levels/triggers/LevelSection.h"
#include "levels/triggers/LevelSectionManager.h"
#include "net/schema/NetworkInternal_User.h"

namespace vornak::headless {
namespace {

constexpr std::uint16_t kPort = 27530;
constexpr float kRelaySeconds = 2.5f;

bool g_allLoaded = false;
bool g_relaySwapped = false;
bool g_clientRelayed = false;
std::unique_ptr<engine::net::NetSession> g_session;
// The server and the loopback client of the relay's second run.
HeadlessPeersModule g_net;

// A zone's first firing: its id and the seconds since the level spawned.
struct Fired {
  std::string zoneID;
  float at = 0.0f;
};

// The zones under the root that have fired since the last look, in the order seen.
void noteFired(Transform* root, float at, std::vector<Fired>& fired) {
  for (const LevelEditorBaseTrigger* zone : root->GetComponentsInChildren<LevelEditorBaseTrigger>(true)) {
    if (!zone->HasTriggered()) continue;
    const bool known =
        std::any_of(fired.begin(), fired.end(), [&](const Fired& f) { return f.zoneID == zone->ZoneID; });
    if (!known) fired.push_back({zone->ZoneID, at});
  }
}

std::string order(const std::vector<Fired>& fired) {
  std::string text;
  for (const Fired& f : fired) text += (text.empty() ? "" : ", ") + f.zoneID;
  return text;
}

using Placed = std::vector<std::tuple<int, std::string>>;

Placed placedUnder(Transform* root) {
  Placed out;
  for (Transform* child : root->children())
    if (const auto* placed = child->GetComponent<ObjectPlacedInLevel>())
      out.emplace_back(placed->UniqueIndex, std::string(placed->LevelObjectEntry->Path()));
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> shippedLevels() {
  std::vector<std::string> names;
  const std::filesystem::path folder = std::filesystem::path(engine::Paths::contentPath()) / "Data/LevelEditorLevels";
  std::error_code error;
  for (const auto& file : std::filesystem::directory_iterator(folder, error))
    if (file.path().extension() == ".json") names.push_back(file.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class LevelsDirector : public Behaviour {
 protected:
  void Start() override { StartRoutine(Run()); }

 private:
  // Builds the level under a new root; the root, once the load has ended.
  Routine Load(const LevelEditorLevelData& level, bool staged, Transform*& root,
               std::shared_ptr<LevelInstantiationResult>& result, int& frames, double& worstMs) {
    LevelEditorDataManager* manager = LevelEditorDataManager::Instance();
    root = GameObject::Create(staged ? "StagedRoot" : "Root")->transform();
    result = std::make_shared<LevelInstantiationResult>();
    frames = 0;
    worstMs = 0.0;
    auto last = std::chrono::steady_clock::now();
    manager->StartRoutine(manager->DeserializeInto(root, level, staged, result));
    while (!result->Finished && frames < 2000) {
      co_await Wait::EndOfFrame();
      const auto now = std::chrono::steady_clock::now();
      worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(now - last).count());
      last = now;
      ++frames;
    }
  }

  // Plays the relay level for a while from its spawn: whether section A shows
  // at the start and B instead at the end, and the zones in the order they
  // fired. With `server` this peer is a client, and the server tells it of
  // each zone that fired there at the time it fired.
  Routine PlayRelay(const LevelEditorLevelData& relay, std::vector<Fired>& fired, bool& swapped,
                    const std::vector<Fired>* server) {
    Transform* root = nullptr;
    std::shared_ptr<LevelInstantiationResult> result;
    int frames = 0;
    double worst = 0;
    co_await Load(relay, true, root, result, frames, worst);
    std::string first, second;
    for (const LevelSection* section : root->GetComponentsInChildren<LevelSection>(true))
      (section->SectionName == "A" ? first : second) = section->SectionGuid;
    if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::LevelSpawned);
    const LevelSectionManager* sections = LevelSectionManager::Instance();
    const bool atStart = sections->IsShown(first) && !sections->IsShown(second);
    const float start = engine::Time::time();
    std::size_t told = 0;
    for (;;) {
      const float now = engine::Time::time() - start;
      for (; server != nullptr && told < server->size() && (*server)[told].at <= now; ++told) {
        engine::net::NetSession::Scope scope(g_net.peers->server);
        TriggerActivatedEvent::Post(engine::net::GlobalTargets::AllClients, engine::net::Delivery::ReliableOrdered,
                                    (*server)[told].zoneID);
      }
      noteFired(root, now, fired);
      if (now >= kRelaySeconds) break;
      co_await Wait::NextFrame();
    }
    swapped = atStart && !sections->IsShown(first) && sections->IsShown(second);
    engine::DestroyImmediate(root->gameObject());
  }

  Routine Run() {
    bool allLoaded = true;
    const std::vector<std::string> names = shippedLevels();
    if (names.empty()) allLoaded = false;
    for (const std::string& name : names) {
      const std::string path = "Data/LevelEditorLevels/" + name;
      LevelEditorLevelData level;
      try {
        level = LevelEditorDataManager::ParseLevelText(engine::Resources::LoadText(path));
      } catch (const std::exception& e) {
        Debug::LogError("[LevelsDemo] {} could not be read: {}", path, e.what());
        allLoaded = false;
        continue;
      }
      Transform* roots[2] = {nullptr, nullptr};
      std::shared_ptr<LevelInstantiationResult> results[2];
      int frames[2] = {0, 0};
      double worst[2] = {0, 0};
      for (int staged = 0; staged < 2; ++staged)
        co_await Load(level, staged == 1, roots[staged], results[staged], frames[staged], worst[staged]);
      const bool same = placedUnder(roots[0]) == placedUnder(roots[1]);
      bool ok = same;
      for (const auto& result : results)
        ok = ok && result->Finished && !result->Failed && result->Refused == 0 &&
             result->Placed == static_cast<int>(level.RootLevelObject ? level.RootLevelObject->Children.size() : 0);
      Debug::Log("[LevelsDemo] {}: {} objects, at once {}, staged over {} frames (worst frame {:.2f} ms), {}", name,
                 results[1]->Placed, results[0]->Finished ? "built" : "unfinished", frames[1], worst[1],
                 ok ? "the same objects" : "DIFFERENT");
      allLoaded = allLoaded && ok;
      for (Transform* root : roots) engine::DestroyImmediate(root->gameObject());
    }
    g_allLoaded = allLoaded;

    // The relay level in play: its zones swap its two sections.
    LevelEditorLevelData relay;
    try {
      relay = LevelEditorDataManager::ParseLevelText(engine::Resources::LoadText("Data/LevelEditorLevels/Relay"));
    } catch (const std::exception& e) {
      Debug::LogError("[LevelsDemo] the relay level could not be read: {}", e.what());
      co_return;
    }
    std::vector<Fired> onServer;
    bool swapped = false;
    co_await PlayRelay(relay, onServer, swapped, nullptr);
    Debug::Log("[LevelsDemo] Relay on the local server: zones fired {}", order(onServer));
    g_relaySwapped = swapped;

    // The same level on a loopback client; the server says what its zones did.
    g_session->Shutdown();
    engine::net::NetSession::SetActive(nullptr);
    g_net.peers = std::make_unique<HeadlessPeers>(17);
    if (!g_net.peers->StartAndConnect(kPort, "LevelsDemo")) co_return;
    g_net.Register();
    engine::net::NetSession::SetActive(&g_net.peers->client);
    std::vector<Fired> onClient;
    bool clientSwapped = false;
    co_await PlayRelay(relay, onClient, clientSwapped, &onServer);
    const bool sameOrder = order(onClient) == order(onServer);
    Debug::Log("[LevelsDemo] Relay on a loopback client: zones fired {} ({}), sections swapped {}", order(onClient),
               sameOrder ? "as on the server" : "NOT as on the server", clientSwapped);
    g_clientRelayed = sameOrder && clientSwapped;
  }
};

}  // namespace

void RegisterLevelsDemoScene() {
  SceneManager::RegisterScene("LevelsDemo", [](Scene&) {
    g_allLoaded = g_relaySwapped = g_clientRelayed = false;
    NetworkInternal_User::Install();
    g_session = std::make_unique<engine::net::NetSession>();
    if (g_session->StartSinglePlayer()) engine::net::NetSession::SetActive(g_session.get());
    GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    GameObject::Create("GameFlow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Endless);
    GameObject::Create("LevelData")->AddComponent<LevelEditorDataManager>();
    GameObject::Create("Placement")->AddComponent<LevelEditorObjectPlacementManager>();
    GameObject::Create("Sections")->AddComponent<LevelSectionManager>();
    GameObject::Create("Director")->AddComponent<LevelsDirector>();
  });
}

bool LevelsDemoSucceeded() { return g_allLoaded && g_relaySwapped && g_clientRelayed; }

void StopLevelsDemo() {
  g_net.Shutdown();
  if (!g_session) return;
  g_session->Shutdown();
  engine::net::NetSession::SetActive(nullptr);
  g_session.reset();
}

namespace {

const HeadlessScenarioRegistration kScenario({
    "levels",
    "load every built-in level at once and staged, then play the relay level's zones on the local server and on "
    "a loopback client (12 seconds)",
    12.0,
    nullptr,
    [] {
      RuntimeJsonSettings::ApplyCustomConverters();
      RegisterLevelsDemoScene();
      engine::SceneManager::LoadScene("LevelsDemo");
    },
    &LevelsDemoSucceeded,
    &StopLevelsDemo,
    "the built-in levels did not all load alike, or the relay level's zones did not run alike on the server and "
    "the client",
});

}  // namespace

}  // namespace vornak::headless
