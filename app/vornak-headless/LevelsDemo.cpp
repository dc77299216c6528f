// Our built-in levels without any device: every level file the game ships
// is read and built under a level root, once in one go and once staged over
// frames, with nothing refused and the same objects both times; then the
// relay level is played on the single-player local server until its zones
// have shown its second section and hidden its first.
#include "HeadlessScenario.h"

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
#include "engine/Paths.h"
#include "engine/Prelude.h"
#include "engine/Resources.h"
#include "engine/net/NetSession.h"
#include "flow/GameFlowManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "levels/triggers/LevelSection.h"
#include "levels/triggers/LevelSectionManager.h"
#include "net/schema/NetworkInternal_User.h"

namespace vornak::headless {
namespace {

bool g_allLoaded = false;
bool g_relaySwapped = false;
std::unique_ptr<engine::net::NetSession> g_session;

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
    Transform* root = nullptr;
    std::shared_ptr<LevelInstantiationResult> result;
    int frames = 0;
    double worst = 0;
    co_await Load(relay, true, root, result, frames, worst);
    std::string first, second;
    for (const LevelSection* section : engine::FindObjectsOfType<LevelSection>())
      (section->SectionName == "A" ? first : second) = section->SectionGuid;
    if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::LevelSpawned);
    const LevelSectionManager* sections = LevelSectionManager::Instance();
    const bool atStart = sections->IsShown(first) && !sections->IsShown(second);
    co_await Wait::Seconds(2.5f);
    const bool swapped = !sections->IsShown(first) && sections->IsShown(second);
    Debug::Log("[LevelsDemo] Relay: section A shown at the start {}, sections swapped by its zones {}", atStart,
               swapped);
    g_relaySwapped = atStart && swapped;
  }
};

}  // namespace

void RegisterLevelsDemoScene() {
  SceneManager::RegisterScene("LevelsDemo", [](Scene&) {
    g_allLoaded = g_relaySwapped = false;
    NetworkInternal_User::Install();
    g_session = std::make_unique<engine::net::NetSession>();
    if (g_session->StartSinglePlayer()) engine::net::NetSession::SetActive(g_session.get());
    GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    GameObject::Create("GameFlow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Endless);
    GameObject::Create("LevelData")->AddComponent<LevelEditorDataManager>();
    GameObject::Create("Sections")->AddComponent<LevelSectionManager>();
    GameObject::Create("Director")->AddComponent<LevelsDirector>();
  });
}

bool LevelsDemoSucceeded() { return g_allLoaded && g_relaySwapped; }

void StopLevelsDemo() {
  if (!g_session) return;
  g_session->Shutdown();
  engine::net::NetSession::SetActive(nullptr);
  g_session.reset();
}

namespace {

const HeadlessScenarioRegistration kScenario({
    "levels",
    "load every built-in level at once and staged, then play the relay level's zones (8 seconds)",
    8.0,
    nullptr,
    [] {
      RuntimeJsonSettings::ApplyCustomConverters();
      RegisterLevelsDemoScene();
      engine::SceneManager::LoadScene("LevelsDemo");
    },
    &LevelsDemoSucceeded,
    &StopLevelsDemo,
    "the built-in levels did not all load alike, or the relay level's zones did not run",
});

}  // namespace

}  // namespace vornak::headless
