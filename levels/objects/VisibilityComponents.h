#pragma once
// Small components that let a template look different in the level editor
// and in play, or let the level's author switch parts of it on and off: parts
// hidden by a switch, parts hidden only in the editor, shadow casting, the
// colliders switched off in play, renderers shown only in the editor, parts
// hidden for badly proportioned scales, and the marker of objects hidden with
// the editor's special objects.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "levels/objects/LevelEditorFields.h"

namespace engine {
class GameObject;
class Renderer;
class Transform;
}  // namespace engine

class ToggleVisibilityFromLevelEditor : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  bool HideParts = false;
  std::vector<engine::Ref<engine::Transform>> PartsToHide;
  void RefreshVisibility();
  VORNAK_LEVEL_EDITOR_FIELDS(ToggleVisibilityFromLevelEditor)

 protected:
  void Start() override;

 private:
  void onValueChanged(const std::string&) { RefreshVisibility(); }
};

class HidePartsInLevelEditor : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  bool HideInLevelEditor = false;
  std::vector<engine::Ref<engine::Transform>> PartsToHide;
  void RefreshVisibility();
  VORNAK_LEVEL_EDITOR_FIELDS(HidePartsInLevelEditor)

 protected:
  void Start() override;

 private:
  void onValueChanged(const std::string&) { RefreshVisibility(); }
};

class CastsShadowsToggle : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  bool CastsShadows = false;
  std::vector<engine::Ref<engine::Renderer>> Renderers;
  void RefreshShadows();
  VORNAK_LEVEL_EDITOR_FIELDS(CastsShadowsToggle)

 protected:
  void Start() override;

 private:
  void onValueChanged(const std::string&) { RefreshShadows(); }
};

class LevelEditorDisableColliders : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  bool DisableColliders = false;
  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorDisableColliders)

 protected:
  void Start() override;
};

class ShowRendererOnlyInLevelEditor : public engine::Behaviour {
 public:
  bool DisableGameObject = false;

 protected:
  void Start() override;
};

class DisableForScaleRatios : public engine::Behaviour {
 public:
  float RatioToDisable = 0.0f;
  std::vector<engine::Ref<engine::GameObject>> ObjectsToDisable;
  // Whether a local scale is badly proportioned for this ratio.
  static bool IsBadlyProportioned(const engine::Vector3& scale, float ratioToDisable);
  void Refresh();

 protected:
  void Start() override { Refresh(); }
  void Update() override;

 private:
  float _timeLastChecked = 0.0f;
};

// Marker: a section member that finds it, when created in the level editor,
// hides its object while the editor hides its special objects.
class LevelEditorHideWithSpecialObjects : public engine::Behaviour {};
