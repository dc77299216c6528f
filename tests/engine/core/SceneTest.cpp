/*
 * Checks scene loading through SceneManager, where a registered builder function creates a scene's
 * objects. A load replaces the active scene and destroys its objects, and handles to them then
 * read null. Requested between frames, a load takes effect at once; requested inside a frame, it
 * waits for the frame's end; an asynchronous one finishes over later steps. The fixture registers
 * two scenes and counts the builds of one, so the tests can tell a rebuild from a scene that was
 * kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"

namespace engine::testing {
namespace {

class SceneTest : public EngineFixture {
 protected:
  SceneTest() {
    // The lambda captures the fixture, so this scene may be built only while the fixture is alive.
    SceneManager::RegisterScene("SceneTest.Arena", [this](Scene& scene) {
      ++builds;
      GameObject::Create("Floor");
      GameObject::Create("Hidden")->SetActive(false);
      GameObject::Create("Spawn");
      builtIn = scene.name();
    });
    SceneManager::RegisterScene("SceneTest.Menu", [](Scene&) { GameObject::Create("Menu"); });
  }

  static std::vector<std::string> RootNames() {
    std::vector<std::string> names;
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) names.push_back(root->name());
    return names;
  }

  int builds = 0;
  std::string builtIn;
};

TEST_F(SceneTest, LoadBuildsTheSceneAndListsRootsInOrderWithInactive) {
  GameObject* before = GameObject::Create("Before");
  Ref<GameObject> beforeRef(before);
  EXPECT_TRUE(SceneManager::LoadScene("SceneTest.Arena"));
  EXPECT_EQ(builtIn, "SceneTest.Arena");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "SceneTest.Arena");
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"Floor", "Hidden", "Spawn"}));
  // The handle reads null without a step in between: outside a frame, the old objects are gone
  // when LoadScene returns.
  EXPECT_FALSE(beforeRef);
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndKeepsTheCurrentOne) {
  LogCapture capture(true);
  SceneManager::LoadScene("SceneTest.Arena");
  EXPECT_FALSE(SceneManager::LoadScene("SceneTest.Nowhere"));
  // An unknown name yields no operation at all rather than one that fails later, so callers have
  // to check for null before they use the result.
  EXPECT_EQ(SceneManager::LoadSceneAsync("SceneTest.Nowhere"), nullptr);
  EXPECT_TRUE(capture.Contains(LogType::Error, "SceneTest.Nowhere"));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "SceneTest.Arena");
}

TEST_F(SceneTest, ReloadDestroysAndRebuildsAndRefsReadNull) {
  SceneManager::LoadScene("SceneTest.Arena");
  Ref<GameObject> floor(GameObject::Find("Floor"));
  ASSERT_TRUE(floor);
  SceneManager::ReloadActiveScene();
  EXPECT_FALSE(floor);
  // The first load and the reload each ran the builder once. The Floor found below is a new object
  // under the old name.
  EXPECT_EQ(builds, 2);
  EXPECT_NE(GameObject::Find("Floor"), nullptr);
}

// Reloads the scene from inside Update.
class Reloader : public Behaviour {
 protected:
  // Asks for a reload on every Update, yet causes just one in the test: the old scene takes this
  // component with it, and the builder does not add it again.
  void Update() override { SceneManager::ReloadActiveScene(); }
};

TEST_F(SceneTest, LoadDuringAFrameTakesEffectAtItsEnd) {
  SceneManager::LoadScene("SceneTest.Arena");
  Ref<GameObject> floor(GameObject::Find("Floor"));
  floor->AddComponent<Reloader>();
  step();
  EXPECT_FALSE(floor);
  EXPECT_EQ(builds, 2);
}

TEST_F(SceneTest, TimeSinceLevelLoadStartsAgainWithEachLoad) {
  stepSeconds(1.0);
  // No scene has been loaded by the test yet, so both clocks still agree.
  EXPECT_NEAR(Time::timeSinceLevelLoad(), Time::time(), 1e-6);
  SceneManager::LoadScene("SceneTest.Arena");
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0, 1e-6);
  stepSeconds(0.5);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.5, 0.02);
  // Only the level clock starts again. Total time goes on to about 1.0 + 0.5 = 1.5 s, which is
  // above the 1.4 limit.
  EXPECT_GT(Time::time(), 1.4f);
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndCompletes) {
  SceneManager::LoadScene("SceneTest.Menu");
  auto operation = SceneManager::LoadSceneAsync("SceneTest.Arena");
  ASSERT_NE(operation, nullptr);
  int done = 0;
  operation->OnCompleted(Delegate<void(AsyncOperation&)>([&](AsyncOperation&) { ++done; }));
  EXPECT_FALSE(operation->isDone());
  // The first step makes some progress but leaves the old scene active. The swap, the final
  // progress of 1 and the callback all come with the second step.
  step();
  EXPECT_FALSE(operation->isDone());
  EXPECT_GT(operation->progress(), 0.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "SceneTest.Menu");
  step();
  EXPECT_TRUE(operation->isDone());
  EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "SceneTest.Arena");
  operation->OnCompleted(Delegate<void(AsyncOperation&)>([&](AsyncOperation&) { ++done; }));
  EXPECT_EQ(done, 2);  // already done: called at once
}

TEST_F(SceneTest, DontDestroyOnLoadDetachesAndSurvives) {
  SceneManager::LoadScene("SceneTest.Arena");
  GameObject* holder = GameObject::Create("Holder");
  // Starts as a child of Holder, so it survives the load only if it is detached first. Holder
  // itself is lost, as the last checks show.
  GameObject* manager = GameObject::Create("Manager", holder->transform());
  manager->transform()->SetPosition({1, 2, 3});
  GameObject::Create("Part", manager->transform());
  DontDestroyOnLoad(manager);
  EXPECT_EQ(manager->transform()->parent(), nullptr);
  // Detaching keeps the world position.
  EXPECT_EQ(manager->transform()->position(), (Vector3{1, 2, 3}));
  Ref<GameObject> ref(manager);
  SceneManager::LoadScene("SceneTest.Menu");
  EXPECT_TRUE(ref);
  // Children go along with the kept object, and Find still reaches them although they are not in
  // the active scene.
  EXPECT_NE(GameObject::Find("Manager/Part"), nullptr);
  EXPECT_EQ(GameObject::Find("Holder"), nullptr);
  EXPECT_EQ(manager->scene(), &engine.dontDestroyOnLoadScene());
}

class UnloadWatcher : public EngineModule {
 public:
  std::vector<std::string> unloaded;
  // Stays at -1 until an unload is reported, which sets it apart from a scene that had no roots.
  int objectsAtUnload = -1;
  void OnSceneUnloading(Scene& scene) override {
    unloaded.push_back(scene.name());
    objectsAtUnload = scene.rootCount();
  }
};

TEST_F(SceneTest, ModulesHearOfUnloadBeforeObjectsGo) {
  UnloadWatcher watcher;
  engine.RegisterModule(watcher);
  SceneManager::LoadScene("SceneTest.Arena");
  SceneManager::LoadScene("SceneTest.Menu");
  // The first entry is the scene that was active before Arena, the second is Arena. Its root count
  // of 3 includes the inactive Hidden and shows that nothing had been destroyed yet.
  ASSERT_EQ(watcher.unloaded.size(), 2u);
  EXPECT_EQ(watcher.unloaded[1], "SceneTest.Arena");
  EXPECT_EQ(watcher.objectsAtUnload, 3);
  engine.UnregisterModule(watcher);
}

}  // namespace
}  // namespace engine::testing
