/*
 * Makes the bot's body probe from a factory template and ties it into the base model's kick
 * handling: switching all probes off covers it too, and it answers for the kick position only
 * while its object is active.
 */
#include "ai/enemies/AnalysisBotCharacterModel.h"

#include "ai/enemies/EnemyFactory.h"
#include "engine/core/GameObject.h"
#include "robots/KickTriggerProbe.h"

void AnalysisBotCharacterModel::CreateKickProbes(float kickProbeScale) {
  _bodyKickProbe =
      createKickProbe(EnemyFactory::AnalysisBotBodyKickProbeTemplate, BodyKickProbeParent.get(), kickProbeScale);
}

void AnalysisBotCharacterModel::SetBodyKickProbeEnabled(bool enabled) {
  // While no probe is held, the switch does nothing.
  if (KickTriggerProbe* probe = _bodyKickProbe.get()) probe->gameObject()->SetActive(enabled);
}

void AnalysisBotCharacterModel::DisableAllKickProbes() {
  CharacterModel::DisableAllKickProbes();
  SetBodyKickProbeEnabled(false);
}

engine::Vector3 AnalysisBotCharacterModel::GetActiveKickProbePosition() const {
  if (const KickTriggerProbe* probe = _bodyKickProbe.get(); probe != nullptr && probe->gameObject()->activeSelf())
    return probe->transform()->position();
  // With the body probe off or not made, the base model answers.
  return CharacterModel::GetActiveKickProbePosition();
}

// The commentator's mouth animator stops with the robot (none on these models yet).
void AnalysisBotCharacterModel::OnCharacterDied() { CharacterModel::OnCharacterDied(); }
