#pragma once
// The analysis bots' model: its kick is one probe on the body instead of the
// leg probes, switched on by the kick animation.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "robots/CharacterModel.h"

class KickTriggerProbe;

class AnalysisBotCharacterModel : public CharacterModel {
 public:
  engine::Ref<engine::Transform> BodyKickProbeParent;

  void CreateKickProbes(float kickProbeScale) override;
  void SetBodyKickProbeEnabled(bool enabled);
  // For the kick animation's events.
  void EnableBodyKickProbe() { SetBodyKickProbeEnabled(true); }
  void DisableAllKickProbes() override;
  engine::Vector3 GetActiveKickProbePosition() const override;
  void OnCharacterDied() override;
  KickTriggerProbe* GetBodyKickProbe() const { return _bodyKickProbe.get(); }

 private:
  engine::Ref<KickTriggerProbe> _bodyKickProbe;
};
