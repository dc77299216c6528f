/*
 * Keeps a portrait in step with the speech audio by polling it. Initialize must come first, since
 * it stores the transforms and the rest position that Update works with.
 * ShowPortraitUntilNoLongerSpeaking notes who is speaking, and Update then places the portrait and
 * watches for that speaker to drop out. A negative _timeToStopSpeaking means the speaker is still
 * in the conversation; otherwise it is the time at which to hide the portrait.
 */
#include "story/space/BattleCruiserLocationUIMarker.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/FollowWorldPosition.h"
#include "ui/widgets/UIManager.h"

void BattleCruiserLocationUIMarker::Initialize(const std::shared_ptr<engine::Sprite>& portraitSprite) {
  if (engine::Image* portrait = CharacterPortrait.get()) {
    portrait->SetSprite(portraitSprite);
    _portraitTransform = portrait->GetComponent<engine::RectTransform>();
    // Read before Update first moves the portrait, as this is the place it returns to when the
    // marker leaves the screen edge.
    if (_portraitTransform != nullptr) _portraitStartPosition = _portraitTransform->anchoredPosition();
  }
  setPortraitVisible(false);
  _rectTransform = GetComponent<engine::RectTransform>();
  _followWorldTransform = GetComponent<FollowWorldTransform>();
  _timeToStopSpeaking = -1.0f;
}

void BattleCruiserLocationUIMarker::setPortraitVisible(bool visible) {
  if (engine::Image* portrait = CharacterPortrait.get()) portrait->gameObject()->SetActive(visible);
}

void BattleCruiserLocationUIMarker::ShowPortraitUntilNoLongerSpeaking() {
  const SpeechAudioManager* speech = SpeechAudioManager::Instance();
  const SpeechSentence* sentence = speech != nullptr ? speech->GetCurrentSentence() : nullptr;
  // Without a current sentence there is no speaker to follow, so call this while the line is
  // playing. A call during the closing delay cancels the pending hide.
  if (sentence == nullptr) return;
  _isSpeaking = true;
  _ourSpeaker = sentence->SpeakerName;
  setPortraitVisible(true);
  _timeToStopSpeaking = -1.0f;
}

void BattleCruiserLocationUIMarker::Update() {
  if (!_isSpeaking) return;
  const FollowWorldTransform* follow = _followWorldTransform.get();
  if (_portraitTransform != nullptr) {
    const UIManager* ui = UIManager::Instance();
    const engine::RectTransform* root = ui != nullptr ? ui->UIRoot.get() : nullptr;
    if (follow != nullptr && follow->IsHuggingSides() && root != nullptr && _rectTransform != nullptr) {
      const engine::Vector2 own = _rectTransform->anchoredPosition();
      const engine::Vector2 size = root->sizeDelta();
      // Half the root's size minus the marker's position points from the marker to the centre.
      // With a root of 1920 x 1080 and a marker at (1920, 540) this is (-960, 0), so the portrait
      // is set 80 to the left.
      const float x = size.x * 0.5f - own.x, y = size.y * 0.5f - own.y;
      const float length = std::sqrt(x * x + y * y);
      // A marker right at the centre has no direction; the zero vector avoids a division by zero.
      const engine::Vector2 direction =
          length > 0.00001f ? engine::Vector2(x / length, y / length) : engine::Vector2(0, 0);
      _portraitTransform->SetAnchoredPosition(engine::Vector2(direction.x * CharacterPortraitSideHuggingDistance,
                                                              direction.y * CharacterPortraitSideHuggingDistance));
    } else {
      _portraitTransform->SetAnchoredPosition(_portraitStartPosition);
    }
  }
  if (_timeToStopSpeaking < 0.0f) {
    const SpeechAudioManager* speech = SpeechAudioManager::Instance();
    const SpeechSequence* sequence = speech != nullptr ? speech->GetCurrentSequence() : nullptr;
    // The whole sequence is searched, not just the current sentence, so the portrait stays up
    // while others answer. If the speaker is missing at 20.0, it is hidden after 21.5; once that
    // time is set the sequence is no longer checked.
    if (sequence == nullptr || !sequence->ContainsSpeaker(_ourSpeaker))
      _timeToStopSpeaking = engine::Time::time() + TimeToShowPortraitAfterSpeechEnd;
  } else if (engine::Time::time() > _timeToStopSpeaking) {
    setPortraitVisible(false);
    _isSpeaking = false;
    _timeToStopSpeaking = -1.0f;
  }
}
