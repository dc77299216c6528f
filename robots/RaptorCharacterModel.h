#pragma once
// The model of a four-legged raptor robot: its only kick probe sits on its tail.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "robots/CharacterModel.h"

class RaptorCharacterModel : public CharacterModel {
 public:
  // The tail bone that carries the tail kick probe.
  engine::Ref<engine::Transform> TailKickProbeParent;

  void CreateKickProbes(float kickProbeScale) override;
  engine::Vector3 GetActiveKickProbePosition() const override;
  void DisableAllKickProbes() override;
  // Not recorded: IsKickProbeActive does not see the tail.
  void SetTailkickProbeEnabled(bool enabled);
  KickTriggerProbe* GetTailKickProbe() const { return _tailKickProbe.get(); }

 private:
  engine::Ref<KickTriggerProbe> _tailKickProbe;
};
