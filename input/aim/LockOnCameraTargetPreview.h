#pragma once
// The camera-aim preview: shown while camera aiming runs, its visual
// elements on the aiming candidate (hidden while there is none), the
// animation playing again for every new candidate.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
}
class CameraAimTargetingRightPad;
class Character;
class FollowWorldPosition;

class LockOnCameraTargetPreview : public engine::Behaviour {
 public:
  engine::Ref<FollowWorldPosition> _followWorldPosition;
  engine::Ref<engine::Animation> _animation;
  std::vector<engine::Ref<engine::GameObject>> _visualElements;

  void Reset();
  void OnCameraLookEntered(CameraAimTargetingRightPad* pad);
  void OnCameraLookExited(CameraAimTargetingRightPad* pad);
  bool IsShowing() const { return _isShowing; }

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void setElementsShown(bool shown);
  void updatePosition(const Character* candidate);

  bool _isShowing = false;
  engine::Ref<CameraAimTargetingRightPad> _cameraAimTargetingRightPad;
  engine::Ref<Character> _lastEnemyTarget;
  bool _listening = false;
};
