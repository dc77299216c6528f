#pragma once
// The editor's panel for two or more selected objects: their count and the
// buttons that align, distribute and chain them along the screen's
// directions, taken from the editor camera (right along the world axis it is
// closest to, down along world down unless the camera looks down steeply).

#include <array>

#include "editor/LevelEditorEventListener.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class RectTransform;
class Text;
}  // namespace engine

class LevelEditorMultiselectInspector : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> NameLabel;

  static LevelEditorMultiselectInspector* Create(engine::RectTransform* parent);

  void Initialize();
  void refreshVisibility();

  void OnAlignLeftButtonDown();
  void OnAlignHorizontalCenterButtonDown();
  void OnAlignRightButtonDown();
  void OnAlignTopButtonDown();
  void OnAlignVerticalCenterButtonDown();
  void OnAlignBottomButtonDown();
  void OnDistributeHorizontalButtonDown();
  void OnDistributeVerticalButtonDown();
  void OnChainLeftButtonDown();
  void OnChainRightButtonDown();
  void OnChainTopButtonDown();
  void OnChainBottomButtonDown();
  void OnChainHorizontalCenterButtonDown();
  void OnChainVerticalCenterButtonDown();

  // The screen's right as a world axis (unit length, or zero).
  static engine::Vector3 getClampedWorldSpaceVectorForCameraRight(const engine::Camera& camera);
  // The world direction to the screen's bottom.
  static engine::Vector3 getClampedWorldSpaceVectorForCameraUp(const engine::Camera& camera);

 protected:
  void OnDestroy() override;

 private:
  engine::Camera* mainCamera();
  engine::Vector3 right();
  engine::Vector3 down();

  engine::Ref<engine::Camera> _mainCamera;
  bool _hasAddedEventListeners = false;
  std::array<LevelEditorEventListener, 2> _listeners;
};
