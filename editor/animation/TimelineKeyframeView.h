#pragma once
// One marker on a keyframe row of the animation timeline: one keyframe, or
// the keyframes of a closed folder's tracks on one frame. It sits at its
// frame (at the frame plus the drag offset while selected keyframes are
// dragged), shows selection, the value of a string keyframe, and for robot
// animations, speech and sounds a bar as long as the keyframe plays. A press
// selects its keyframes; a press on a selected marker drags the selection.

#include <memory>
#include <vector>

#include "editor/LevelEditorEventListener.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine
class AnimatedPropertyKeyframe;
class AnimatedPropertyTrack;
class LevelEditorAnimationTimeline;

class TimelineKeyframeView : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  engine::Color NormalColor = engine::Color(0.9f, 0.9f, 0.9f, 1.0f);
  engine::Color SelectedColor = engine::Color(1.0f, 0.75f, 0.1f, 1.0f);
  engine::Ref<engine::Text> DescriptionLabel;
  engine::Ref<engine::Image> SoundLengthImage;
  engine::Color AnimationLengthColor = engine::Color(0.4f, 0.9f, 0.5f, 0.25f);
  std::shared_ptr<engine::Sprite> OneKeyFrameSprite;
  std::shared_ptr<engine::Sprite> MultipleKeyFramesSprite;
  std::shared_ptr<engine::Sprite> BoolOnSprite;
  std::shared_ptr<engine::Sprite> BoolOffSprite;

  // A marker, its look from data/ui/animation_keyframe_marker.json.
  static TimelineKeyframeView* Create(engine::RectTransform* parent);

  using KeyframeList = std::vector<std::shared_ptr<AnimatedPropertyKeyframe>>;
  using TrackList = std::vector<std::shared_ptr<AnimatedPropertyTrack>>;

  void Initialize(const std::shared_ptr<AnimatedPropertyKeyframe>& keyframe,
                  const std::shared_ptr<AnimatedPropertyTrack>& track, LevelEditorAnimationTimeline* timeline);
  void Initialize(const KeyframeList& keyframes, const TrackList& tracks, LevelEditorAnimationTimeline* timeline);
  void refreshIsSelected();
  bool IsAnyKeyframeSelected() const;
  void refreshAnchoredPosition();
  void refreshSoundLengthImage();
  void OnMouseDown();
  void OnPointerDown(engine::PointerEventData&) override { OnMouseDown(); }

  const KeyframeList& GetKeyframes() const { return _keyframes; }
  engine::Image* GetFrameImage() const { return _frameImage.get(); }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void showSpeechLenghthImage(float speechLength);
  void onZoomChanged();
  // Selection changes come one keyframe at a time: the colour follows once a frame.
  void refreshIsSelectedNextFrame() { _needsSelectionRefresh = true; }

  KeyframeList _keyframes;
  TrackList _tracks;
  engine::Ref<LevelEditorAnimationTimeline> _timeline;
  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Ref<engine::Image> _frameImage;
  bool _hasAddedEventListeners = false;
  bool _needsSelectionRefresh = false;
  LevelEditorEventListener _selectionChanged;
  LevelEditorEventListener _zoomChanged;
};
