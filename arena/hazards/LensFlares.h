#pragma once
// Lens flares of level props: each FlareInstance shows its flare (in the
// level editor only when it asks to be previewed), and the FlareManager
// keeps the one flare set-up of the scene, whose batch draws every flare
// through its own camera: made on the first enabled flare and pointed at the
// main camera, switched off when the last flare is disabled and on again
// with the next, and pointed at the player's camera when that is enabled.

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/LensFlare.h"

namespace engine {
class Camera;
}

class FlareInstance : public engine::Behaviour {
 public:
  bool PreviewInEditor = false;
  engine::Ref<engine::LensFlare> Flare;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void refreshShown();
  void onPlacedValueChanged(const std::string& /*fieldName*/) { refreshShown(); }
};

class FlareManager : public Singleton<FlareManager> {
 public:
  const engine::Template* FlareSetupTemplate = nullptr;

  // The scene's manager (data/templates/FlareManager.json names its set-up).
  static engine::Template MakeTemplate();
  // The set-up our flares are drawn by: an object holding the batch.
  static const engine::Template& LensFlareSetup();

  void OnInstanceEnabled(FlareInstance* instance);
  void OnInstanceDisable(FlareInstance* instance);
  engine::GameObject* GetFlareSetup() const { return _flareSetup.get(); }
  engine::LensFlareBatch* GetFlareBatch() const { return _flareBatch.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void pointBatchAt(engine::Camera* camera);
  void onViewportRefreshed();
  void onPlayerCameraEnabled(engine::Camera* camera);

  engine::Ref<engine::GameObject> _flareSetup;
  engine::Ref<engine::LensFlareBatch> _flareBatch;
  std::vector<engine::Ref<FlareInstance>> _flaresInScene;
  bool _hasAddedEventListeners = false;
};
