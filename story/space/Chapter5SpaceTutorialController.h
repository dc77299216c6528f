#pragma once
// The three lessons of the space combat (laser, missiles, evasive manoeuvres)
// shown by the level's animation on one panel beneath the other screens. The
// laser is locked from the missile lesson until the panel is hidden or the
// tutorial ends; pressing every evasion button of the current control scheme
// once, and letting go, finishes the tutorial ("SpaceCombatTutorialFinished").

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "levels/objects/LevelEditorFields.h"

class ControllerActionGlyphTutorialPressTracker;

namespace engine {
class GameObject;
}

class Chapter5SpaceTutorialUI : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> TutorialRoot1_Laser;
  engine::Ref<engine::GameObject> TutorialRoot2_Missiles;
  engine::Ref<engine::GameObject> TutorialRoot3_EvasiveManeuvers;
  std::vector<engine::Ref<ControllerActionGlyphTutorialPressTracker>> EvasiveManeuversButtonTrackersPC;
  std::vector<engine::Ref<ControllerActionGlyphTutorialPressTracker>> EvasiveManeuversButtonTrackersTouch;
  std::vector<engine::Ref<ControllerActionGlyphTutorialPressTracker>> EvasiveManeuversButtonTrackersController;

  void ShowTutorial1_Laser() { showOnly(TutorialRoot1_Laser.get()); }
  void ShowTutorial2_Missiles() { showOnly(TutorialRoot2_Missiles.get()); }
  void ShowTutorial3_EvasiveManeuvers() { showOnly(TutorialRoot3_EvasiveManeuvers.get()); }
  void Hide();
  // Every tracker whose object is active was pressed once and is not held now.
  static bool HasPressedAllEvasionButtononTracker(
      const std::vector<engine::Ref<ControllerActionGlyphTutorialPressTracker>>& trackers);

 protected:
  void Update() override;

 private:
  void showOnly(engine::GameObject* lesson);
};

class Chapter5SpaceTutorialController : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  const engine::Template* TutorialUITemplate = nullptr;

  void ShowTutorialUI1_Lasers();
  void ShowTutorialUI2_Missiles();
  void ShowTutorialUI3_EvasiveManeuvers();
  void HideUI();
  void DestroyUI();
  Chapter5SpaceTutorialUI* GetTutorialUI() const { return _tutorialUI.get(); }

  VORNAK_LEVEL_EDITOR_FIELDS(Chapter5SpaceTutorialController)

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Chapter5SpaceTutorialUI* tryCreateUI();
  void onTutorialFinished();

  engine::Ref<Chapter5SpaceTutorialUI> _tutorialUI;
  bool _isListening = false;
};
