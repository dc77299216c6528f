#pragma once
// Small objects of the chapter-three tower levels: the TV set on which the
// fleet overseer speaks, the tutorial that teaches the player to move his
// mind into the ally, and invisible boxes that play a speech when the player
// walks in. None of them runs while the level editor does.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "levels/objects/LevelEditorFields.h"

namespace engine {
class AnimatorController;
class Collider;
}  // namespace engine
class Character;
class CharacterModel;

// The fleet overseer's TV: the overseer's model stands in the set and is his face.
class FleetOverseerTVSet : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  // Its root carries a CharacterModel.
  engine::Template CharacterModelTemplate;
  // Replaces the face's animation controller when set.
  std::shared_ptr<const engine::AnimatorController> OverrideAnimatorController;
  bool HideLegs = true;

  CharacterModel* GetCharacterModel() const { return _characterModel.get(); }

 protected:
  void Start() override;

 private:
  engine::Routine setUp();

  engine::Ref<CharacterModel> _characterModel;

  VORNAK_LEVEL_EDITOR_FIELDS(FleetOverseerTVSet)
};

// The ally walks to this object and waves until the player moves his mind
// into him, with a hint on screen meanwhile.
class Story3_ConsiousnessTransferTutorial : public engine::Behaviour {
 public:
  // The on-screen hint.
  engine::Template TutorialTextTemplate;

  Story3_ConsiousnessTransferTutorial();
  void OnPostStart();

  bool IsShowingHint() const { return _tutorialText.get() != nullptr; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void onOverrideMoveTargetSet();
  void onTransferComplete();
  void onTransferStarted();
  void onCharacterKilled(Character* killed);
  void removeHint();
  void listen(bool add);

  bool _hasOverridenWaveAnimation = false;
  bool _haveAddedListeners = false;
  engine::Ref<engine::Transform> _tutorialText;
};

// An invisible box that plays its speech once when the living player walks in.
class StorySpeechTrigger : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  std::string SpeechID;

 protected:
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

  VORNAK_LEVEL_EDITOR_FIELDS(StorySpeechTrigger)
};
