#pragma once
// The saving icon shown while a level spawns. Its shown state outlives a scene
// reload, so an icon up when the player leaves to the main menu shows for one
// more second in the new scene. Timed hides run on real time.

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class RectTransform;
}

class SaveIndicator : public engine::Behaviour {
 public:
  static SaveIndicator* Create(engine::RectTransform* parent);

  // A duration above 0 hides it that many real seconds later; 0 shows it until hidden.
  void Show(float duration);
  // At once for a duration of 0 or less; otherwise after it, unless a timed hide already runs.
  void Hide(float duration);
  void ShouldShowSaveUIIconOnStart();

  static bool IsActiveFlag() { return _isActive; }
  bool IsHiding() const { return _isHiding; }

 protected:
  void OnDisable() override { _isHiding = false; }

 private:
  engine::Routine hideAfter(float duration);

  static inline bool _isActive = false;
  bool _isHiding = false;
};
