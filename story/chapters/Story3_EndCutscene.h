#pragma once
// The end of chapter three at the top of the tower. Walking into it with the
// ally, both humans are carried to the main frame, a ghost on a bluescreen
// begins their minds' transfer, the emperor drops in, speaks and destroys the
// bluescreen, and the chapter's end panel is shown. With one of its two
// flags set the same object is a flashback of that scene in a later level.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"
#include "levels/triggers/ITriggerActivationReceiver.h"

namespace engine {
class Animator;
class Collider;
class Text;
}  // namespace engine
class CharacterModel;
class CommentatorAnimator;
class FirstPersonMover;
class GhostFace;

class Story3_EndCutscene : public engine::Behaviour,
                           public ITriggerActivationReceiver,
                           public IStringToggleList,
                           public IHasLevelEditorFields {
 public:
  std::string ActivationTrigger;
  bool IsFlashBackVersion = false;
  bool IsFlashBackSecondTransferVersion = false;
  // States "EndSequence", "EndSequence_Flashback", "FlashbackSecondTransfer".
  engine::Ref<engine::Animator> Animator;
  engine::Ref<engine::Transform> Human1Container;
  engine::Ref<engine::Transform> Human2Container;
  engine::Ref<engine::Text> HumanNameLabel;
  engine::Ref<CharacterModel> EmperorModel;
  // The collider under the emperor's feet, animated with his fall.
  engine::Ref<engine::Transform> EmperorFloorCollider;
  float WaitBeforeEmperorSpeech = 1.0f;
  engine::Ref<::CommentatorAnimator> EmperorSpeechAnimator;
  engine::Ref<::GhostFace> GhostFace;
  float TimeToDestroyBluescreen = 2.0f;

  Story3_EndCutscene();

  void ActivateFromTrigger(const std::string& zoneID) override;
  int GetTriggerPriority() override { return 0; }
  std::vector<ToggleListOption> GetOptions(const std::string& fieldName) override;
  bool IsOptionSelected(const std::string& option, const std::string& fieldName) override;
  bool HasOptions(const std::string&) override { return true; }

  // Key frames of the animations.
  void OnHumansArrivedAtMainFrame();
  void OnEmperorStartedFalling();
  void OnEmerorLanded();
  void PlayEmperor_NotThatHuman();
  void PlayEmperor_Walking();
  void PlayEmperor_Idle();
  void PlayEmperor_ISeeYou();
  void PlayEmperor_DigitalCrush();
  void PlayEmperor_FinalIncantation();
  void StartDestroyingBluescreen();
  void ShowEndOfChapter3Panel();
  void SpawnNotTransferredPlayerAgain();
  void OnFlashbackAnimationReachedEnd();

  bool HasStartedEndSequence() const { return _hasStartedEndSequence; }

 protected:
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void startEndSequence(FirstPersonMover& player);
  void startFlashback();
  void play(const char* state);
  void playEmperorUpper(const char* state);

  bool _isSynchingEmperorFloorCollider = false;
  float _startEmperorFloorColliderY = 0.0f;
  bool _transferredPlayerIsFirstHuman = false;
  bool _hasStartedEndSequence = false;
  engine::Ref<FirstPersonMover> _player;
  engine::Ref<FirstPersonMover> _ally;

  VORNAK_LEVEL_EDITOR_FIELDS(Story3_EndCutscene)
};
