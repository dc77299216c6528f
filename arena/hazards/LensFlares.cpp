/*
 * Keeps a single shared flare set-up for the scene and switches it by whether any flare instance
 * is enabled. Instances report to the manager from their enable and disable callbacks; the first
 * report builds the set-up, and the list of reported instances then decides when it goes off. The
 * batch inside it follows one camera, which two global events change while the manager listens,
 * from its Start to its OnDestroy. Each instance also shows or hides its own flare object,
 * depending on the level editor.
 */
#include "arena/hazards/LensFlares.h"

#include <algorithm>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/render/Camera.h"
#include "flow/GameModeManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"

// ---- FlareInstance --------------------------------------------------------------------------------

void FlareInstance::Start() {
  refreshShown();
  // Outside the editor the result of refreshShown does not depend on PreviewInEditor, so only the
  // editor needs to hear about changed values.
  if (!GameModeManager::IsInLevelEditor()) return;
  if (ObjectPlacedInLevel* placed = GetComponentInParent<ObjectPlacedInLevel>())
    placed->AddValueChangedListener(
        ObjectPlacedInLevel::FieldNameCallback::Bind(this, &FlareInstance::onPlacedValueChanged));
}

void FlareInstance::refreshShown() {
  engine::LensFlare* flare = Flare.get();
  if (flare == nullptr) return;
  flare->gameObject()->SetActive(!GameModeManager::IsInLevelEditor() || PreviewInEditor);
}

void FlareInstance::OnEnable() {
  if (FlareManager* flares = FlareManager::Instance()) flares->OnInstanceEnabled(this);
}

void FlareInstance::OnDisable() {
  if (FlareManager* flares = FlareManager::Instance()) flares->OnInstanceDisable(this);
}

// ---- FlareManager ---------------------------------------------------------------------------------

engine::Template FlareManager::MakeTemplate() {
  return engine::Template("FlareManager", [](engine::GameObject& root, const engine::TemplateValues& values) {
    auto* flares = root.AddComponent<FlareManager>();
    // With no FlareSetupTemplate value the name falls back to the built-in set-up, which is taken
    // directly instead of being looked up.
    const std::string setup = values.GetString("FlareSetupTemplate", LensFlareSetup().name());
    flares->FlareSetupTemplate = setup == LensFlareSetup().name() ? &LensFlareSetup() : engine::Template::Find(setup);
  });
}

const engine::Template& FlareManager::LensFlareSetup() {
  // Built on the first call and kept for the whole run, so a pointer to it, as in
  // FlareSetupTemplate, stays valid.
  static const engine::Template setup(
      "Effects/LensFlareSetup", [](engine::GameObject& root, const engine::TemplateValues&) {
        engine::GameObject::Create("LensFlareBatch", root.transform())->AddComponent<engine::LensFlareBatch>();
      });
  return setup;
}

void FlareManager::Awake() {
  Singleton<FlareManager>::Awake();
  _flaresInScene.clear();
}

void FlareManager::Start() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // The flag stops a second subscription and tells OnDestroy whether there is anything to remove.
  if (events == nullptr || _hasAddedEventListeners) return;
  events->AddEventListener(GlobalEvents::LevelEditorCameraViewportRefreshed,
                           engine::Delegate<void()>::Bind(this, &FlareManager::onViewportRefreshed));
  events->AddEventListener<engine::Camera*>(
      GlobalEvents::PlayerCameraEnabled,
      engine::Delegate<void(engine::Camera*)>::Bind(this, &FlareManager::onPlayerCameraEnabled));
  _hasAddedEventListeners = true;
}

void FlareManager::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener(GlobalEvents::LevelEditorCameraViewportRefreshed,
                                engine::Delegate<void()>::Bind(this, &FlareManager::onViewportRefreshed));
    events->RemoveEventListener<engine::Camera*>(
        GlobalEvents::PlayerCameraEnabled,
        engine::Delegate<void(engine::Camera*)>::Bind(this, &FlareManager::onPlayerCameraEnabled));
  }
  _hasAddedEventListeners = false;
}

void FlareManager::OnInstanceEnabled(FlareInstance* instance) {
  if (instance == nullptr) return;
  // An instance already listed is not added twice, because one disable must be enough to empty the
  // list.
  if (std::none_of(_flaresInScene.begin(), _flaresInScene.end(),
                   [instance](const engine::Ref<FlareInstance>& f) { return f.get() == instance; }))
    _flaresInScene.emplace_back(instance);
  if (!_flareSetup) {
    // Without a usable template the instance stays listed, and the next enable tries again.
    if (FlareSetupTemplate == nullptr || !FlareSetupTemplate->valid()) return;
    engine::GameObject* setup = engine::Instantiate(*FlareSetupTemplate);
    _flareSetup = setup;
    _flareBatch = setup->GetComponentInChildren<engine::LensFlareBatch>(true);
    pointBatchAt(engine::Camera::main());
  }
  _flareSetup->SetActive(true);
}

void FlareManager::OnInstanceDisable(FlareInstance* instance) {
  // References that have gone empty are dropped too; left in, they would keep the list from ever
  // being empty and the set-up on.
  std::erase_if(_flaresInScene, [instance](const engine::Ref<FlareInstance>& f) { return !f || f.get() == instance; });
  if (_flaresInScene.empty())
    if (engine::GameObject* setup = _flareSetup.get()) setup->SetActive(false);
}

// Does nothing before the set-up exists, which is why OnInstanceEnabled calls it right after
// making one. A null camera leaves the batch with the camera it had.
void FlareManager::pointBatchAt(engine::Camera* camera) {
  engine::LensFlareBatch* batch = _flareBatch.get();
  if (batch == nullptr || camera == nullptr) return;
  batch->SetCameraToFollow(camera);
}

void FlareManager::onViewportRefreshed() { pointBatchAt(engine::Camera::main()); }

void FlareManager::onPlayerCameraEnabled(engine::Camera* camera) { pointBatchAt(camera); }
