/*
 * Keeps the one animation selected in the level editor, plus a clipboard of copied keyframes, and
 * forwards the editor's requests to that animation. Recording calls read a value from a placed
 * object and key it at the animation's current frame; with nothing selected they do nothing.
 * Animations write their frames onto the level's objects, so the objects' own values are restored
 * before the selection changes and before a level is saved, and the frame is rendered again after
 * the save. Initialize must run before the save and delete events have any effect here, and
 * OnDestroy undoes that registration.
 */
#include "editor/animation/LevelEditorAnimationManager.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/persistence/records/CustomInspectorValue.h"
#include "editor/animation/PlayRealtimeSpeech.h"
#include "editor/dialogs/DeleteConfirmationDialog.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "levels/objects/LevelEditorPlaySound.h"
#include "levels/objects/ObjectPlacedInLevel.h"

namespace {

// Without an event manager the event is dropped, so callers need no check of their own.
void dispatch(const char* eventName) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}

// Can be null, and each caller in this file tests the result before using it.
LevelEditorObjectPlacementManager* placement() { return LevelEditorObjectPlacementManager::Instance(); }

}  // namespace

// Null means either no manager or no selection. The recording methods use this instead of
// _selectedAnimation, so one null check covers both cases. A non-null result also proves that
// Instance() is not null, which AddOrUpdateStringKeyframe relies on.
LevelEditorAnimation* LevelEditorAnimationManager::selected() {
  const LevelEditorAnimationManager* manager = Instance();
  return manager != nullptr ? manager->_selectedAnimation.get() : nullptr;
}

// The fallback also covers a rate of zero or less, so the result is always positive and callers
// can divide by it.
int LevelEditorAnimationManager::CurrentSamplesPerSecond() {
  const LevelEditorAnimationManager* manager = Instance();
  return manager != nullptr && manager->SamplesPerSecond > 0 ? manager->SamplesPerSecond
                                                             : LevelEditorAnimation::DefaultSamplesPerSecond;
}

// At 30 samples per second, 0.25 seconds is 7.5 and gives frame 8, while 0.75 seconds is 22.5 and
// gives frame 22. This uses SamplesPerSecond as it is, without the fallback of
// CurrentSamplesPerSecond.
int LevelEditorAnimationManager::FramesForSeconds(float seconds) const {
  // Halves go to the even frame (the default rounding mode).
  return static_cast<int>(std::nearbyint(static_cast<double>(SamplesPerSecond) * static_cast<double>(seconds)));
}

// ---------------------------------------------------------------- start and selection

void LevelEditorAnimationManager::Initialize() {
  // Selection and clipboard are reset on every call, ahead of the listener guard, so calling
  // Initialize again clears the state without registering the listeners twice.
  _selectedAnimation = nullptr;
  _copiedKeyframes.clear();
  if (_hasAddedListeners) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  // The flag stays false here, so a later call can still register once an event manager exists.
  if (events == nullptr) return;
  events->AddEventListener(
      GlobalEvents::LevelEditorObjectDeleted,
      GlobalEventManager::Callback::Bind(this, &LevelEditorAnimationManager::removeTracksForMissingObjects));
  // This event and LevelEditorLevelSaved work as a pair: the first takes the animated values off
  // the objects, the second renders the frame again. Registering one without the other would leave
  // either the file or the editor view with the wrong values.
  events->AddEventListener(GlobalEvents::LevelEditorLevelAboutToSave,
                           GlobalEventManager::Callback::Bind(this, &LevelEditorAnimationManager::onLevelAboutToSave));
  events->AddEventListener(GlobalEvents::LevelEditorLevelSaved,
                           GlobalEventManager::Callback::Bind(this, &LevelEditorAnimationManager::onLevelSaved));
  _hasAddedListeners = true;
}

// Each callback is bound to the same object and method as in Initialize; a listener added there
// needs its matching removal here, or the event manager would keep a callback to a destroyed
// manager.
void LevelEditorAnimationManager::OnDestroy() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (!_hasAddedListeners || events == nullptr) return;
  events->RemoveEventListener(
      GlobalEvents::LevelEditorObjectDeleted,
      GlobalEventManager::Callback::Bind(this, &LevelEditorAnimationManager::removeTracksForMissingObjects));
  events->RemoveEventListener(
      GlobalEvents::LevelEditorLevelAboutToSave,
      GlobalEventManager::Callback::Bind(this, &LevelEditorAnimationManager::onLevelAboutToSave));
  events->RemoveEventListener(GlobalEvents::LevelEditorLevelSaved,
                              GlobalEventManager::Callback::Bind(this, &LevelEditorAnimationManager::onLevelSaved));
  _hasAddedListeners = false;
}

// Returns null when there is no placement manager, when the template yields no object, or when
// that object carries no LevelEditorAnimation. The new animation is not selected here; that is
// left to the caller.
LevelEditorAnimation* LevelEditorAnimationManager::CreateNewAnimation() {
  LevelEditorObjectPlacementManager* objects = placement();
  ObjectPlacedInLevel* placed =
      objects != nullptr ? objects->CreateObjectFromTemplatePath(AnimationTemplatePath) : nullptr;
  LevelEditorAnimation* animation = placed != nullptr ? placed->GetComponent<LevelEditorAnimation>() : nullptr;
  if (animation == nullptr) return nullptr;
  // The count is taken after the object was placed. It only makes a readable label: sorting and
  // lookup go by object ID and pointer, not by this name.
  animation->AnimationName = "Animation " + std::to_string(GetAnimationsInLevel().size());
  // Setting an empty list counts as having tracks, so the animation does not go on to read them
  // from TrackData when it starts.
  animation->SetTracks({});
  // Must follow the two assignments above, because it takes over the state the object has at this
  // moment.
  placed->SetTunableValuesToObjectsCurrentState();
  dispatch(GlobalEvents::LevelEditorLevelChanged);
  return animation;
}

// Builds a new list of non-owning pointers on each call. The sort by object ID fixes the order
// that SelectFirstAnimation and GetSelectedAnimationIndex depend on, whatever order the search
// returns.
std::vector<LevelEditorAnimation*> LevelEditorAnimationManager::GetAnimationsInLevel() const {
  std::vector<LevelEditorAnimation*> animations = engine::FindObjectsOfType<LevelEditorAnimation>();
  std::stable_sort(animations.begin(), animations.end(), LevelEditorAnimation::CompareByObjectID);
  return animations;
}

// In a level without animations this passes null, which clears the selection and still sends the
// selection event.
void LevelEditorAnimationManager::SelectFirstAnimation() {
  const std::vector<LevelEditorAnimation*> animations = GetAnimationsInLevel();
  SelectAnimation(animations.empty() ? nullptr : animations.front());
}

// Accepts null to deselect. Choosing the animation that is already selected is not a no-op: its
// track and keyframe selections are cleared, the objects are restored and the event is sent again.
void LevelEditorAnimationManager::SelectAnimation(LevelEditorAnimation* animation) {
  if (LevelEditorAnimation* previous = _selectedAnimation.get()) {
    previous->DeselectAllTracks();
    previous->DeselectAllKeyframes();
  }
  // Takes the previous animation's frame off the objects before the switch; otherwise its values
  // would linger under the newly selected one. The new animation is not rendered here.
  restoreAllAnimatedObjects();
  _selectedAnimation = animation;
  // Sent after the assignment, so listeners that ask for the selected animation get the new one.
  dispatch(GlobalEvents::LevelEditorAnimationSelectionChanged);
}

// Gives -1 both when nothing is selected and when the selected animation is not among those found
// in the level. The index refers to the order by object ID and shifts when animations are added or
// removed.
int LevelEditorAnimationManager::GetSelectedAnimationIndex() const {
  const LevelEditorAnimation* animation = _selectedAnimation.get();
  if (animation == nullptr) return -1;
  const std::vector<LevelEditorAnimation*> animations = GetAnimationsInLevel();
  const auto found = std::find(animations.begin(), animations.end(), animation);
  return found == animations.end() ? -1 : static_cast<int>(found - animations.begin());
}

// Playback is stopped even if the frame stays the same, since a running animation would soon
// replace the frame the user picked. An unchanged frame is not rendered again;
// RefreshCurrentFrameForSelectedAnimation does that.
void LevelEditorAnimationManager::SetCurrentFrameForSelectedAnimation(int frame) {
  LevelEditorAnimation* animation = _selectedAnimation.get();
  if (animation == nullptr) return;
  animation->StopPlaying();
  if (frame != animation->GetCurrentFrame()) animation->SetCurrentFrame(frame);
}

// Renders the same frame again, to show edited keyframes. A playing animation is left alone
// because it renders its own frames as it advances.
void LevelEditorAnimationManager::RefreshCurrentFrameForSelectedAnimation() {
  LevelEditorAnimation* animation = _selectedAnimation.get();
  if (animation != nullptr && !animation->IsPlaying()) animation->SetCurrentFrame(animation->GetCurrentFrame());
}

void LevelEditorAnimationManager::StopAllAnimations() {
  for (LevelEditorAnimation* animation : GetAnimationsInLevel()) animation->StopPlaying();
}

// Goes through every placed object instead of just the targets of the selected animation, so
// values left by other animations, or by tracks deleted since, are covered too.
void LevelEditorAnimationManager::restoreAllAnimatedObjects() {
  const LevelEditorObjectPlacementManager* objects = placement();
  if (objects == nullptr) return;
  for (ObjectPlacedInLevel* placed : objects->GetAllObjectsInLevel()) placed->RestoreValuesChangedByAnimation();
}

// Puts the objects' own values back so that the level is not saved with the pose of whichever
// frame is on show. Skipped when no animation is selected.
void LevelEditorAnimationManager::onLevelAboutToSave() {
  if (_selectedAnimation) restoreAllAnimatedObjects();
}

// Puts the frame that was on show before the save back onto the objects. It calls SetCurrentFrame
// directly because SetCurrentFrameForSelectedAnimation would skip an unchanged frame.
void LevelEditorAnimationManager::onLevelSaved() {
  if (LevelEditorAnimation* animation = _selectedAnimation.get())
    animation->SetCurrentFrame(animation->GetCurrentFrame());
}

// Covers all animations, not just the selected one, since a deleted object may be the target of
// tracks in several of them.
void LevelEditorAnimationManager::removeTracksForMissingObjects() {
  for (LevelEditorAnimation* animation : GetAnimationsInLevel()) animation->RemoveTracksWithObjectMissing();
}

// ---------------------------------------------------------------- recording

bool LevelEditorAnimationManager::HasSelectedAnimation() { return selected() != nullptr; }

// Position is read with position(), while rotation and scale below use the local values. Code that
// applies or compares these keyframes has to use the same space for each type.
void LevelEditorAnimationManager::AddOrUpdatePositionKeyframe(ObjectPlacedInLevel* placedObject) {
  if (placedObject != nullptr)
    AddOrUpdateKeyframe(placedObject, AnimatedPropertyType::Position, placedObject->transform()->position());
}

void LevelEditorAnimationManager::AddOrUpdateRotationKeyframe(ObjectPlacedInLevel* placedObject) {
  if (placedObject != nullptr)
    AddOrUpdateKeyframe(placedObject, AnimatedPropertyType::Rotation, placedObject->transform()->localEulerAngles());
}

void LevelEditorAnimationManager::AddOrUpdateScaleKeyframe(ObjectPlacedInLevel* placedObject) {
  if (placedObject != nullptr)
    AddOrUpdateKeyframe(placedObject, AnimatedPropertyType::Scale, placedObject->transform()->localScale());
}

// The position, rotation and scale recorders meet here. The call may write two keyframes: if an
// object is first moved at frame 20, its earlier position is also keyed at frame 0, so there is
// something to animate from.
void LevelEditorAnimationManager::AddOrUpdateKeyframe(ObjectPlacedInLevel* placedObject, AnimatedPropertyType type,
                                                      const engine::Vector3& value) {
  if (LevelEditorAnimation* animation = selected())
    animation->AddOrUpdateVector3KeyframeAtCurrentFrame(placedObject, type, value);
}

// The track is identified by object ID together with the child's name, so each body part of one
// object has its own rotation track. The current frame is passed explicitly.
void LevelEditorAnimationManager::AddOrUpdateChildRotationKeyFrame(ObjectPlacedInLevel* placedObject,
                                                                   const std::string& childName, float x, float y,
                                                                   float z, bool isUpperBody) {
  LevelEditorAnimation* animation = selected();
  if (animation == nullptr || placedObject == nullptr) return;
  animation->AddOrUpdateChildRotationKeyframe(placedObject->GetUniqueIndex(), childName, engine::Vector3{x, y, z},
                                              isUpperBody, animation->GetCurrentFrame());
}

// Object ID, class name and field name together identify the track, so two components with a field
// of the same name on one object stay apart.
void LevelEditorAnimationManager::AddOrUpdateFloatKeyFrame(int objectUniqueIndex, const std::string& className,
                                                           const std::string& fieldName, float value) {
  if (LevelEditorAnimation* animation = selected())
    animation->AddOrUpdateFloatKeyframe(objectUniqueIndex, className, fieldName, value, animation->GetCurrentFrame());
}

void LevelEditorAnimationManager::AddOrUpdateBoolKeyFrame(int objectUniqueIndex, const std::string& className,
                                                          const std::string& fieldName, bool value) {
  if (LevelEditorAnimation* animation = selected())
    animation->AddOrUpdateBoolKeyframe(objectUniqueIndex, className, fieldName, value, animation->GetCurrentFrame());
}

// Writes or removes a text keyframe at an offset in seconds from the current frame. At 30 samples
// per second, frame 10 with an offset of 0.5 gives frame 25; a negative offset reaches back to
// earlier frames.
void LevelEditorAnimationManager::AddOrUpdateStringKeyframe(ObjectPlacedInLevel* placedObject, const std::string& text,
                                                            AnimatedPropertyType trackKind,
                                                            float timeFromCurrentKeyFrame) {
  LevelEditorAnimation* animation = selected();
  if (animation == nullptr || placedObject == nullptr) return;
  const int frame = animation->GetCurrentFrame() + Instance()->FramesForSeconds(timeFromCurrentKeyFrame);
  // Empty text means no keyframe, so clearing a text deletes the keyframe instead of storing an
  // empty one. This matches GetStringValueForSelectedAnimation, which returns empty text when
  // there is none.
  if (text.empty())
    animation->TryDeleteKeyframeAt(placedObject->GetUniqueIndex(), trackKind, frame);
  else
    animation->AddOrUpdateStringKeyframe(placedObject->GetUniqueIndex(), trackKind, text, frame);
}

std::string LevelEditorAnimationManager::GetStringValueForSelectedAnimation(ObjectPlacedInLevel* placedObject,
                                                                            AnimatedPropertyType trackKind) {
  const LevelEditorAnimation* animation = selected();
  if (animation == nullptr || placedObject == nullptr) return {};
  const AnimatedPropertyTrack* track = animation->GetTrackForObject(placedObject, trackKind);
  // The cast yields null both for a missing keyframe and for one that does not hold text, so the
  // single check below handles the two cases. A text keyframe whose Value is unset also reads as
  // empty.
  const auto* keyframe =
      track != nullptr ? dynamic_cast<const AnimatedStringKeyframe*>(track->GetKeyframeAt(animation->GetCurrentFrame()))
                       : nullptr;
  return keyframe != nullptr && keyframe->Value ? *keyframe->Value : std::string();
}

// ---------------------------------------------------------------- inspector queries

AnimatedPropertyType LevelEditorAnimationManager::GetAnimatedPropertyType(TransformValueType transformType) {
  // There is no default case, so compilers can warn when a new transform type is left out. The
  // None below catches values outside the enumeration.
  switch (transformType) {
    case TransformValueType::Position: return AnimatedPropertyType::Position;
    case TransformValueType::Rotation: return AnimatedPropertyType::Rotation;
    case TransformValueType::Scale: return AnimatedPropertyType::Scale;
  }
  return AnimatedPropertyType::None;
}

bool LevelEditorAnimationManager::HasSelectedAnimationWithTrackFor(TransformValueType transformType,
                                                                   ObjectPlacedInLevel* object) const {
  const LevelEditorAnimation* animation = _selectedAnimation.get();
  if (animation == nullptr || object == nullptr) return false;
  const AnimatedPropertyType type = GetAnimatedPropertyType(transformType);
  // With a child selected, rotation is keyed on the child's own track, so that is the one to look
  // for. Position and scale have no such variant here and are looked up on the object itself.
  if (type == AnimatedPropertyType::Rotation && object->HasChildTransformSelected())
    return animation->GetChildRotationTrackForObject(object->GetUniqueIndex(), AnimatedPropertyType::ChildRotation,
                                                     object->GetSelectedChildName().value_or("")) != nullptr;
  return animation->GetTrackForObject(object, type) != nullptr;
}

bool LevelEditorAnimationManager::HasSelectedAnimationWithFloatTrackFor(
    const CustomInspectorFloatValue* floatValue) const {
  const LevelEditorAnimation* animation = _selectedAnimation.get();
  // A null floatValue also makes object null, so the chain of conditions below stops before
  // floatValue is dereferenced. The order of those conditions matters.
  const ObjectPlacedInLevel* object = floatValue != nullptr ? floatValue->GetObjectPlacedInLevel() : nullptr;
  return animation != nullptr && object != nullptr &&
         animation->GetFloatTrackForObject(object->GetUniqueIndex(), AnimatedPropertyType::FloatValue,
                                           floatValue->ClassName, floatValue->FieldName) != nullptr;
}

bool LevelEditorAnimationManager::HasSelectedAnimationWithBoolTrackFor(
    const CustomInspectorBoolValue* boolValue) const {
  const LevelEditorAnimation* animation = _selectedAnimation.get();
  // As with the float version, object is null whenever boolValue is, which guards the uses of
  // boolValue further down.
  const ObjectPlacedInLevel* object = boolValue != nullptr ? boolValue->GetObjectPlacedInLevel() : nullptr;
  return animation != nullptr && object != nullptr &&
         animation->GetBoolTrackForObject(object->GetUniqueIndex(), AnimatedPropertyType::BoolValue,
                                          boolValue->ClassName, boolValue->FieldName) != nullptr;
}

// ---------------------------------------------------------------- tracks and keyframes

bool LevelEditorAnimationManager::HasSelectedPropertyTracks() const { return !GetSelectedPropertyTracks().empty(); }

// The pointers refer to tracks owned by the animation. Fetch them again after tracks are deleted
// or replaced instead of keeping them.
std::vector<AnimatedPropertyTrack*> LevelEditorAnimationManager::GetSelectedPropertyTracks() const {
  const LevelEditorAnimation* animation = _selectedAnimation.get();
  return animation != nullptr ? animation->GetSelectedTracks() : std::vector<AnimatedPropertyTrack*>{};
}

void LevelEditorAnimationManager::DeselectAllTracksOfSelectedAnimation() {
  if (LevelEditorAnimation* animation = _selectedAnimation.get()) animation->DeselectAllTracks();
}

// Nothing is deleted here: the tracks are handed to the dialog, and deletion is left to the bound
// action. Without a dialog the request is dropped, not carried out unconfirmed.
void LevelEditorAnimationManager::TryDeleteCurrentlySelectedPropertyTracks() {
  const std::vector<AnimatedPropertyTrack*> tracks = GetSelectedPropertyTracks();
  DeleteConfirmationDialog* dialog = DeleteConfirmationDialog::Current();
  if (tracks.empty() || dialog == nullptr) return;
  dialog->Show(
      tracks, DeleteConfirmationDialog::Action::Bind(this, &LevelEditorAnimationManager::DeleteSelectedPropertyTracks));
}

// Works on the selection at the time it is called, not on the list that was passed to the dialog.
void LevelEditorAnimationManager::DeleteSelectedPropertyTracks() {
  if (LevelEditorAnimation* animation = _selectedAnimation.get()) animation->DeleteSelectedProtertyTracks();
}

// Replaces the scene selection with the targets of the selected tracks. The old selection has to
// be cleared first, because the loop adds objects one at a time.
void LevelEditorAnimationManager::SynchSceneObjectSelectionToSelectedTracks() {
  LevelEditorAnimation* animation = _selectedAnimation.get();
  LevelEditorObjectPlacementManager* objects = placement();
  if (animation == nullptr || objects == nullptr) return;
  objects->DeselectEverything();
  const std::vector<AnimatedPropertyTrack*> tracks = animation->GetSelectedTracks();
  std::string childName;
  // A child is named only when exactly one track is selected. With several tracks the name stays
  // empty, since one child name could not fit all their targets.
  if (tracks.size() == 1)
    if (const auto* child = dynamic_cast<const AnimatedVector3ChildTrack*>(tracks.front()))
      childName = child->ChildName;
  // Folders group tracks and have no object to select.
  for (const AnimatedPropertyTrack* track : tracks)
    if (!track->IsFolder())
      objects->SelectObjectWithID(track->TargetObjectID, animation->GetLevelRoot(), false, childName);
}

void LevelEditorAnimationManager::DeselectAllKeyframesForSelectedAnimation() {
  if (LevelEditorAnimation* animation = _selectedAnimation.get()) animation->DeselectAllKeyframes();
}

void LevelEditorAnimationManager::DeselectKeyframesNotBeloningToObject(int objectID) {
  if (LevelEditorAnimation* animation = _selectedAnimation.get())
    animation->DeselectKeyframesNotBeloningToObject(objectID);
}

bool LevelEditorAnimationManager::HasSelectedKeyframes() const {
  const LevelEditorAnimation* animation = _selectedAnimation.get();
  return animation != nullptr && animation->HasSelectedKeyframes();
}

// Lists each object once, in track order: selected keyframes on tracks for objects 7, 7 and 3 give
// 7, 3.
std::vector<int> LevelEditorAnimationManager::GetObjectIDsForSelectedKeyframes() const {
  std::vector<int> ids;
  const LevelEditorAnimation* animation = _selectedAnimation.get();
  if (animation == nullptr) return ids;
  for (const auto& track : animation->Tracks)
    if (track->HasSelectedKeyframes() && std::find(ids.begin(), ids.end(), track->TargetObjectID) == ids.end())
      ids.push_back(track->TargetObjectID);
  return ids;
}

// Here -1 is both the starting value and the answer for no selected keyframes. The test for a
// negative lowest lets the first selected frame replace it; selected frames 12, 5 and 30 give 12,
// then 5, and 5 remains.
int LevelEditorAnimationManager::GetMinFrameOfSelectedKeyFrames() const {
  int lowest = -1;
  const LevelEditorAnimation* animation = _selectedAnimation.get();
  if (animation == nullptr) return lowest;
  for (const auto& track : animation->Tracks)
    for (const auto& keyframe : track->Keyframes)
      if (keyframe->IsSelected() && (lowest < 0 || keyframe->Frame < lowest)) lowest = keyframe->Frame;
  return lowest;
}

void LevelEditorAnimationManager::DeleteSelectedKeyFrames() {
  if (LevelEditorAnimation* animation = _selectedAnimation.get()) animation->DeleteSelectedKeyframes();
}

void LevelEditorAnimationManager::CommitDraggedKeyframeValues(int dragOffset) {
  if (LevelEditorAnimation* animation = _selectedAnimation.get()) animation->CommitDraggedKeyframeValues(dragOffset);
}

// Builds new tracks holding just the selected keyframes and leaves out tracks without any. The
// clipboard and the duplicate command share this, so neither hands the animation its own track
// objects.
LevelEditorAnimation::TrackList LevelEditorAnimationManager::getCopyOfSelectedKeyframes() const {
  LevelEditorAnimation::TrackList copies;
  const LevelEditorAnimation* animation = _selectedAnimation.get();
  if (animation == nullptr) return copies;
  for (const auto& track : animation->Tracks) {
    if (!track->HasSelectedKeyframes()) continue;
    std::shared_ptr<AnimatedPropertyTrack> copy;
    // The copy needs the class that matches its property type, because the derived tracks carry
    // extra data such as ChildName that a plain track has no room for. A new property type with
    // its own track class needs a case here.
    switch (track->PropertyType) {
      case AnimatedPropertyType::FloatValue: copy = std::make_shared<AnimatedFloatTrack>(); break;
      case AnimatedPropertyType::BoolValue: copy = std::make_shared<AnimatedBoolTrack>(); break;
      case AnimatedPropertyType::ChildRotation: copy = std::make_shared<AnimatedVector3ChildTrack>(); break;
      default: copy = std::make_shared<AnimatedPropertyTrack>(); break;
    }
    copy->CopyPropertiesAndSelectedKeyframesFrom(*track);
    copies.push_back(std::move(copy));
  }
  return copies;
}

// Clears the copied objects so that objects and keyframes are not both waiting to be pasted.
// Copying with no keyframes selected empties the keyframe clipboard as well.
void LevelEditorAnimationManager::CopySelectedKeyframes() {
  if (LevelEditorObjectPlacementManager* objects = placement()) objects->ClearCopiedObjects();
  _copiedKeyframes = getCopyOfSelectedKeyframes();
}

// The clipboard is kept after pasting and across a change of selection, so the same keyframes can
// be pasted repeatedly or into another animation.
void LevelEditorAnimationManager::PasteKeyframes() {
  LevelEditorAnimation* animation = _selectedAnimation.get();
  if (animation != nullptr && HasCopiedKeyframes()) animation->PasteKeyframes(_copiedKeyframes);
}

// Passes a fresh copy straight to the animation without touching _copiedKeyframes, so an earlier
// copy can still be pasted afterwards.
void LevelEditorAnimationManager::DuplicateSelectedFrames() {
  if (LevelEditorAnimation* animation = _selectedAnimation.get())
    animation->PasteKeyframes(getCopyOfSelectedKeyframes());
}

// Each track gets the animation along with the frame, so that it can place its keyframe through
// it. The loop runs over a separate list of the selected tracks, not over the animation's own
// list.
void LevelEditorAnimationManager::TryPlaceKeyframesForSelectedTracks() {
  LevelEditorAnimation* animation = _selectedAnimation.get();
  if (animation == nullptr) return;
  for (AnimatedPropertyTrack* track : animation->GetSelectedTracks())
    track->TryPlaceKeyframeAtFrame(*animation, animation->GetCurrentFrame());
}

void LevelEditorAnimationManager::TryCreateNewFolderForCurrentAnimation() {
  if (LevelEditorAnimation* animation = _selectedAnimation.get()) animation->CreateNewFolder();
}

void LevelEditorAnimationManager::TryCommitTrackDragging(AnimatedPropertyTrack* dragTargetTrack, bool isPlacementAbove,
                                                         bool dragIntoFolder) {
  if (LevelEditorAnimation* animation = _selectedAnimation.get())
    animation->TryCommitTrackDragging(dragTargetTrack, isPlacementAbove, dragIntoFolder);
}

std::vector<AnimatedPropertyTrack*> LevelEditorAnimationManager::GetAllTracksInFolder(
    const AnimatedPropertyTrack* folder) const {
  const LevelEditorAnimation* animation = _selectedAnimation.get();
  return animation != nullptr ? animation->GetAllTracksInFolder(folder) : std::vector<AnimatedPropertyTrack*>{};
}

// ---------------------------------------------------------------- lengths

float LevelEditorAnimationManager::GetRealtimeSpeechLength(AnimatedPropertyTrack& track,
                                                           const AnimatedPropertyKeyframe& keyframe) const {
  // The length depends on the voice component of the track's target. A missing target, voice or
  // text gives 0, whereas GetDurationForPlaySoundKeyframe reports an unknown length as -1.
  const ObjectPlacedInLevel* target = track.GetTargetObject();
  const PlayRealtimeSpeech* voice = target != nullptr ? target->GetComponent<PlayRealtimeSpeech>() : nullptr;
  const auto* text = dynamic_cast<const AnimatedStringKeyframe*>(&keyframe);
  if (voice == nullptr || text == nullptr || !text->Value) return 0.0f;
  return voice->GetSoundLength(*text->Value);
}

// Returns seconds, or -1 when the clip, its audio data or the target's sound component is missing.
// Callers must check for the negative value before using it as a length.
float LevelEditorAnimationManager::GetDurationForPlaySoundKeyframe(const std::string& clipName,
                                                                   AnimatedPropertyTrack& track) const {
  const AudioLibrary* library = AudioLibrary::Instance();
  const AudioClipDefinition* clip = library != nullptr ? library->GetAudioClip(clipName) : nullptr;
  // A name may stand for a group of variants instead of a single clip. The first variant then
  // supplies the length, which is an estimate if the variants differ in length.
  if (clip == nullptr && library != nullptr) {
    const AudioLibrary::Clips* variants = library->GetAudioClips(clipName);
    if (variants != nullptr && !variants->empty()) clip = &variants->front();
  }
  if (clip == nullptr || clip->Clip == nullptr) return -1.0f;
  const ObjectPlacedInLevel* target = track.GetTargetObject();
  const LevelEditorPlaySound* sound = target != nullptr ? target->GetComponent<LevelEditorPlaySound>() : nullptr;
  if (sound == nullptr) return -1.0f;
  // A higher pitch plays faster: a 3 second clip at pitch 1.5 lasts 2 seconds. The floor of 0.1
  // prevents division by zero and negative lengths, so at pitch 0 the same clip counts as 30
  // seconds.
  return clip->Clip->length() / std::max(sound->Pitch, 0.1f);
}
