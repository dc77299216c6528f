// A small scene that exercises the engine without any device: spinning
// objects, a routine that spawns and destroys, and a template.
#include "HeadlessScenario.h"

#include "engine/Prelude.h"
#include "engine/core/Template.h"

namespace vornak::headless {
namespace {

int g_spawned = 0;
int g_destroyed = 0;

// Turns its object at a steady rate.
class Spinner : public Behaviour {
 public:
  float degreesPerSecond = 90.0f;

 protected:
  void Update() override { transform()->Rotate(0, degreesPerSecond * Time::deltaTime(), 0); }
};

// Counts its own end.
class Debris : public Behaviour {
 protected:
  void OnDestroy() override { ++g_destroyed; }
};

// Spawns debris from a template every few tenths of a second and lets it go.
class Spawner : public Behaviour {
 protected:
  void Start() override { StartRoutine(SpawnLoop()); }

 private:
  Routine SpawnLoop() {
    const engine::Template debris("HeadlessDebris", [](GameObject& root, const engine::TemplateValues&) {
      root.AddComponent<Debris>();
      root.AddComponent<Spinner>()->degreesPerSecond = 360.0f;
    });
    for (int i = 0; i < 5; ++i) {
      co_await Wait::Seconds(0.2f);
      GameObject* piece =
          engine::Instantiate(debris, nullptr, Vector3{static_cast<float>(i), 0, 0}, Quaternion::identity());
      ++g_spawned;
      Destroy(piece, 0.3f);
    }
    Debug::Log("[HeadlessDemo] spawned {} pieces", g_spawned);
  }
};

}  // namespace

void RegisterDemoScene() {
  SceneManager::RegisterScene("HeadlessDemo", [](Scene&) {
    g_spawned = 0;
    g_destroyed = 0;
    GameObject* arena = GameObject::Create("Arena");
    for (int i = 0; i < 4; ++i) {
      GameObject::Create("Pillar " + std::to_string(i), arena->transform())->AddComponent<Spinner>();
    }
    GameObject::Create("Spawner")->AddComponent<Spawner>();
  });
}

bool DemoSucceeded() { return g_spawned == 5 && g_destroyed == 5; }

namespace {

const HeadlessScenarioRegistration kScenario({
    "demo",
    "load the headless demo scene (runs 2 seconds unless told otherwise)",
    2.0,
    nullptr,
    [] {
      RegisterDemoScene();
      engine::SceneManager::LoadScene("HeadlessDemo");
    },
    &DemoSucceeded,
    nullptr,
    "the demo did not run its course",
});

}  // namespace

}  // namespace vornak::headless
