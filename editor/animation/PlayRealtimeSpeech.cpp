/*
 * Voices typed sentences through the realtime speech manager, at the robot given by the character
 * reference on the same object. Speak is the way in for callers; in the editor onFrameShown also
 * reads the speech value at the current frame, mirrors it into the inspector field and speaks it.
 * Inspector edits go the other way, as onValueChanged writes the typed text back as a keyframe,
 * and a shared flag keeps the two directions from feeding each other.
 */
#include "editor/animation/PlayRealtimeSpeech.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "engine/core/GameObject.h"
#include "flow/GameFlowManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "robots/FirstPersonMover.h"
#include "robots/ICharacterReference.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    PlayRealtimeSpeech, void,
    ({VORNAK_FIELD(PlayRealtimeSpeech, SpeechText, IncludeInLevelEditor::Plain(false, true))}), ({}))

namespace {
bool inEditor() { return GameFlowManager::IsInEditorMode(); }
}  // namespace

void PlayRealtimeSpeech::Awake() { _characterReference = gameObject()->GetComponent<ICharacterReference>(); }

void PlayRealtimeSpeech::Start() {
  // Outside the editor no listeners are added; Speak and GetSoundLength work without them.
  if (!inEditor()) return;
  if (ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>())
    placed->AddValueChangedListener(
        ObjectPlacedInLevel::FieldNameCallback::Bind(this, &PlayRealtimeSpeech::onValueChanged));
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr || _hasAddedEventListeners) return;
  events->AddEventListener(GlobalEvents::LevelEditorAnimationCurrentFrameChanged,
                           GlobalEventManager::Callback::Bind(this, &PlayRealtimeSpeech::onFrameShown));
  // The same handler answers selection changes, so the field is refreshed although the frame stays
  // put, and a sentence keyed there is spoken again.
  events->AddEventListener(GlobalEvents::LevelEditorSelectionChanged,
                           GlobalEventManager::Callback::Bind(this, &PlayRealtimeSpeech::onFrameShown));
  _hasAddedEventListeners = true;
}

void PlayRealtimeSpeech::OnDestroy() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr || !_hasAddedEventListeners) return;
  events->RemoveEventListener(GlobalEvents::LevelEditorAnimationCurrentFrameChanged,
                              GlobalEventManager::Callback::Bind(this, &PlayRealtimeSpeech::onFrameShown));
  events->RemoveEventListener(GlobalEvents::LevelEditorSelectionChanged,
                              GlobalEventManager::Callback::Bind(this, &PlayRealtimeSpeech::onFrameShown));
  _hasAddedEventListeners = false;
}

// The field name doesn't matter: without a selected animation there is no track that an edit could
// be keyed on.
bool PlayRealtimeSpeech::ShouldHideField(const std::string&) {
  return !LevelEditorAnimationManager::HasSelectedAnimation();
}

bool PlayRealtimeSpeech::canSpeak() const {
  const Character* character = _characterReference != nullptr ? _characterReference->GetCharacter() : nullptr;
  if (character == nullptr || !character->IsAlive()) return false;
  // In a played level a humanoid robot cut off from the game's network keeps quiet;
  // walkers, cruisers and the like speak whatever their network says.
  const bool humanoid = dynamic_cast<const FirstPersonMover*>(character) != nullptr;
  return inEditor() || !humanoid || !character->IsDetached();
}

void PlayRealtimeSpeech::Speak(const std::string& text) {
  RealtimeSpeechManager* speech = RealtimeSpeechManager::Instance();
  if (speech == nullptr || !canSpeak()) return;
  // canSpeak has just checked both the reference and its character, which is why neither is tested
  // here.
  speech->PlayRealtimeSentenceAtTransform(text, _characterReference->GetCharacter(), VoiceSettings);
}

float PlayRealtimeSpeech::GetSoundLength(const std::string& text) const {
  RealtimeSpeechManager* speech = RealtimeSpeechManager::Instance();
  return speech != nullptr ? speech->GetRealtimeSpeechLength(text, VoiceSettings) : 0.0f;
}

void PlayRealtimeSpeech::onFrameShown() {
  if (!LevelEditorAnimationManager::HasSelectedAnimation()) return;
  ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>();
  if (placed == nullptr) return;
  // While this is up onValueChanged returns at once, so a change notice raised by the write below
  // can't key the displayed text back into the animation. It must stay up until the dispatch is
  // done.
  _isUpdatingValuesFromPlayback = true;
  const std::string text =
      LevelEditorAnimationManager::GetStringValueForSelectedAnimation(placed, AnimatedPropertyType::Speak);
  placed->SetCustomInspectorStringValue("PlayRealtimeSpeech", "SpeechText", text);
  // Empty text still reaches the inspector above, which clears the field, but it isn't spoken.
  if (!text.empty()) Speak(text);
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::LevelEditorAnimationPreviewInspectorValuesChanged);
  _isUpdatingValuesFromPlayback = false;
}

void PlayRealtimeSpeech::onValueChanged(const std::string& fieldName) {
  if (_isUpdatingValuesFromPlayback || fieldName != "SpeechText") return;
  LevelEditorAnimationManager::AddOrUpdateStringKeyframe(GetComponent<ObjectPlacedInLevel>(), SpeechText,
                                                         AnimatedPropertyType::Speak);
}
