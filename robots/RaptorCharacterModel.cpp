/*
 * Gives the shared model interface a single probe on the tail, and falls back to the base model
 * where the tail has no answer.
 */
#include "robots/RaptorCharacterModel.h"

#include "ai/enemies/EnemyFactory.h"
#include "engine/core/GameObject.h"
#include "robots/KickTriggerProbe.h"

// The base version is not called, so no other kick probe is created here.
void RaptorCharacterModel::CreateKickProbes(float kickProbeScale) {
  _tailKickProbe =
      createKickProbe(EnemyFactory::TailKickTriggerProbeTemplate, TailKickProbeParent.get(), kickProbeScale);
}

engine::Vector3 RaptorCharacterModel::GetActiveKickProbePosition() const {
  if (const KickTriggerProbe* tail = _tailKickProbe.get(); tail != nullptr && tail->gameObject()->activeSelf())
    return tail->transform()->position();
  return CharacterModel::GetActiveKickProbePosition();
}

// The tail probe lives outside the base class's set, so it has to be switched off separately.
void RaptorCharacterModel::DisableAllKickProbes() {
  CharacterModel::DisableAllKickProbes();
  SetTailkickProbeEnabled(false);
}

void RaptorCharacterModel::SetTailkickProbeEnabled(bool enabled) {
  if (KickTriggerProbe* tail = _tailKickProbe.get()) tail->gameObject()->SetActive(enabled);
}
