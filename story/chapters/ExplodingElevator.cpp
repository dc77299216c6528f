/*
 * Runs a trap in an elevator: a trigger zone opens the doors, and the living main player stepping
 * in afterwards starts a single explosion routine. The routine plays a speech, launches mortars,
 * removes them, throws the player and ally away from the blast, swaps the whole model for the
 * broken one and may finally send the player's team to a target. A separate collider ends that
 * order once the ally has passed, and tells the elevator so that a later end of the routine does
 * not give it again.
 */
#include "story/chapters/ExplodingElevator.h"

#include <algorithm>

#include "ai/controllers/AIManager.h"
#include "ai/controllers/AISwordsmanController.h"
#include "combat/melee/IgnoreAsPlayerTrigger.h"
#include "core/CacheManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameFlowManager.h"
#include "levels/triggers/SimpleTriggerReceiver.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/chapters/StoryPlayerTrigger.h"
#include "story/cutscenes/CutSceneManager.h"
#include "story/speech/SpeechAudioManager.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    ExplodingElevator, void,
    ({VORNAK_FIELD(ExplodingElevator, ExplodeTrigger, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(ExplodingElevator, NumMortarsToCreate, IncludeInLevelEditor::Range(0, 40)),
      VORNAK_FIELD(ExplodingElevator, MortarLaunchSpeed, IncludeInLevelEditor::Range(0, 100)),
      VORNAK_FIELD(ExplodingElevator, WaitAfterMortars, IncludeInLevelEditor::Range(0, 10))}),
    ({}))

namespace {

// Takes a pointer to a library member instead of the clips themselves, so callers need no library
// at hand and a missing manager just means silence.
void playOneOf(const AudioLibrary::Clips AudioLibrary::*entry) {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipGlobal(&(library->*entry));
}

// Unit direction between two points: from the origin to (3, 0, 4) the length is 5 and the result
// (0.6, 0, 0.8). Points that practically coincide give zero, which avoids dividing by a length
// near zero.
engine::Vector3 awayFrom(const engine::Vector3& from, const engine::Vector3& to) {
  const engine::Vector3 d = to - from;
  const float length = d.magnitude();
  return length < 0.00001f ? engine::Vector3::zero() : d / length;
}

}  // namespace

void ExplodingElevator::OnEnable() { setDoorsOpen(false); }

void ExplodingElevator::Start() {
  if (engine::GameObject* whole = NonExploded.get()) whole->SetActive(true);
  if (engine::GameObject* broken = Exploded.get()) broken->SetActive(false);
  setDoorsOpen(false);
  _spawnedMortars.clear();
  // In the level editor the elevator stays unregistered, so zones there do not open its doors.
  if (!GameFlowManager::IsInEditorMode()) RegisterReceiverWithZones(this, ExplodeTrigger);
}

void ExplodingElevator::setDoorsOpen(bool open) {
  if (engine::Animator* animator = Animator.get()) animator->SetBool("AreDoorsOpen", open);
}

void ExplodingElevator::ActivateFromTrigger(const std::string&) {
  setDoorsOpen(true);
  CutSceneManager::SetLastObjectOpenedFromTrigger(transform());
  _areDoorsOpen = true;
}

std::vector<ToggleListOption> ExplodingElevator::GetOptions(const std::string&) {
  return AIManager::GetEnableAIZoneIDOptions();
}

bool ExplodingElevator::IsOptionSelected(const std::string& option, const std::string&) {
  // ExplodeTrigger holds a comma-separated list of zone IDs, so an option is matched against its
  // entries and not against the whole string.
  return IsCommaSeparatedEntry(ExplodeTrigger, option);
}

void ExplodingElevator::OnTriggerEnter(engine::Collider& other) {
  // Entering while the doors are still closed does not use up the explosion; a later entry with
  // open doors can still start it.
  if (_hasExploded || !_areDoorsOpen) return;
  if (StoryPlayerTrigger::GetLivingMainPlayer(other) == nullptr) return;
  // Set before the routine starts, so further colliders of the same player cannot launch a second
  // one.
  _hasExploded = true;
  StartRoutine(explode());
}

engine::Routine ExplodingElevator::explode() {
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
    speech->PlaySequence("StoryC3OverseerLevel6", true, 0.2f, nullptr);
  const engine::Transform* spawn = MortarSpawnPoint.get();
  // Without a spawn point the loop is skipped as a whole, and the explosion goes on after
  // WaitAfterMortars.
  for (int i = 0; i < NumMortarsToCreate && spawn != nullptr; ++i) {
    // The halved ranges scatter shells by up to 0.125 along world x and 0.5 along y and z,
    // whichever way the spawn point faces.
    const engine::Vector3 at = spawn->position() + engine::Vector3(0.5f * engine::Random::Range(-0.25f, 0.25f),
                                                                   0.5f * engine::Random::Range(-1.0f, 1.0f),
                                                                   0.5f * engine::Random::Range(-1.0f, 1.0f));
    if (engine::GameObject* shell =
            MortarTemplate.valid() ? engine::Instantiate(MortarTemplate, at, spawn->rotation()) : nullptr) {
      // Each offset component is a half-width: 2 gives a random extra speed between -2 and 2 on
      // that axis.
      const engine::Vector3 spread(engine::Random::Range(-MortarVelocityOffset.x, MortarVelocityOffset.x),
                                   engine::Random::Range(-MortarVelocityOffset.y, MortarVelocityOffset.y),
                                   engine::Random::Range(-MortarVelocityOffset.z, MortarVelocityOffset.z));
      if (auto* body = shell->GetComponent<engine::Rigidbody>())
        body->SetVelocity(spawn->forward() * MortarLaunchSpeed + spread);
      _spawnedMortars.emplace_back(shell->transform());
    }
    ++_numMortarsCreated;
    // Waited even when no shell could be made, so the length of the barrage does not depend on the
    // template.
    co_await engine::Wait::Seconds(WaitBetweenMortars.GetRandomValue());
  }
  co_await engine::Wait::Seconds(WaitAfterMortars);
  // A shell may have been destroyed during the waits; its reference then yields null and is passed
  // over.
  for (const engine::Ref<engine::Transform>& shell : _spawnedMortars)
    if (engine::Transform* t = shell.get()) engine::Destroy(t->gameObject());
  _spawnedMortars.clear();
  // The blast's centre, from which both characters are pushed; the elevator's own position stands
  // in for a missing spawn point.
  const engine::Vector3 from = spawn != nullptr ? spawn->position() : transform()->position();
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (FirstPersonMover* player = tracker != nullptr ? tracker->GetPlayerRobot() : nullptr)
    player->SendFalling(awayFrom(from, player->transform()->position()), 3.0f, 1.5f, 0.5f, nullptr);
  // The cast lets through just an ally that is a FirstPersonMover, as SendFalling is called on
  // that type; its first two values are lower than the player's.
  if (auto* ally = tracker != nullptr ? dynamic_cast<FirstPersonMover*>(tracker->GetPlayerAlly()) : nullptr)
    ally->SendFalling(awayFrom(from, ally->transform()->position()), 2.0f, 0.5f, 0.5f, nullptr);
  if (engine::GameObject* whole = NonExploded.get()) whole->SetActive(false);
  if (engine::GameObject* broken = Exploded.get()) broken->SetActive(true);
  playOneOf(&AudioLibrary::MortarExplosion);
  // The three sounds overlap, starting at 0, 0.05 and 0.15 seconds after the models are swapped.
  co_await engine::Wait::Seconds(0.05f);
  playOneOf(&AudioLibrary::MortarExplosion);
  co_await engine::Wait::Seconds(0.1f);
  playOneOf(&AudioLibrary::MortarWalkerExplosion);
  co_await engine::Wait::Seconds(5.0f);
  // An ally who passed during the routine has already had the order cleared; giving it now would
  // call the team back with that clearing already spent.
  if (!_allyPassedAfterExplosion)
    if (AIManager* ai = AIManager::Instance()) ai->SetPlayerTeamOverrideMoveTarget(AfterExplosionAllyTarget.get());
  _isExplosionFinished = true;
}

// Ends the team's move order once an AI ally has touched this collider, or two different
// characters of the player's team have.
void ClearAllyTargetOnCollide::OnTriggerEnter(engine::Collider& other) {
  if (CacheManager::GetIgnoreAsPlayerTrigger(other.transform()) != nullptr) return;
  const engine::Rigidbody* body = other.attachedRigidbody();
  if (body == nullptr) return;
  Character* character = CacheManager::GetCharacter(body->transform());
  if (character == nullptr || !character->IsAlive() || !character->IsPlayerTeam) return;
  // Repeat touches by one character count once, so a player walking in and out does not pass for
  // two.
  const bool known = std::any_of(_playerCharactersWhoHaveTouchedUs.begin(), _playerCharactersWhoHaveTouchedUs.end(),
                                 [character](const engine::Ref<Character>& seen) { return seen.get() == character; });
  if (!known) _playerCharactersWhoHaveTouchedUs.emplace_back(character);
  const auto* swordsman = character->GetComponent<AISwordsmanController>();
  const bool isAIAlly = swordsman != nullptr && swordsman->isActiveAndEnabled();
  // A lone player leaves the list at size 1 and stops here; a second teammate makes it 2 and goes
  // on. A character with an active swordsman AI goes on at once.
  if (!isAIAlly && _playerCharactersWhoHaveTouchedUs.size() < 2) return;
  // The flag covers an explosion routine still running, the clearing below an order already given,
  // so either sequence of events ends without the override.
  if (::ExplodingElevator* elevator = ExplodingElevator.get()) elevator->SetAllyPassedAfterExplosion();
  if (AIManager* ai = AIManager::Instance()) ai->ClearPlayerTeamOverrideMoveTarget();
}
