#pragma once
// The name row of one track in the animation timeline: the track's object
// and property (the object's name on its first track only, a divider under
// its last), its selection colour, and folder borders. A press selects the
// track and may become a track drag on the timeline; a click selects the
// track (or flips it with the multi-select key) and the level's objects
// follow. A folder's row shows the folder's name and open arrow, opens and
// shuts on the arrow and renames on a double press.

#include <memory>
#include <string>

#include "editor/LevelEditorEventListener.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace engine
class AnimatedPropertyTrack;
class AnimatedTracksFolder;
class LevelEditorAnimation;
class LevelEditorAnimationTimeline;
class ObjectPlacedInLevel;

class TimelinePropertyNameView : public engine::Behaviour,
                                 public engine::IPointerDownHandler,
                                 public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::Text> TrackNameLabel;
  engine::Ref<engine::Image> BGImage;
  engine::Color SceneObjectSelectedColor = engine::Color(1.0f, 0.85f, 0.2f, 1.0f);
  engine::Color SceneObjectNotSelectedColor = engine::Color(0.85f, 0.85f, 0.85f, 1.0f);
  engine::Color SelectedColor = engine::Color(0.22f, 0.33f, 0.5f, 1.0f);
  engine::Color DeselectedColor = engine::Color(0.1f, 0.13f, 0.17f, 1.0f);
  engine::Ref<engine::Image> HRDivider;
  engine::Ref<engine::Image> StongTopLine;
  engine::Ref<engine::Image> StrongBottomLine;
  engine::Color DragTargetLineColor = engine::Color(0.3f, 0.8f, 1.0f, 1.0f);
  engine::Color FolderBorderColor = engine::Color(1.0f, 0.85f, 0.2f, 0.6f);

  // A track row, its look from data/ui/animation_track_name_row.json.
  static TimelinePropertyNameView* Create(engine::RectTransform* parent);

  virtual void Initialize(LevelEditorAnimation* levelEditorAnimation,
                          const std::shared_ptr<AnimatedPropertyTrack>& track, LevelEditorAnimationTimeline* timeline);
  virtual void refreshAppearance();
  virtual void refreshTextLabel();
  virtual void refreshHRDivider();
  virtual void OnMouseDown();
  virtual void OnMouseClick();

  void OnPointerDown(engine::PointerEventData&) override { OnMouseDown(); }
  void OnPointerClick(engine::PointerEventData&) override { OnMouseClick(); }

  void SetDragIndicatorsVisible(bool top, bool bottom);
  AnimatedPropertyTrack* GetTrack() const { return _track.get(); }
  int GetTargetObjectID() const;
  bool IsFolder() const;
  bool IsInFolder() const;
  void SetFirstTrackInFolder();
  void SetLastTrackInFolder();
  // The name text of a track row (see refreshTextLabel).
  static std::string TrackNameText(LevelEditorAnimation& animation, AnimatedPropertyTrack& track,
                                   ObjectPlacedInLevel* target, const engine::Color& objectColor);

 protected:
  void OnDestroy() override;
  bool isTrackSelected() const;

  std::shared_ptr<AnimatedPropertyTrack> _track;
  engine::Ref<LevelEditorAnimation> _animation;
  engine::Ref<ObjectPlacedInLevel> _targetObject;
  engine::Ref<LevelEditorAnimationTimeline> _timeline;
  bool _hasAddedEventListeners = false;
  bool _isFirstElementInFolder = false;
  bool _isLastElementInFolder = false;

 private:
  void setLine(engine::Image* line, bool visible, bool forDrag);
  // A pooled row put away listens on, but draws nothing.
  void onShownStateChanged() {
    if (gameObject()->activeInHierarchy()) refreshAppearance();
  }

  LevelEditorEventListener _trackSelectionChanged;
  LevelEditorEventListener _selectionChanged;
  LevelEditorEventListener _displayNameChanged;
};

class TimelineFolderView : public TimelinePropertyNameView {
 public:
  engine::Ref<engine::RectTransform> OpenArrow;
  engine::Ref<engine::InputField> NameChangeInput;
  float DoubleClickThreshold = 0.4f;

  // A folder row, its look from data/ui/animation_folder_row.json.
  static TimelineFolderView* Create(engine::RectTransform* parent);

  void Initialize(LevelEditorAnimation* levelEditorAnimation, const std::shared_ptr<AnimatedPropertyTrack>& track,
                  LevelEditorAnimationTimeline* timeline) override;
  void refreshAppearance() override;
  void refreshTextLabel() override;
  void refreshHRDivider() override;
  void OnMouseDown() override;

  void OnOpenArrowClicked();
  void OnNameChangeEditingDone();
  bool IsFolderOpen() const;

 private:
  AnimatedTracksFolder* _folder = nullptr;
  float _timeOfLastMouseDown = -1000.0f;
};
