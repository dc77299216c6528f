#pragma once
// The player's shield gauge: two fills that show the shield's power around the
// cruiser, and the missile-lock warning with its looping beep while any
// missile holds a lock indicator on the player. It follows the shield on
// screen and removes itself when the shield or its cruiser is gone.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class BattleCruiserShields;
class WorldAudioSource;

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class BattleCruiserShieldUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> RightFill;
  engine::Ref<engine::Image> LeftFill;
  engine::Ref<engine::GameObject> MissileLockIndicator;

  void Initialize(BattleCruiserShields* shields);
  bool IsMissileLockWarningOn() const { return static_cast<bool>(_missileLockBeepingSource); }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void stopBeeping();

  engine::Ref<BattleCruiserShields> _ownerShields;
  engine::Ref<WorldAudioSource> _missileLockBeepingSource;
};
