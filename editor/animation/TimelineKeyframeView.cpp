/*
 * Draws one marker on the animation timeline for one or more keyframes, and handles clicks on it.
 * Initialize fills the marker and can be called again when a pooled one is reused, so it resets
 * the sprite, label, colour, position and length bar from the new keyframes. After that, events
 * and Update keep the marker current: zoom changes move it and rescale the bar, selection changes
 * recolour it, and a drag shifts it without touching the keyframe. The bar's length comes from the
 * robot animation, speech or sound that the keyframe starts.
 */
#include "editor/animation/TimelineKeyframeView.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/GlobalEvents.h"
#include "editor/animation/AnimatedPropertyKeyframe.h"
#include "editor/animation/AnimatedPropertyTrack.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "editor/animation/LevelEditorAnimationTimeline.h"
#include "editor/animation/PlayAnimationOnCharacter.h"
#include "editor/files/LevelEditorLevelFilesUI.h"
#include "engine/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "input/InputManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "robots/CharacterAnimationManager.h"
#include "robots/CharacterModel.h"
#include "robots/FirstPersonMover.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

// The marker images, read once: rows make markers by the thousand.
std::shared_ptr<engine::Sprite> markerSprite(const char* name) {
  static std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> loaded;
  const auto found = loaded.find(name);
  if (found != loaded.end()) return found->second;
  const std::string path = std::string("ui/icons/timeline/") + name + ".png";
  std::shared_ptr<engine::Sprite> sprite =
      engine::Resources::Exists(path) ? engine::Sprite::LoadFromResource(path) : nullptr;
  // A missing image is stored as null as well, so the resources are asked once per name and not
  // for each marker.
  loaded.emplace(name, sprite);
  return sprite;
}

// The whole text as a decimal index, else none.
std::optional<int> parseIndex(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars skips no spaces and stops at the first character that doesn't fit: "12" gives 12,
  // while "", " 3" and "12a" give none.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// There are two kinds of nothing here: a null pointer means that the keyframe holds no string at
// all, an empty optional that a string keyframe has no value. The pointer leads into the keyframe
// and is valid only as long as that lives.
const std::optional<std::string>* stringValue(const AnimatedPropertyKeyframe& keyframe) {
  const auto* text = dynamic_cast<const AnimatedStringKeyframe*>(&keyframe);
  return text != nullptr ? &text->Value : nullptr;
}

}  // namespace

TimelineKeyframeView* TimelineKeyframeView::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Rect("TimelineKeyframeView", parent);
  // Anchored to the parent's left edge at half height, so the x set in refreshAnchoredPosition
  // counts from the row's left end.
  root->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  engine::Image* frame = root->gameObject()->AddComponent<engine::Image>();
  engine::Image* length = UIFactory::Panel("SoundLengthImage", root);
  // The bar can be far wider than the marker; as a raycast target it would catch clicks meant for
  // the row or the markers it covers.
  length->SetRaycastTarget(false);
  engine::RectTransform* lengthRect = length->rectTransform();
  lengthRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // With the pivot on its left edge the bar starts at the marker's centre and grows to the right,
  // so changing its width is enough to show a duration.
  lengthRect->SetPivot({0.0f, 0.5f});
  engine::Text* description = UIFactory::Label("DescriptionLabel", root);
  description->SetRaycastTarget(false);
  description->SetSupportRichText(false);
  LevelEditorLevelFilesUI::ApplyRowLayout(*root, "animation_keyframe_marker");
  return UIFactory::Make<TimelineKeyframeView>(root, [&](TimelineKeyframeView& marker) {
    marker.DescriptionLabel = description;
    marker.SoundLengthImage = length;
    marker.OneKeyFrameSprite = markerSprite("OneKeyFrame");
    marker.MultipleKeyFramesSprite = markerSprite("MultipleKeyFrames");
    marker.BoolOnSprite = markerSprite("BoolOn");
    marker.BoolOffSprite = markerSprite("BoolOff");
    marker._frameImage = frame;
  });
}

void TimelineKeyframeView::Initialize(const std::shared_ptr<AnimatedPropertyKeyframe>& keyframe,
                                      const std::shared_ptr<AnimatedPropertyTrack>& track,
                                      LevelEditorAnimationTimeline* timeline) {
  Initialize(KeyframeList{keyframe}, TrackList{track}, timeline);
}

// The two lists run in parallel: the track at an index belongs to the keyframe at the same index,
// which refreshSoundLengthImage relies on.
void TimelineKeyframeView::Initialize(const KeyframeList& keyframes, const TrackList& tracks,
                                      LevelEditorAnimationTimeline* timeline) {
  _keyframes = keyframes;
  _tracks = tracks;
  _timeline = timeline;
  _rectTransform = engine::RectTransform::Of(gameObject());
  if (!_frameImage) _frameImage = gameObject()->GetComponent<engine::Image>();
  if (engine::Image* image = _frameImage.get()) {
    if (_keyframes.size() == 1) {
      // A lone bool keyframe shows its value in the sprite; several keyframes share one sprite
      // whatever they hold.
      const auto* flag = dynamic_cast<const AnimatedBoolKeyframe*>(_keyframes.front().get());
      image->SetSprite(flag == nullptr ? OneKeyFrameSprite : flag->Value ? BoolOnSprite : BoolOffSprite);
    } else {
      image->SetSprite(MultipleKeyFramesSprite);
    }
  }
  // A reused marker comes through here again, and the flag keeps it from subscribing twice.
  if (!_hasAddedEventListeners) {
    _selectionChanged.Listen(
        GlobalEvents::LevelEditorAnimationKeyframeSelectionChanged,
        GlobalEventManager::Callback::Bind(this, &TimelineKeyframeView::refreshIsSelectedNextFrame));
    _zoomChanged.Listen(GlobalEvents::LevelEditorTimelineZoomLevelChanged,
                        GlobalEventManager::Callback::Bind(this, &TimelineKeyframeView::onZoomChanged));
    _hasAddedEventListeners = true;
  }
  if (engine::Text* label = DescriptionLabel.get()) {
    // Hidden first, because a reused marker may still show the text of its former keyframe. If
    // several string keyframes share the marker, the last one's text stays.
    label->gameObject()->SetActive(false);
    for (const auto& keyframe : _keyframes) {
      const std::optional<std::string>* value = keyframe ? stringValue(*keyframe) : nullptr;
      if (value == nullptr) continue;
      label->gameObject()->SetActive(true);
      label->SetText(value->value_or(std::string()));
    }
  }
  _needsSelectionRefresh = false;
  refreshIsSelected();
  refreshAnchoredPosition();
  // Must follow the label code above, as it may replace a raw "sequence|index" text with the words
  // of the sentence.
  refreshSoundLengthImage();
}

void TimelineKeyframeView::OnDestroy() {
  _selectionChanged.Stop();
  _zoomChanged.Stop();
}

void TimelineKeyframeView::onZoomChanged() {
  // Inactive markers can skip this, since Initialize places and sizes them anew when they are
  // reused.
  if (!gameObject()->activeInHierarchy()) return;
  refreshAnchoredPosition();
  refreshSoundLengthImage();
}

bool TimelineKeyframeView::IsAnyKeyframeSelected() const {
  for (const auto& keyframe : _keyframes)
    if (keyframe && keyframe->IsSelected()) return true;
  return false;
}

void TimelineKeyframeView::refreshIsSelected() {
  // A pooled marker put away listens on, but draws nothing.
  if (!gameObject()->activeInHierarchy()) return;
  if (engine::Image* image = _frameImage.get()) image->SetColor(IsAnyKeyframeSelected() ? SelectedColor : NormalColor);
}

void TimelineKeyframeView::refreshAnchoredPosition() {
  engine::RectTransform* rect = _rectTransform.get();
  const LevelEditorAnimationTimeline* timeline = _timeline.get();
  if (rect == nullptr || timeline == nullptr || _keyframes.empty() || !_keyframes.front()) return;
  // The first keyframe's frame places the whole marker, so the keyframes grouped in it should
  // share one frame.
  rect->SetAnchoredPosition({timeline->GetAnchoredPositionX(_keyframes.front()->Frame), 0.0f});
}

void TimelineKeyframeView::Update() {
  // However often the flag is raised between two updates, the marker is recoloured once.
  if (_needsSelectionRefresh) {
    _needsSelectionRefresh = false;
    refreshIsSelected();
  }
  const LevelEditorAnimationTimeline* timeline = _timeline.get();
  engine::RectTransform* rect = _rectTransform.get();
  if (timeline == nullptr || rect == nullptr || !timeline->IsDraggingKeyframes() || !IsAnyKeyframeSelected()) return;
  // This is a preview only: a keyframe at frame 30 dragged by 5 is drawn at 35 while its Frame
  // stays 30. The other markers stay where they are, as they return above.
  const int frame = _keyframes.front()->Frame + timeline->GetCurrentKeyframeDragOffset();
  rect->SetAnchoredPosition({timeline->GetAnchoredPositionX(frame), 0.0f});
}

// Pressing a selected marker starts a drag of the whole selection; with the multi-select key held,
// this marker's keyframes leave the selection first. Pressing an unselected marker makes it the
// selection, or adds it when the key is held, and starts no drag.
void TimelineKeyframeView::OnMouseDown() {
  const bool multiSelect = InputManager::IsHoldingMultiSelectKey();
  if (IsAnyKeyframeSelected()) {
    if (multiSelect)
      for (const auto& keyframe : _keyframes) keyframe->SetSelected(false);
    if (LevelEditorAnimationTimeline* timeline = _timeline.get()) timeline->StartDraggingSelectedKeyFrames();
    return;
  }
  // The old selection has to be cleared before the new one is made, or it would take this marker's
  // keyframes with it.
  if (!multiSelect)
    if (LevelEditorAnimationManager* animations = LevelEditorAnimationManager::Instance())
      animations->DeselectAllKeyframesForSelectedAnimation();
  for (const auto& keyframe : _keyframes) keyframe->SetSelected(true);
}

void TimelineKeyframeView::showSpeechLenghthImage(float speechLength) {
  engine::Image* bar = SoundLengthImage.get();
  if (bar == nullptr) return;
  bar->gameObject()->SetActive(speechLength > 0.0f);
  if (speechLength <= 0.0f) return;
  const LevelEditorAnimationTimeline* timeline = _timeline.get();
  const float pps = timeline != nullptr ? timeline->GetPixelsPerSecond() : 0.0f;
  engine::RectTransform* rect = bar->rectTransform();
  // Seconds become pixels at the current zoom, so 2.5 seconds at 40 pixels per second give a width
  // of 100; the height is kept. Without a timeline the width is zero.
  rect->SetSizeDelta({speechLength * pps, rect->sizeDelta().y});
}

// The first keyframe of a kind that can have a length decides the bar and ends the search. Other
// kinds hide it and let the loop go on, so a bool keyframe followed by a sound keyframe still gets
// the sound's bar.
void TimelineKeyframeView::refreshSoundLengthImage() {
  engine::Image* bar = SoundLengthImage.get();
  if (bar == nullptr) return;
  const LevelEditorAnimationManager* animations = LevelEditorAnimationManager::Instance();
  for (std::size_t i = 0; i < _keyframes.size() && i < _tracks.size(); ++i) {
    AnimatedPropertyTrack* track = _tracks[i].get();
    const AnimatedPropertyKeyframe* keyframe = _keyframes[i].get();
    if (track == nullptr || keyframe == nullptr) continue;
    const std::optional<std::string>* value = stringValue(*keyframe);
    const std::string text = value != nullptr && *value ? **value : std::string();
    switch (track->PropertyType) {
      case AnimatedPropertyType::PlayUpperAnimation:
      case AnimatedPropertyType::PlayLegsAnimation: {
        const ObjectPlacedInLevel* target = track->GetTargetObject();
        const auto* character = target != nullptr ? target->GetComponent<PlayAnimationOnCharacter>() : nullptr;
        const FirstPersonMover* robot = character != nullptr ? character->GetRobot() : nullptr;
        const CharacterModel* model = robot != nullptr ? robot->GetCharacterModel() : nullptr;
        const CharacterAnimationManager* clips = CharacterAnimationManager::Instance();
        // Without a robot model there are no animation controllers, and so no clip whose duration
        // could be looked up.
        if (model == nullptr || clips == nullptr) return;
        const bool upper = track->PropertyType == AnimatedPropertyType::PlayUpperAnimation;
        // The upper body and the legs have separate controllers, so the name is looked up in the
        // one that belongs to the track's half.
        const float duration = clips->GetAnimationDuration(
            upper ? model->GetUpperAnimationController() : model->GetLowerAnimationController(), text);
        if (duration > 0.0f) {
          bar->SetColor(AnimationLengthColor);
          showSpeechLenghthImage(duration);
        }
        return;
      }
      case AnimatedPropertyType::PlaySpeechSentence: {
        // "<sequence id>|<sentence index>".
        const std::size_t split = text.find('|');
        SpeechAudioManager* speech = SpeechAudioManager::Instance();
        if (split == std::string::npos || speech == nullptr) return;
        const std::string sequence = text.substr(0, split);
        // The -1 makes unreadable and negative indices fall out together below: "intro|x",
        // "intro|-2" and "intro|1|2" all end here, the last because "1|2" isn't wholly a number.
        const int index = parseIndex(std::string_view(text).substr(split + 1)).value_or(-1);
        if (index < 0) return;
        showSpeechLenghthImage(speech->GetPlayTimeOfSentence(sequence, index));
        const SpeechSequence* found = speech->GetSequence(sequence);
        const SpeechSentence* sentence = found != nullptr ? found->GetSentence(index) : nullptr;
        if (sentence == nullptr) return;
        // Shows the spoken words in place of the keyframe's raw value, which Initialize put in the
        // label.
        if (DescriptionLabel) {
          DescriptionLabel->gameObject()->SetActive(true);
          DescriptionLabel->SetText(sentence->SpeechText);
        }
        engine::Color colour = speech->GetSubtitleColorForSpeaker(sentence->SpeakerName);
        // The speaker's subtitle colour is made mostly transparent, so that what lies under the
        // bar can still be seen.
        colour.a = 0.2f;
        bar->SetColor(colour);
        return;
      }
      case AnimatedPropertyType::Speak:
        // A length of zero, as without an animation manager, hides the bar.
        showSpeechLenghthImage(animations != nullptr ? animations->GetRealtimeSpeechLength(*track, *keyframe) : 0.0f);
        return;
      case AnimatedPropertyType::PlaySound: {
        const float duration = animations != nullptr ? animations->GetDurationForPlaySoundKeyframe(text, *track) : 0.0f;
        if (duration > 0.0f) showSpeechLenghthImage(duration);
        return;
      }
      // The break leaves only the switch, so the next keyframe is still looked at and can show the
      // bar again.
      default: bar->gameObject()->SetActive(false); break;
    }
  }
}
