/*
 * Starts and stops a particle effect, along with the effects below it, for trigger zones and level
 * animations. In play, Start registers the object with its zones, and each activation must pass
 * the once-only and waiting tests before the effect plays. Animations and the inspector's button
 * reach the play and stop methods directly, so they neither obey those tests nor change the
 * recorded time.
 */
#include "levels/objects/TriggeredVFX.h"

#include "ai/controllers/AIManager.h"
#include "core/util/StringUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "flow/GameFlowManager.h"
#include "levels/triggers/SimpleTriggerReceiver.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(TriggeredVFX, void,
                                  ({VORNAK_FIELD(TriggeredVFX, ActivationTriggers, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(TriggeredVFX, OnlyTriggerOnce, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(TriggeredVFX, WaitBetweenActivations, IncludeInLevelEditor::Plain())}),
                                  ({VORNAK_ANIMATION_METHOD(TriggeredVFX, PlayParticleSystem, CallFromAnimation{}),
                                    VORNAK_ANIMATION_METHOD(TriggeredVFX, StopParticleSystem, CallFromAnimation{}),
                                    VORNAK_INSPECTOR_METHOD(TriggeredVFX, Test, IncludeInLevelEditor::Plain())}))

namespace {

// The effect and every effect below it.
template <class F>
void forEffectWithChildren(engine::ParticleSystem* effect, F&& apply) {
  if (effect == nullptr) return;
  for (engine::ParticleSystem* each : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) apply(*each);
}

}  // namespace

void TriggeredVFX::Start() {
  if (GameFlowManager::IsInEditorMode()) return;
  // A negative time stands for "not triggered yet", which lets the first activation past the
  // once-only test.
  _lastTimeTriggered = -1.0f;
  RegisterReceiverWithZones(this, ActivationTriggers);
}

void TriggeredVFX::ActivateFromTrigger(const std::string&) {
  // "Above 0" as the once-only test: a start at game time 0 does not count.
  if (OnlyTriggerOnce && _lastTimeTriggered > 0.0f) return;
  const float now = engine::Time::time();
  // With a wait of 3 and a last start at 10, an activation at 12.9 is dropped and one at 13 plays.
  // A dropped activation leaves the recorded time alone, so repeated calls do not prolong the
  // wait.
  if (now < _lastTimeTriggered + WaitBetweenActivations) return;
  PlayParticleSystem();
  _lastTimeTriggered = now;
}

void TriggeredVFX::PlayParticleSystem() {
  forEffectWithChildren(ParticleSystem.get(), [](engine::ParticleSystem& effect) { effect.Play(); });
}

void TriggeredVFX::StopParticleSystem() {
  forEffectWithChildren(ParticleSystem.get(), [](engine::ParticleSystem& effect) { effect.Stop(); });
}

std::vector<ToggleListOption> TriggeredVFX::GetOptions(const std::string&) {
  return AIManager::GetEnableAIZoneIDOptions();
}

bool TriggeredVFX::IsOptionSelected(const std::string& option, const std::string&) {
  return IsCommaSeparatedEntry(ActivationTriggers, option);
}
