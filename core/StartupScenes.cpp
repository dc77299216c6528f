#include "core/StartupScenes.h"

#include <exception>
#include <string>

#include "ai/AIManager.h"
#include "ai/EnemyFactory.h"
#include "ai/EnemyTemplates.h"
#include "ai/WeaponAITuningManager.h"
#include "combat/melee/AttackManager.h"
#include "combat/melee/WeaponManager.h"
#include "combat/projectiles/ProjectileManager.h"
#include "core/CacheManager.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/OmbreltSplashAnimation.h"
#include "core/SceneTransitionManager.h"
#include "core/SplashScreenFlowManager.h"
#include "core/TimeManager.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "core/persistence/FeatureFlagManager.h"
#include "core/persistence/GameDataManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "flow/GameFlowManager.h"
#include "input/InputManager.h"
#include "platform/MobileServicesManager.h"
#include "robots/CharacterAnimationManager.h"
#include "robots/CharacterTracker.h"
#include "robots/HumanoidModel.h"
#include "robots/MultiplayerCharacterCustomizationManager.h"
#include "robots/RobotTemplates.h"
#include "ui/photo/PhotoManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/GameUIRootBuilder.h"
#include "ui/root/SaveDataResetDialog.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/title/TitleScreenUI.h"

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
  // On phones the splash's repository survives scene loads and stays the one
  // in use; with record files it ended with the splash and a new one is made.
  if (DataRepository::Instance() == nullptr) Make<DataRepository>("DataRepository");
  Make<GameFlowManager>("GameFlowManager");
  Make<TimeManager>("TimeManager");
  Make<DelegateScheduler>("DelegateScheduler");
  Make<InputManager>("InputManager");
  GameUIRootBuilder::Build();
  Make<PhotoManager>("PhotoManager");
  Make<SettingsManager>("SettingsManager");
  Make<LocalizationManager>("LocalizationManager");
  Make<GameDataManager>("GameDataManager");
  Make<SceneTransitionManager>("SceneTransitionManager");
  Make<CacheManager>("CacheManager");
  engine::Instantiate(AttackManager::MakeTemplate());
  engine::Instantiate(WeaponManager::MakeTemplate());
  engine::Instantiate(ProjectileManager::MakeTemplate());
  // The robots: their registry, their clip lengths, the bodies online players pick (ours first).
  Make<CharacterTracker>("CharacterTracker");
  Make<CharacterAnimationManager>("CharacterAnimationManager");
  Make<MultiplayerCharacterCustomizationManager>("MultiplayerCharacterCustomizationManager", nullptr,
                                                 [](MultiplayerCharacterCustomizationManager& customization) {
                                                   CharacterModelCustomizationEntry humanoid;
                                                   humanoid.Name = "RobotBodyDefault";
                                                   humanoid.CharacterModelTemplate = HumanoidModel::GetTemplate();
                                                   customization.CharacterModels.push_back(std::move(humanoid));
                                                 });
  // The AI: its manager, the per-weapon tuning, the enemy kinds and their factory.
  EnemyTemplates::Register();
  engine::Instantiate(AIManager::MakeTemplate());
  engine::Instantiate(WeaponAITuningManager::MakeTemplate());
  engine::Instantiate(EnemyFactory::MakeTemplate());
  Make<GameplaySceneStartup>("GameplaySceneStartup");
}

}  // namespace

void StartupScenes::Register() {
  RobotTemplates::Register();
  engine::SceneManager::RegisterScene(SplashSceneName, BuildSplash);
  engine::SceneManager::RegisterScene(GameplaySceneName, BuildGameplay);
}

void GameplaySceneStartup::Start() {
  ++StartCount;
  if (FeatureFlagManager* flags = FeatureFlagManager::Instance()) flags->Initialize();
  if (InputManager* input = InputManager::Instance()) input->Initialize();
  GameUIRoot* ui = GameUIRoot::Instance();
  if (ui != nullptr) ui->InitializeUI();
  DataRepository* repo = DataRepository::Instance();
  if (repo != nullptr) repo->Initialize();
  SettingsManager* settings = SettingsManager::Instance();
  if (settings != nullptr) settings->Initialize();
  if (LocalizationManager* loc = LocalizationManager::Instance()) {
    try {
      loc->Initialize();
    } catch (const std::exception& e) {
      engine::Debug::LogWarning("[Startup] the interface texts could not be loaded: {}", e.what());
    }
  }
  GameFlowManager* flow = GameFlowManager::Instance();
  if (flow != nullptr && settings != nullptr) flow->SetFirstTimeSeeingTitleScreen(!settings->HadSettingsDataSaved());
  if (GameDataManager* data = GameDataManager::Instance()) data->Initialize();
  // The saved bindings, once the settings record is read.
  if (InputManager* input = InputManager::Instance()) {
    input->LoadControllerSettings();
    input->MigrateInputMappings();
  }
  // Saved data that failed from its file and its backup is named to the
  // player; closing the notice lets the game save over it.
  if (repo != nullptr && !repo->GetLoadedDataCorruptWithNoRecovery().empty()) {
    if (ui != nullptr && ui->SaveDataResetDialog) {
      ui->SaveDataResetDialog->Show(repo->GetLoadedDataCorruptWithNoRecovery());
    } else {
      repo->OnSaveDataResetAnswered(false);
    }
  }
  if (ui != nullptr && ui->TitleScreenUI && (flow == nullptr || flow->GetCurrentGameMode() == GameMode::None)) {
    ui->TitleScreenUI->Show();
    ui->RefreshCursorEnabled();
  }
  engine::Debug::Log("[Startup] gameplay scene started ({})", StartCount);
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->Dispatch(GlobalEvents::GameInitializtionCompleted);
  }
}
