#pragma once
// Which camera films the arena for its screens: the arena's own camera, or
// the arena camera a level places (the last one registered wins). What is
// here so far: registering and forgetting a level's camera, and showing the
// title logo; the title-screen and preview cameras come with the arena code.

#include "core/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class LevelEditorArenaCamera;

class ArenaCameraManager : public Singleton<ArenaCameraManager> {
 public:
  // The arena's own camera (set on the template).
  engine::Ref<engine::Camera> ArenaCamera;
  engine::Ref<engine::GameObject> TitleScreenLogo;

  void SetTitleScreenLogoVisible(bool visible) {
    _isTitleScreenLogoVisible = visible;
    if (TitleScreenLogo) TitleScreenLogo->SetActive(visible);
  }
  bool IsTitleScreenLogoVisible() const { return _isTitleScreenLogoVisible; }

  // Makes it the level's arena camera: the arena's own camera goes off and
  // the screens show its picture as its flags say.
  void RegisterArenaCamera(LevelEditorArenaCamera* camera);
  // Only for the current one: forgets it, turns the arena's own camera back
  // on and resets the screens to the normal lit picture.
  void DeRegisterArenaCamera(LevelEditorArenaCamera* camera);
  LevelEditorArenaCamera* GetCurrentArenaCamera() const { return _currentArenaCamera.get(); }

 private:
  void setArenaCameraEnabled(bool enabled);
  engine::Ref<LevelEditorArenaCamera> _currentArenaCamera;
  bool _isTitleScreenLogoVisible = false;
};
