#include "core/StartupScenes.h"

#include <string>

#include "combat/melee/AttackManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/OmbreltSplashAnimation.h"
#include "core/SceneTransitionManager.h"
#include "core/SplashScreenFlowManager.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "core/persistence/FeatureFlagManager.h"
#include "core/persistence/GameDataManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "flow/GameFlowManager.h"
#include "platform/MobileServicesManager.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"

namespace {

// Makes an object whose component wakes only after `configure` has set its fields.
template <class T, class F>
T* Make(const char* name, engine::Transform* parent, F configure) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->SetActive(false);
  T* component = object->AddComponent<T>();
  configure(*component);
  object->SetActive(true);
  return component;
}

template <class T>
T* Make(const char* name) {
  return engine::GameObject::Create(name)->AddComponent<T>();
}

engine::GameObject* Part(const char* name, engine::Transform* parent) {
  return engine::GameObject::Create(name, parent);
}

void BuildSplash(engine::Scene&) {
  Make<ExperimentalBranchManager>("ExperimentalBranchManager");
  Make<MobileServicesManager>("MobileServicesManager");  // before the repository, which waits for its sign-in
  Make<DataRepository>("DataRepository");
  engine::GameObject* panel = engine::GameObject::Create("SaveDataManagementGroup");
  engine::Transform* p = panel->transform();
  Make<SplashScreenFlowManager>("SplashScreenFlowManager", nullptr, [&](SplashScreenFlowManager& flow) {
    flow.GameplaySceneName = StartupScenes::GameplaySceneName;
    flow.SaveDataManagementGroup = panel;
    flow.SaveDataLabel = Part("SaveDataLabel", p);
    flow.GoToNextSceneButton = Part("GoToNextSceneButton", p);
    flow.ResetDataButton = Part("ResetDataButton", p);
    flow.ResetDataButtonConfirm = Part("ResetDataButtonConfirm", p);
    flow.ResetLevelEditorDataButton = Part("ResetLevelEditorDataButton", p);
    flow.ResetLevelEditorDataButtonConfirm = Part("ResetLevelEditorDataButtonConfirm", p);
    flow.ReallySureText = Part("ReallySureText", p);
    flow.EditorReallySureText = Part("EditorReallySureText", p);
  });
  Make<OmbreltSplashAnimation>("OmbreltSplashAnimation");
}

void BuildGameplay(engine::Scene&) {
  Make<GlobalEventManager>("GlobalEventManager");
  Make<ExperimentalBranchManager>("ExperimentalBranchManager");
  Make<FeatureFlagManager>("FeatureFlagManager");
  Make<DataRepository>("DataRepository");  // on phones the splash's repository stays and this one goes
  Make<GameFlowManager>("GameFlowManager");
  Make<SettingsManager>("SettingsManager");
  Make<LocalizationManager>("LocalizationManager");
  Make<GameDataManager>("GameDataManager");
  Make<SceneTransitionManager>("SceneTransitionManager");
  engine::Instantiate(AttackManager::MakeTemplate());
  Make<GameplaySceneStartup>("GameplaySceneStartup");
}

}  // namespace

void StartupScenes::Register() {
  engine::SceneManager::RegisterScene(SplashSceneName, BuildSplash);
  engine::SceneManager::RegisterScene(GameplaySceneName, BuildGameplay);
}

void GameplaySceneStartup::Start() {
  ++StartCount;
  if (FeatureFlagManager* flags = FeatureFlagManager::Instance()) flags->Initialize();
  DataRepository* repo = DataRepository::Instance();
  if (repo != nullptr) repo->Initialize();
  if (SettingsManager* settings = SettingsManager::Instance()) settings->Initialize();
  if (GameDataManager* data = GameDataManager::Instance()) data->Initialize();
  if (repo != nullptr && !repo->GetLoadedDataCorruptWithNoRecovery().empty()) {
    std::string keys;
    for (const std::string& key : repo->GetLoadedDataCorruptWithNoRecovery()) keys += (keys.empty() ? "" : ", ") + key;
    engine::Debug::LogWarning("Saved data could not be loaded and is offered for reset: {}", keys);
  }
  engine::Debug::Log("[Startup] gameplay scene started ({})", StartCount);
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->Dispatch(GlobalEvents::GameInitializtionCompleted);
  }
}
