/*
 * Shows the sentence being spoken as a subtitle, driven by global events that Start subscribes to
 * and OnDestroy unsubscribes from. A started sentence places the text clear of other interface
 * elements, fills and colours it and pops it in; the end or cancelling of speech clears it. Font
 * and outline are refitted when the language changes or the game finishes initialising. The
 * authored position, font size and outline distance are recorded once and later adjustments start
 * from those records, so repeated refreshes don't add up.
 */
#include "story/speech/SubtitleTextField.h"

#include <cmath>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/util/TweenHash.h"
#include "core/util/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "modes/BattleRoyaleUI.h"
#include "modes/CoopUpgradeTimerUI.h"
#include "modes/Multiplayer1v1UI.h"
#include "online/CurrentlySpectatingUI.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"

namespace {

using Callback = GlobalEventManager::Callback;

template <class T>
bool activeInScene(const engine::Ref<T>& part) {
  const T* object = part.get();
  return object != nullptr && object->gameObject()->activeInHierarchy();
}

}  // namespace

// In the default rounding mode ties go to the even number: 25 at 0.5 is 12.5 and gives 12, while
// 27 at 0.5 is 13.5 and gives 14.
int SubtitleTextField::ScaledFontSize(int unscaledSize, float scale) {
  return static_cast<int>(std::nearbyint(static_cast<double>(unscaledSize) * static_cast<double>(scale)));
}

// Cached before Start, whose first font refresh reads it.
void SubtitleTextField::Awake() { _outline = GetComponent<engine::Outline>(); }

void SubtitleTextField::Start() {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::SpeechSentenceStarted,
                             Callback::Bind(this, &SubtitleTextField::onSpeechSentenceStarted));
    for (const char* name : {GlobalEvents::SpeechSequenceFinished, GlobalEvents::SpeechSentenceCancelled})
      events->AddEventListener(name, Callback::Bind(this, &SubtitleTextField::onSpeechSequenceFinishedOrCancelled));
    for (const char* name : {GlobalEvents::UILanguageChanged, GlobalEvents::GameInitializtionCompleted})
      events->AddEventListener(name, Callback::Bind(this, &SubtitleTextField::refreshSubtitlesFont));
  }
  if (engine::Text* text = TextField.get()) text->SetText("");
  // Does nothing while localization isn't ready; the GameInitializtionCompleted listener added
  // above then gives it another chance.
  refreshSubtitlesFont();
  if (auto* rect = dynamic_cast<engine::RectTransform*>(TextField ? TextField->transform() : nullptr))
    _startPosition = rect->anchoredPosition();
}

// Mirrors Start pair by pair: each listener is bound again with the object and method it was added
// with, so a listener added there needs its counterpart here.
void SubtitleTextField::OnDestroy() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  events->RemoveEventListener(GlobalEvents::SpeechSentenceStarted,
                              Callback::Bind(this, &SubtitleTextField::onSpeechSentenceStarted));
  for (const char* name : {GlobalEvents::SpeechSequenceFinished, GlobalEvents::SpeechSentenceCancelled})
    events->RemoveEventListener(name, Callback::Bind(this, &SubtitleTextField::onSpeechSequenceFinishedOrCancelled));
  for (const char* name : {GlobalEvents::UILanguageChanged, GlobalEvents::GameInitializtionCompleted})
    events->RemoveEventListener(name, Callback::Bind(this, &SubtitleTextField::refreshSubtitlesFont));
}

void SubtitleTextField::refreshSubtitlesFont() {
  const LocalizationManager* localization = LocalizationManager::Instance();
  engine::Text* text = TextField.get();
  if (localization == nullptr || !localization->IsInitialized() || text == nullptr) return;
  engine::Outline* outline = _outline.get();
  // A negative size marks the authored values as not yet recorded. Scaling from them and not from
  // the current size keeps language changes from compounding: 40 at 0.8 gives 32, and a later 1.0
  // gives 40 again.
  if (_originalFontSize < 0) {
    _originalFontSize = text->fontSize();
    if (outline != nullptr) _originalOutlineEffectDistance = outline->effectDistance();
  }
  text->SetFont(localization->GetCurrentSubtitlesFont());
  text->SetFontSize(ScaledFontSize(_originalFontSize, localization->GetOveerideUIFontScaleForCurrentLanguage()));
  if (outline != nullptr) {
    const float multiplier = localization->GetOutlineMultiplier();
    outline->SetEffectDistance(multiplier > 0.0f ? _originalOutlineEffectDistance * multiplier
                                                 : _originalOutlineEffectDistance);
  }
}

void SubtitleTextField::refreshYOffset() {
  // Zero puts the text back at its start position when nothing is in the way or there is no UI
  // root. The duel's panel is tested first, so its offset wins when several elements show.
  float offset = 0.0f;
  if (const GameUIRoot* root = GameUIRoot::Instance()) {
    // Clear of the duel's statistics panel while it shows, and of the
    // last-bot-standing waiting room's line, the spectating bar and the co-op timer.
    const ::Multiplayer1v1UI* duel = root->Multiplayer1v1UI.get();
    const ::BattleRoyaleUI* lastBotStanding = root->BattleRoyaleUI.get();
    if (duel != nullptr && activeInScene(duel->PlayerStatsPanel)) {
      offset = OffsetYForMultiplayerStats;
    } else if ((lastBotStanding != nullptr && activeInScene(lastBotStanding->WaitingRoomLabel)) ||
               activeInScene(root->CurrentlySpectatingUI) || activeInScene(root->CoopUpgradeTimerUI)) {
      offset = OffsetYForBattleRoyaleMenus;
    }
  }
  if (auto* rect = dynamic_cast<engine::RectTransform*>(TextField ? TextField->transform() : nullptr))
    rect->SetAnchoredPosition(engine::Vector2(_startPosition.x, _startPosition.y + offset));
}

void SubtitleTextField::onSpeechSentenceStarted() {
  const SettingsManager* settings = SettingsManager::Instance();
  if (settings == nullptr || !settings->ShouldShowSubtitles()) return;
  refreshYOffset();
  SpeechAudioManager* speech = SpeechAudioManager::Instance();
  const SpeechSentence* sentence = speech != nullptr ? speech->GetCurrentSentence() : nullptr;
  engine::Text* text = TextField.get();
  if (sentence == nullptr || text == nullptr) return;
  // Text of nothing but whitespace gets the visible marker, so an untranslated line stands out
  // instead of passing as an empty subtitle.
  const bool blank = sentence->SpeechText.find_first_not_of(" \t\r\n") == std::string::npos;
  text->SetText(blank ? std::string(kNotLocalized) : sentence->SpeechText);
  text->SetColor(speech->GetSubtitleColorForSpeaker(sentence->SpeakerName));
  transform()->SetLocalScale(engine::Vector3(0.5f, 0.5f, 0.5f));
  TweenHash popIn;
  // Turns half a real second into game time: at a time scale of 0.4 the tween is given 0.2
  // seconds.
  popIn.TimeToTravel = 0.5f * engine::Time::timeScale();
  popIn.IsLocal = true;
  TweenRunner::ScaleTo(*gameObject(), engine::Vector3(1.0f, 1.0f, 1.0f), popIn.GetHash());
}

// Doesn't ask for the subtitle setting, so a line still on screen is cleared even if subtitles
// were switched off meanwhile.
void SubtitleTextField::onSpeechSequenceFinishedOrCancelled() {
  if (engine::Text* text = TextField.get()) text->SetText("");
}
