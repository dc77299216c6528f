/*
 * Gives a spawn place its trigger handling and the timed launch of a newly built robot. Start
 * subscribes the place to its zones, and an activation from one of them asks the ally manager for
 * a respawn here. The construction sequence runs as a coroutine: it waits, fires the push effect,
 * throws the robot clear, removes its props, gives control back and starts combat if no round is
 * running. The push emission is shared by the sequence, the public effect calls and a delayed
 * stop.
 */
#include "arena/OutsideArenaSpawnPoint.h"

#include "ai/controllers/AIController.h"
#include "ai/controllers/AIManager.h"
#include "ai/enemies/PlayerAllyManager.h"
#include "core/DelegateScheduler.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/util/StringUtils.h"
#include "flow/GameFlowManager.h"
#include "input/PlayerInputController.h"
#include "robots/CharacterModel.h"
#include "robots/FirstPersonMover.h"
#include "story/cutscenes/ConstructionProps.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    OutsideArenaSpawnPoint, void,
    ({VORNAK_FIELD(OutsideArenaSpawnPoint, IsFirstEscapedHuman, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(OutsideArenaSpawnPoint, IsSecondEscapedHuman, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(OutsideArenaSpawnPoint, RespawnAllyTriggers, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(OutsideArenaSpawnPoint, DisableForInitialSpawning, IncludeInLevelEditor::Plain())}),
    ({}))

void OutsideArenaSpawnPoint::Start() {
  stopPushEmission();
  // In the editor the place is only being arranged, so it subscribes to no zone there.
  if (!GameFlowManager::IsInEditorMode())
    AIManager::AddReceiverToTriggerZones(this,
                                         StringUtils::GetNonEmptySplitOfCommaSeparatedString(RespawnAllyTriggers));
}

void OutsideArenaSpawnPoint::ActivateFromTrigger(const std::string&) {
  // The zone's ID is ignored: whichever subscribed zone fires, the response is the same.
  if (PlayerAllyManager* allies = PlayerAllyManager::Instance()) allies->RespawnAllyAt(this);
}

std::vector<ToggleListOption> OutsideArenaSpawnPoint::GetOptions(const std::string&) {
  return AIManager::GetEnableAIZoneIDOptions();
}

bool OutsideArenaSpawnPoint::IsOptionSelected(const std::string& option, const std::string&) {
  // Tests the same comma-separated list that Start splits into zones, so a ticked option is a zone
  // this place listens to in play.
  return IsCommaSeparatedEntry(RespawnAllyTriggers, option);
}

void OutsideArenaSpawnPoint::stopPushEmission() {
  if (engine::ParticleSystem* push = PushVFX.get()) push->Stop();
}

void OutsideArenaSpawnPoint::DisablePushVFX() { stopPushEmission(); }

void OutsideArenaSpawnPoint::PlayPushVFX() {
  if (engine::ParticleSystem* push = PushVFX.get()) push->Play();
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipGlobal(library->PushEnergy);
  // The stop is delayed rather than awaited, so callers carry on at once. In the construction
  // sequence the push starts at 6.4 s, the launch follows at 6.5 s and the emission ends at about
  // 7.1 s, after the robot has left.
  if (DelegateScheduler* scheduler = DelegateScheduler::Instance())
    scheduler->Schedule(engine::Delegate<void()>::Bind(this, &OutsideArenaSpawnPoint::stopPushEmission),
                        kPushEffectSeconds);
}

engine::Routine OutsideArenaSpawnPoint::PlayBusinessConstructionSequence(FirstPersonMover* robot,
                                                                         ::ConstructionProps*) {
  // Held as a reference across the waits and read again after them, because the robot may be gone
  // or dead by the time it should be launched.
  const engine::Ref<FirstPersonMover> built = robot;
  stopPushEmission();
  co_await engine::Wait::Seconds(kConstructionSeconds);
  PlayPushVFX();
  co_await engine::Wait::Seconds(kPushSeconds);
  FirstPersonMover* launched = built.get();
  // Ending here skips everything below as well: the scaffolding is not shown again and combat is
  // not started from this sequence.
  if (launched == nullptr || !launched->IsAlive()) co_return;
  const engine::Vector3 forward = launched->transform()->forward();
  // The sum is not normalised before scaling. A robot facing level along z gets (0, 1, 1) * 10 =
  // (0, 10, 10), which is 45 degrees upward at about 14.1 units per second.
  launched->SetVelocity(engine::Vector3(forward.x, forward.y + 1.0f, forward.z) * kLaunchSpeed);
  // Inside this class the plain name means the scaffolding member; the type of the same name needs
  // the leading "::", as below.
  if (engine::GameObject* scaffolding = ConstructionProps.get()) scaffolding->SetActive(true);
  if (CharacterModel* model = launched->GetCharacterModel()) {
    if (::ConstructionProps* props = model->ConstructionProps.get()) {
      // The props object does the restoring, so both animators must be restored before the model
      // destroys it.
      props->RestoreLegsAnimator();
      props->RestoreUpperAnimator();
    }
    model->DestroyConstructionProps();
  }
  // A main player gets only its input back; an AI controller on the same robot is left as it is.
  if (launched->IsMainPlayer()) {
    if (PlayerInputController* input = launched->GetPlayerInputController()) input->SetEnabled(true);
  } else if (AIController* ai = launched->GetComponent<AIController>()) {
    ai->SetEnabled(true);
  }
  GameFlowManager* flow = GameFlowManager::Instance();
  // Checked so that a robot built in the middle of a round does not start combat again.
  if (flow != nullptr && !flow->HasRoundStarted()) flow->StartCombat();
}
