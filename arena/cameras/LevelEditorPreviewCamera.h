#pragma once
// A level maker's viewpoint for the arena camera's preview of the level in
// the upgrade room, optionally limited to some difficulty tiers (or story
// difficulties). It carries a small preview camera the editor can show.

#include "arena/cameras/ArenaCameraTarget.h"
#include "core/persistence/records/DifficultyTier.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "levels/objects/ArenaObjects.h"
#include "levels/objects/LevelEditorFields.h"

class LevelEditorPreviewCamera : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  bool PreviewInLevelEditor = false;
  bool AllDifficulties = true;
  bool Bronze = false;
  bool Silver = false;
  bool Gold = false;
  bool Diamond = false;
  bool Titanium = false;
  bool Uranium = false;
  bool Insanium = false;
  bool Story_Normal = false;
  bool Story_Hard = false;
  bool Story_Insane = false;
  engine::Ref<LevelEditorCameraOptionsTweaker> OptionsTweaker;
  engine::Ref<ArenaCameraTarget> CameraTarget;
  engine::Ref<engine::Camera> PreviewCamera;

  bool IsCompatibleWithDifficulty(DifficultyTier tier) const;
  void SetPreviewCameraVisibility(bool turnOn);

  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorPreviewCamera)

 protected:
  void Start() override;

 private:
  void onValueChanged(const std::string& fieldName);
};
