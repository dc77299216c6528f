/*
 * Builds the station scene as a template and runs its jetpack traffic and its count of stored
 * humans. BeginSpawningJetpackBots opens a quick phase, then Update launches a robot whenever the
 * time in _nextJetpackSpawnTime has passed; a negative value there switches launching off. While
 * the cinematic manager reports a harvest, Update also copies the saved count into the label. The
 * change to the harvest stops the launches before it switches the animation, and the explosion
 * follows a wait in a routine.
 */
#include "story/chapters/CentauriStationScene.h"

#include "core/persistence/GameDataManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/ui/Text.h"
#include "story/chapters/CentauriJetpackMover.h"
#include "story/chapters/CentauriStationCinematicManager.h"

namespace {

// Without a manager the answer is false, so the scene then hides its counter on waking and leaves
// the number alone.
bool managerIsHarvesting() {
  const CentauriStationCinematicManager* manager = CentauriStationCinematicManager::Instance();
  return manager != nullptr && manager->IsHarvestingActive();
}

void setShown(engine::Component* component, bool shown) {
  if (component != nullptr) component->gameObject()->SetActive(shown);
}

}  // namespace

engine::Template CentauriStationScene::MakeTemplate() {
  return engine::Template("Story/CentauriStationScene", [](engine::GameObject& root, const engine::TemplateValues& v) {
    root.transform()->SetPosition(v.GetVector3("position", engine::Vector3(0.0f, 140.0f, 220.0f)));
    auto* scene = root.AddComponent<CentauriStationScene>();
    auto point = [&root](const char* name, const engine::Vector3& at) {
      engine::GameObject* marker = engine::GameObject::Create(name, root.transform());
      marker->transform()->SetLocalPosition(at);
      return engine::Ref<engine::Transform>(marker->transform());
    };
    for (int i = 0; i < 3; ++i) {
      // Centres the three points on zero, 12 units apart: i = 0, 1, 2 gives x = -12, 0, 12. The
      // launch points lie 60 lower, at -72, -60 and -48.
      const float x = static_cast<float>(i - 1) * 12.0f;
      scene->JetpackSpawnPoints.push_back(point("JetpackSpawnPoint", engine::Vector3(x - 60.0f, -20.0f, -40.0f)));
      scene->JetpackDestinationPoints.push_back(point("JetpackDestination", engine::Vector3(x, 0.0f, 0.0f)));
    }
    scene->CentauriJetpackerTemplate.Template =
        engine::Template("Story/CentauriJetpacker", [](engine::GameObject& robot, const engine::TemplateValues&) {
          robot.AddComponent<PooledObject>();
          auto* mover = robot.AddComponent<CentauriJetpackMover>();
          mover->ParticleSystemObject = engine::GameObject::Create("JetFlame", robot.transform());
          mover->MoveFromShipHash.TimeToTravel = 0.6f;
          mover->MoveToStationHash.TimeToTravel = 6.0f;
          mover->ScaleDownHash.TimeToTravel = 6.0f;
        });
    scene->HumansInStorageCanvas = engine::GameObject::Create("HumansInStorageCanvas", root.transform());
    scene->TimeBetweenInitialJetpackSpawns = {v.GetFloat("initialSpawnMin", 0.4f), v.GetFloat("initialSpawnMax", 0.9f)};
    scene->TimeBetweenJetpackSpawns = {v.GetFloat("spawnMin", 2.0f), v.GetFloat("spawnMax", 4.0f)};
    scene->TimeToTransitionToSlowerSpawns = v.GetFloat("timeToSlowerSpawns", 10.0f);
    scene->WaitBeforeExplodingStation = v.GetFloat("waitBeforeExploding", 3.0f);
  });
}

void CentauriStationScene::Awake() {
  _nextJetpackSpawnTime = -1.0f;
  if (engine::GameObject* counter = HumansInStorageCanvas.get()) counter->SetActive(managerIsHarvesting());
  setShown(HarvestCompleteLabel.get(), false);
  CentauriJetpackerTemplate.AddPoolReference = true;
}

// Restarts the state from its beginning on layer 0. With an animator that is missing, inactive or
// disabled the request is dropped, not kept for later.
void CentauriStationScene::PlayState(const char* state) {
  if (engine::Animator* animator = Animator.get(); animator != nullptr && animator->isActiveAndEnabled())
    animator->Play(state, 0, 0.0f);
}

void CentauriStationScene::Update() {
  if (managerIsHarvesting())
    if (engine::Text* label = NumHumansStoredLabel.get())
      if (GameDataManager* data = GameDataManager::Instance()) {
        // The label's text changes only with the count.
        const int count = data->GetNumHumansInStorage();
        // _lastShownCount starts at -1, so a first count of 0 is still written to the label.
        if (count != _lastShownCount) {
          _lastShownCount = count;
          _countText = std::to_string(count);
          label->SetText(_countText);
        }
      }
  const float now = engine::Time::time();
  if (_nextJetpackSpawnTime < 0.0f || now <= _nextJetpackSpawnTime) return;
  launchJetpackBot();
  // The phase is chosen at each launch. With the template's defaults and a start at 100 s,
  // launches up to 110 s are followed by a gap of 0.4 to 0.9 s, later ones by 2 to 4 s.
  const MinMaxRange& spacing =
      now > _timeToTransitionToSlowSpawning ? TimeBetweenJetpackSpawns : TimeBetweenInitialJetpackSpawns;
  _nextJetpackSpawnTime = now + spacing.GetRandomValue();
}

void CentauriStationScene::BeginSpawningJetpackBots() {
  const float now = engine::Time::time();
  // The next launch is due at once, so the first Update with a later clock adds a third robot to
  // the two started below. A repeated call begins the quick phase anew, but the turn of the launch
  // points carries on.
  _nextJetpackSpawnTime = now;
  _timeToTransitionToSlowSpawning = now + TimeToTransitionToSlowerSpawns;
  launchJetpackBot();
  launchJetpackBot();
}

void CentauriStationScene::launchJetpackBot() {
  if (JetpackSpawnPoints.empty() || JetpackDestinationPoints.empty()) return;
  // The list is public and may have shrunk since the last launch, so the index is checked before
  // its use as well as after the increment.
  if (_spawnIndex >= static_cast<int>(JetpackSpawnPoints.size())) _spawnIndex = 0;
  const engine::Transform* from = JetpackSpawnPoints[static_cast<std::size_t>(_spawnIndex)].get();
  const int pick = engine::Random::Range(0, static_cast<int>(JetpackDestinationPoints.size()));
  const engine::Transform* to = JetpackDestinationPoints[static_cast<std::size_t>(pick)].get();
  if (++_spawnIndex >= static_cast<int>(JetpackSpawnPoints.size())) _spawnIndex = 0;
  // The index has already moved on, so an empty launch point costs one turn and does not block the
  // points after it.
  if (from == nullptr || to == nullptr) return;
  engine::Transform* robot = CentauriJetpackerTemplate.InstantiateNewObject();
  if (robot == nullptr) return;
  robot->SetPosition(from->position());
  robot->SetRotation(from->rotation());
  ++_numLaunched;
  if (auto* mover = robot->gameObject()->GetComponent<CentauriJetpackMover>())
    mover->LaunchFromShipAndMoveTo(to->position());
}

void CentauriStationScene::TransitionToHarvestInProgressIfNotAlreadyThere() {
  // Nothing in this class clears the flag, so repeated calls during the harvest do not restart the
  // animation.
  if (_isShowingHarvestInProgress) return;
  _isShowingHarvestInProgress = true;
  StopSpawningJetpackBots();
  PlayState("HarvestInProgress");
}

void CentauriStationScene::ExplodeStation() {
  setShown(HarvestCompleteLabel.get(), true);
  setShown(NumHumansStoredLabel.get(), false);
  setShown(NumHumansDescriptionLabel.get(), false);
  StartRoutine(explodeAfterWait());
}

engine::Routine CentauriStationScene::explodeAfterWait() {
  co_await engine::Wait::Seconds(WaitBeforeExplodingStation);
  setShown(HarvestCompleteLabel.get(), false);
  PlayState("Explode");
}
