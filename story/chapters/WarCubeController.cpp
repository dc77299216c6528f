/*
 * Drives a war cube through one-way stages: idle, released, rolling, flying, destroyed. A trigger
 * zone calls ActivateFromTrigger, which announces the release and waits for a speech event; that
 * event starts the motion, and FixedUpdate does the rest. The stages are held in flags, of which
 * moving and flying are never set together. The speech flag is static and so shared by all the
 * cubes.
 */
#include "story/chapters/WarCubeController.h"

#include <cmath>

#include "ai/controllers/AIManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/WorldQueries.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameFlowManager.h"
#include "levels/triggers/SimpleTriggerReceiver.h"
#include "story/speech/SpeechAudioManager.h"

namespace {

// One axis of the target as a number of its own, the way the editor shows
// and stores a position.
template <float engine::Vector3::*Axis>
void* targetAxis(engine::Behaviour& component) {
  // The axis is a template argument, so each axis gets a plain function of its own with no state
  // to carry. The cast needs the component to be a WarCubeController.
  return &(static_cast<WarCubeController&>(component).TargetMovePosition.*Axis);
}

template <float engine::Vector3::*Axis>
LevelEditorField targetField(const char* name) {
  LevelEditorField field;
  field.Name = name;
  field.Kind = LevelEditorFieldKind::Float;
  field.TypeName = "float";
  field.Mark = IncludeInLevelEditor::Plain();
  // Stores the function, not an address, so one field description serves every cube.
  field.Address = &targetAxis<Axis>;
  return field;
}

}  // namespace

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    WarCubeController, void,
    ({VORNAK_FIELD(WarCubeController, ActivateTriggers, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(WarCubeController, MoveSpeed, IncludeInLevelEditor::Range(0, 50)),
      VORNAK_FIELD(WarCubeController, FlyWhenReachedDistance, IncludeInLevelEditor::Range(0, 50)),
      VORNAK_FIELD(WarCubeController, FlyAcceleration, IncludeInLevelEditor::Range(0, 50)),
      targetField<&engine::Vector3::x>("TargetMovePositionX"), targetField<&engine::Vector3::y>("TargetMovePositionY"),
      targetField<&engine::Vector3::z>("TargetMovePositionZ"),
      VORNAK_FIELD(WarCubeController, DestroyOnceReachedHeight, IncludeInLevelEditor::Range(0, 500))}),
    ({}))

namespace {
using Callback = GlobalEventManager::Callback;
// The cube rolls along its own forward this long before it turns to its target.
constexpr float kRollForwardSeconds = 4.5f;
}  // namespace

void WarCubeController::Start() {
  // The level editor registers no zones, so a cube being edited cannot be released.
  if (!GameFlowManager::IsInEditorMode()) RegisterReceiverWithZones(this, ActivateTriggers);
}

// The field name is ignored here and in IsOptionSelected, as ActivateTriggers is the only list
// this component offers.
std::vector<ToggleListOption> WarCubeController::GetOptions(const std::string&) {
  return AIManager::GetEnableAIZoneIDOptions();
}

bool WarCubeController::IsOptionSelected(const std::string& option, const std::string&) {
  return IsCommaSeparatedEntry(ActivateTriggers, option);
}

// Any of the listed zones will do, and only the first activation counts; a second zone cannot
// restart a cube already on its way.
void WarCubeController::ActivateFromTrigger(const std::string&) {
  if (_hasActivated) return;
  _hasActivated = true;
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
  // Lowers the shared flag, so cubes released together get one destruction speech between them,
  // and a later release makes it ready to play again.
  _hasTriggeredCommetnatorDialogue = false;
  _flySpeed = 0.0f;
  _timeSinceMoveStarted = 0.0f;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    // Listener and waiting flag are both in place before the dispatch. A speech started in answer
    // to that event is then not missed, and a sentence event arriving during the dispatch leaves
    // the flag correctly cleared.
    events->AddEventListenerOnce(GlobalEvents::LastSpeechSentenceInSequenceStarted,
                                 Callback::Bind(this, &WarCubeController::onLastSentenceStarted));
    _isWaitingForSentence = true;
    events->Dispatch(GlobalEvents::WarCubeActivated);
  }
}

void WarCubeController::onLastSentenceStarted() {
  _isWaitingForSentence = false;
  _isMoving = true;
}

// A cube destroyed while still waiting must take its listener back, or the event would call into a
// dead object. Once the sentence has come there is nothing to remove.
void WarCubeController::OnDestroy() {
  if (!_isWaitingForSentence) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::LastSpeechSentenceInSequenceStarted,
                                Callback::Bind(this, &WarCubeController::onLastSentenceStarted));
}

void WarCubeController::FixedUpdate() {
  const float step = engine::Time::fixedDeltaTime();
  engine::Transform* t = transform();
  if (_isMoving) {
    _timeSinceMoveStarted += step;
    if (_timeSinceMoveStarted <= kRollForwardSeconds) {
      // At the default 6 units per second, 4.5 seconds of this carries the cube about 27 units.
      t->SetPosition(t->position() + t->forward() * (MoveSpeed * step));
      return;
    }
    engine::Vector3 toTarget = TargetMovePosition - t->position();
    // Height is left out, so the cube keeps its own level and only the horizontal distance decides
    // when it takes off.
    toTarget.y = 0.0f;
    // Measured before this step's move.
    const float distance = toTarget.magnitude();
    // Avoids dividing by zero when the cube stands on its target; it then keeps its last rotation.
    if (distance > 0.00001f) {
      const engine::Vector3 direction = toTarget / distance;
      t->SetPosition(t->position() + direction * (MoveSpeed * step));
      t->SetRotation(engine::Quaternion::Euler(0.0f, WorldQueries::GetRotationYFromDirection(direction), 0.0f));
    }
    // With a limit of 2, a step that starts 2.05 away and ends 1.93 away does not take off; the
    // next step does.
    if (distance < FlyWhenReachedDistance) {
      if (engine::ParticleSystem* vfx = FlyVFX.get()) {
        vfx->gameObject()->SetActive(true);
        vfx->Play();
      }
      // Kinematic again, so gravity does not pull against the scripted climb.
      if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
      _isMoving = false;
      _isFlying = true;
    }
    return;
  }
  if (!_isFlying) return;
  // The flying speed is in units per second: the rise of a step is the speed
  // times the step's length.
  _flySpeed += FlyAcceleration * step;
  t->SetPosition(t->position() + engine::Vector3(0.0f, _flySpeed * step, 0.0f));
  // Compares the world height, not the height climbed since take-off.
  if (t->position().y <= DestroyOnceReachedHeight) return;
  if (!_hasTriggeredCommetnatorDialogue) {
    // Raised before playing, so other cubes passing the height later stay silent.
    _hasTriggeredCommetnatorDialogue = true;
    if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
      speech->PlaySequence("WarCubesDestroyed", true, 0.0f, nullptr);
  }
  _isFlying = false;
  engine::Destroy(gameObject());
}
