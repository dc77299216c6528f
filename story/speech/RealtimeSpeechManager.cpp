/*
 * Turns a sentence into sound and a subtitle. The manager hands the sentence to the first idle
 * controller, or to a new one when all are busy; the controller starts a recording or the
 * synthesiser, flags itself and the robot as speaking, and gets a label from the manager's pool.
 * Nothing tells the controller that the whole sentence is over: its Update polls the synthesiser
 * and the recording's flag, and once both are quiet it undoes everything Speak set up. Measuring a
 * sentence's length goes through a controller kept apart from the speaking ones.
 */
#include "story/speech/RealtimeSpeechManager.h"

#include "core/audio/WorldAudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "robots/Character.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/FollowWorldPosition.h"

namespace {

engine::SpeechSynthesizer::VoicingSource voicingOf(const RealtimeVoiceSettings& settings) {
  return settings.Whispering ? engine::SpeechSynthesizer::VoicingSource::Whisper
                             : engine::SpeechSynthesizer::VoicingSource::Natural;
}

}  // namespace

// ---- Controller ------------------------------------------------------------

std::string RealtimeSpeechController::stripSentenceOfSpecialCharacters(std::string sentence) {
  for (const char special : {'!', '?', '.', ','}) std::erase(sentence, special);
  return sentence;
}

std::string RealtimeSpeechController::GetSentenceKey(const std::string& sentence) {
  return "Realtime_" + stripSentenceOfSpecialCharacters(sentence);
}

void RealtimeSpeechController::Awake() {
  _audioSource = GetComponent<engine::AudioSource>();
  // A synthesiser assigned beforehand, as the controller template does, is kept; otherwise the one
  // on the same object is used.
  if (!Speech) Speech = GetComponent<engine::SpeechSynthesizer>();
}

void RealtimeSpeechController::prepareSource(const RealtimeVoiceSettings& voiceSettings, float volume) {
  engine::AudioSource* source = _audioSource.get();
  if (source == nullptr) return;
  const RealtimeSpeechManager* manager = RealtimeSpeechManager::Instance();
  // The voice's own mixer group comes first, then the manager's default, and with no manager none
  // at all.
  source->SetOutputAudioMixerGroup(voiceSettings.MixerGroup ? voiceSettings.MixerGroup
                                   : manager != nullptr     ? manager->DefaultMixerGroup
                                                            : nullptr);
  source->SetVolume(volume);
}

void RealtimeSpeechController::Speak(const std::string& sentence, Character* targetCharacter,
                                     const RealtimeVoiceSettings& voiceSettings) {
  _targetCharacter = targetCharacter;
  const std::string key = GetSentenceKey(sentence);
  SpeechAudioManager* speech = SpeechAudioManager::Instance();
  const SpeechSequence* sequence = speech != nullptr ? speech->GetSequence(key) : nullptr;
  std::string subtitle = sentence;
  // The sheet's text for the current language becomes the subtitle even when the synthesiser
  // speaks below; the synthesiser itself still gets the sentence as passed in.
  if (sequence != nullptr && !sequence->Sentences.empty()) subtitle = sequence->Sentences.front().SpeechText;
  const LocalizationManager* localization = LocalizationManager::Instance();
  RealtimeSpeechManager* manager = RealtimeSpeechManager::Instance();
  if (sequence != nullptr && localization != nullptr && localization->CurrentLanguageHasRealtimeAudioOverrides()) {
    // The language's own recording of the sentence, following the robot.
    engine::Transform* at = targetCharacter != nullptr ? targetCharacter->transform() : transform();
    if (WorldAudioSource* sound = speech->PlayClipAtTransform(key, at, 0.0f, 5.0f, nullptr)) {
      sound->SetDoneCallback(
          WorldAudioSource::DoneCallback::Bind(this, &RealtimeSpeechController::onAudioPlayCompleted));
      if (voiceSettings.PrerecordedMixerGroup) sound->SetMixerGroup(voiceSettings.PrerecordedMixerGroup);
      // Set only when a recording really started: onAudioPlayCompleted is the one place that
      // clears it, and Update would wait for ever on a flag with no callback behind it.
      _isWaitingForPrerecordedAudioToFinish = true;
    }
  } else {
    const SettingsManager* settings = SettingsManager::Instance();
    prepareSource(voiceSettings, settings != nullptr ? settings->GetCommentatorVolume() : 1.0f);
    if (engine::SpeechSynthesizer* voice = Speech.get()) {
      voice->Initialize(voiceSettings.MSPerSpeechFrame, voiceSettings.Flutter, voiceSettings.FlutterSpeed);
      voice->Speak(voiceSettings.Frequency, voicingOf(voiceSettings), sentence, false);
    }
  }
  // From here on getOrInstantiateController passes this controller over until Update sees the
  // sentence end.
  _isSpeaking = true;
  if (targetCharacter != nullptr) targetCharacter->SetIsSpeaking(true);
  _subtitleTransform = manager != nullptr ? manager->CreateSubtitleLabel(targetCharacter, subtitle) : nullptr;
}

float RealtimeSpeechController::GetSpeechLength(const std::string& speechText,
                                                const RealtimeVoiceSettings& voiceSettings) {
  // Volume 0 stays on the source afterwards. That does no harm to speech, since Speak sets the
  // volume again before each synthesised sentence and the measuring controller is never in the
  // list that speaks.
  prepareSource(voiceSettings, 0.0f);
  engine::SpeechSynthesizer* voice = Speech.get();
  if (voice == nullptr) return -1.0f;
  voice->Initialize(voiceSettings.MSPerSpeechFrame, voiceSettings.Flutter, voiceSettings.FlutterSpeed);
  // The clip is generated only to read its length. Both a missing synthesiser and an empty result
  // give -1, so callers must check for a negative value before using it as a time.
  const auto clip = voice->Pregenerate(voiceSettings.Frequency, voicingOf(voiceSettings), speechText, false);
  return clip ? clip->length() : -1.0f;
}

void RealtimeSpeechController::onAudioPlayCompleted() { _isWaitingForPrerecordedAudioToFinish = false; }

void RealtimeSpeechController::Update() {
  // The controller moves to the robot on each update, so the positional source set up in the
  // template sounds from where the robot is now.
  if (const Character* target = _targetCharacter.get()) transform()->SetPosition(target->transform()->position());
  const engine::SpeechSynthesizer* voice = Speech.get();
  // Either sound keeps the sentence alive: the synthesiser while it talks, a recording until its
  // done callback. The idle controller also leaves here, so the clean-up below runs once per
  // sentence.
  if (!_isSpeaking || (voice != nullptr && voice->IsTalking()) || _isWaitingForPrerecordedAudioToFinish) return;
  _isSpeaking = false;
  if (Character* target = _targetCharacter.get()) target->SetIsSpeaking(false);
  _targetCharacter = nullptr;
  // The label may have gone before the sentence ended, so both it and its pool reference are
  // checked before it is handed back.
  if (engine::Transform* label = _subtitleTransform.get())
    if (auto* reference = label->gameObject()->GetComponent<PooledTemplateReference>())
      reference->DestroyOrReturnToPool();
  _subtitleTransform = nullptr;
}

// ---- Manager ---------------------------------------------------------------

RealtimeSpeechManager::RealtimeSpeechManager() {
  controllerTemplate = MakeControllerTemplate();
  SubtitleTemplatePool.Template = MakeSubtitleLabelTemplate();
  // Update returns a label through its PooledTemplateReference, which the label template doesn't
  // add itself; this flag asks the pool for it.
  SubtitleTemplatePool.AddPoolReference = true;
}

engine::Template RealtimeSpeechManager::MakeControllerTemplate() {
  return engine::Template("RealtimeSpeechController", [](engine::GameObject& root, const engine::TemplateValues&) {
    auto* source = root.AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(1.0f);
    auto* voice = root.AddComponent<engine::SpeechSynthesizer>();
    // Assigned directly, so the controller uses the synthesiser that sits beside its audio source.
    root.AddComponent<RealtimeSpeechController>()->Speech = voice;
  });
}

engine::Template RealtimeSpeechManager::MakeSubtitleLabelTemplate() {
  return engine::Template("RealtimeSubtitleLabel", [](engine::GameObject& root, const engine::TemplateValues&) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(engine::Vector2(520, 60));
    auto* text = root.AddComponent<engine::Text>();
    text->SetFontSize(24);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    root.AddComponent<FollowWorldTransform>();
    root.AddComponent<DestroyPooledAfterWait>();
    root.AddComponent<PooledObject>();
    root.AddComponent<RealtimeSubtitleLabel>()->Label = text;
  });
}

RealtimeSpeechController* RealtimeSpeechManager::instantiateController() {
  engine::GameObject* object = engine::Instantiate(controllerTemplate, transform());
  return object != nullptr ? object->GetComponent<RealtimeSpeechController>() : nullptr;
}

RealtimeSpeechController* RealtimeSpeechManager::getOrInstantiateController() {
  // Controllers are reused in list order, and references that have gone empty are skipped. The
  // list grows only when no live controller is idle: three robots talking at once need three
  // controllers, and a fourth sentence after they finish reuses the first.
  for (const engine::Ref<RealtimeSpeechController>& controller : _instantiatedControllers)
    if (controller && !controller->IsSpeaking()) return controller.get();
  RealtimeSpeechController* made = instantiateController();
  if (made != nullptr) _instantiatedControllers.emplace_back(made);
  return made;
}

void RealtimeSpeechManager::PlayRealtimeSentenceAtTransform(const std::string& sentence, Character* targetCharacter,
                                                            const RealtimeVoiceSettings& voiceSettings) {
  if (RealtimeSpeechController* controller = getOrInstantiateController())
    controller->Speak(sentence, targetCharacter, voiceSettings);
}

float RealtimeSpeechManager::GetRealtimeSpeechLength(const std::string& speechText,
                                                     const RealtimeVoiceSettings& voiceSettings) {
  // Made on the first request and again if it has since been destroyed. It is not added to
  // _instantiatedControllers, so measuring never touches a controller that is speaking.
  if (!_speechLengthMeasuringController) _speechLengthMeasuringController = instantiateController();
  RealtimeSpeechController* measuring = _speechLengthMeasuringController.get();
  return measuring != nullptr ? measuring->GetSpeechLength(speechText, voiceSettings) : -1.0f;
}

engine::Transform* RealtimeSpeechManager::CreateSubtitleLabel(Character* targetCharacter, const std::string& sentence) {
  engine::Transform* label = SubtitleTemplatePool.InstantiateNewObject();
  if (label == nullptr) return nullptr;
  const GameUIRoot* root = GameUIRoot::Instance();
  // Without a game UI root the label goes under the manager itself, so it still has a parent.
  label->SetParent(root != nullptr ? root->transform() : transform(), false);
  label->SetAsFirstSibling();
  label->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
  if (auto* follow = label->gameObject()->GetComponent<FollowWorldTransform>()) {
    // The name-tag override is preferred, then the robot's own transform. A null anchor is passed
    // on as well, so a reused label isn't left with the robot of its last use.
    engine::Transform* anchor = nullptr;
    if (targetCharacter != nullptr) {
      anchor = targetCharacter->GetNameTagAttachOverride();
      if (anchor == nullptr) anchor = targetCharacter->transform();
    }
    follow->SetTargetTransform(anchor);
  }
  if (auto* subtitle = label->gameObject()->GetComponent<RealtimeSubtitleLabel>())
    if (engine::Text* text = subtitle->Label.get()) text->SetText(sentence);
  return label;
}

std::vector<RealtimeSubtitleLabel*> RealtimeSpeechManager::GetShownLabels() const {
  std::vector<RealtimeSubtitleLabel*> shown;
  // Labels currently out of the pool are the ones being shown; an active object without the label
  // component is left out.
  for (engine::Transform* label : SubtitleTemplatePool.GetAllActiveObjects())
    if (auto* subtitle = label->gameObject()->GetComponent<RealtimeSubtitleLabel>()) shown.push_back(subtitle);
  return shown;
}
