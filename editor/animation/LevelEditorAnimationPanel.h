#pragma once
// The collapsible panel at the bottom of the level editor's screen where the
// level maker picks one of the level's keyframe animations, plays it, places
// keyframes, makes folders and works on its tracks in the timeline. It holds
// no animation data: the animations and every edit are the animation
// manager's; the panel turns presses into calls on it and keeps its dropdown
// and timeline in step with the manager's events. While hidden no animation
// is selected, so the level shows its unanimated state.

#include <cstddef>

#include "core/util/TweenHash.h"
#include "editor/LevelEditorEventListener.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Dropdown;
class GameObject;
class RectTransform;
}  // namespace engine
class LevelEditorAnimationTimeline;
class TweenMover;

class LevelEditorAnimationPanel : public engine::Behaviour {
 public:
  TweenHash ShowHash;
  TweenHash HideHash;
  engine::Ref<engine::RectTransform> ExpandButtonArrows;
  engine::Ref<engine::Dropdown> AnimationDropDown;
  engine::Ref<LevelEditorAnimationTimeline> Timeline;
  engine::Ref<engine::GameObject> ResizeHandle;

  // The panel with its toolbar and timeline, its look from
  // data/ui/animation_panel.json, along the bottom of the parent.
  static LevelEditorAnimationPanel* Create(engine::RectTransform* parent);

  // Each time the editor's screen is shown.
  void Initialize();

  void OnToggleButtonClicked();
  void OnSelectedAnimationDropdownChanged();
  void CreateNewAnimation();
  void OnPlayButtonClicked();
  void OnPlaceKeyframeButtonClicked();
  void OnNewFolderButtonClicked();
  void OnDeleteButtonClicked();

  bool IsShowing() const { return _isShowing; }
  float GetHeight() const;
  void HideIfOpen();
  void ViewSettingsForSelectedAnimation();
  void refreshTimelineContent();
  void refreshTimelineMarker();
  void refreshAnimationDropdown();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void refreshAnimationsInDropdown();
  void refreshDropdownSelectedIndex();
  void onSelectedAnimationChanged();
  void onLevelOpened();
  void onObjectDeleted();
  void selectFirstAnimationAsOnOpening();
  void selectNoAnimation();

  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Ref<TweenMover> _mover;
  bool _isShowing = false;
  bool _hasAddedEventListeners = false;
  bool _isProcessingDropdownSelectionChange = false;
  bool _isProcessingLevelLoadChange = false;
  // Game time at which a level opened while showing is refreshed (-1: none).
  float _refreshAfterLevelOpenedAt = -1.0f;
  static constexpr std::size_t kListenerCount = 10;
  LevelEditorEventListener _listeners[kListenerCount];
};
