#pragma once
// The arena's overview camera: it frames the commentators during play, shows
// the title screen's level behind the menu, and while the players stand in
// the upgrade room pans over to a preview of the next level (a level's
// matching preview camera, else the wide view). A level's own arena camera
// replaces it while it is in the level.

#include "arena/cameras/ArenaCameraTarget.h"
#include "core/Singleton.h"
#include "core/util/TweenHash.h"
#include "core/util/TweenMover.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

class LevelEditorArenaCamera;
class LevelEditorPreviewCamera;

class ArenaCameraManager : public Singleton<ArenaCameraManager> {
 public:
  engine::Ref<engine::Transform> ArenaCameraTransform;
  engine::Ref<engine::Camera> ArenaCamera;
  engine::Ref<TweenMover> ArenaCameraMover;
  engine::Ref<ArenaCameraTarget> CommentatorTarget;
  engine::Ref<ArenaCameraTarget> WideArenaTarget;
  engine::Ref<engine::Camera> TitleScreenLevelCamera;
  engine::Ref<engine::Camera> TitleScreenLogoCamera;
  engine::Ref<engine::GameObject> TitleScreenLogo;
  TweenHash PanHash;

  void SetArenaPreviewModeActive(bool active);
  void SnapToView(const ArenaCameraTarget* target);
  void PanToView(const ArenaCameraTarget* target) { PanToView(target, PanHash); }
  void PanToView(const ArenaCameraTarget* target, const TweenHash& settings);
  void OnPreviewCameraSpawned(LevelEditorPreviewCamera* previewCamera);
  bool IsWaitingForPreviewCameraToSpawn() const { return _isWaitingForPreviewCameraToSpawn; }
  void WaitForPreviewCameraToSpawnThenPanToIt() { _isWaitingForPreviewCameraToSpawn = true; }
  void ShowTitleScreenCamera();
  void HideTitleScreenCamera();
  void SetTitleScreenLogoVisible(bool visible);
  void TurnOffArenaCamera() { setArenaCameraEnabled(false); }
  void TurnOnArenaCamera() { setArenaCameraEnabled(true); }
  void RegisterArenaCamera(LevelEditorArenaCamera* camera);
  void DeRegisterArenaCamera(const LevelEditorArenaCamera* camera);
  void ReparentPlayerCamera(float travelTime, const engine::Delegate<void()>& onComplete);

  bool IsInArenaPreviewMode() const { return _isInArenaPreviewMode; }
  LevelEditorArenaCamera* GetCurrentLevelEditorArenaCamera() const { return _currentLevelEditorArenaCamera.get(); }

 protected:
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void onLiftArrivedOrGameRestarted();
  void refreshLogoCameraRect();
  void setArenaCameraEnabled(bool enabled);
  static bool acceptsCurrentTier(const LevelEditorPreviewCamera& previewCamera);

  bool _isInArenaPreviewMode = false;
  bool _isWaitingForPreviewCameraToSpawn = false;
  bool _hasPannedToLevelPreview = false;
  float _arenaPreviewActivationTime = 0.0f;
  engine::Ref<LevelEditorArenaCamera> _currentLevelEditorArenaCamera;
  bool _hasAddedListeners = false;
};
