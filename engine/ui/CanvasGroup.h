#pragma once
// Alpha, interactivity and raycast blocking for a whole branch of the UI.
// Groups multiply down the hierarchy until one that ignores its parents.

#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasGroup final : public UIBehaviour {
 public:
  float alpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = alpha; }
  bool interactable() const { return _interactable; }
  void SetInteractable(bool on);
  bool blocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }
  bool ignoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }

  // Whether the groups above `object` (itself included) let its controls
  // take input / its graphics take raycasts.
  static bool AllowsInteraction(const GameObject* object);
  static bool AllowsRaycasts(const GameObject* object);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void NotifySelectables();
  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace engine
