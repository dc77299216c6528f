#pragma once
// The on-screen marker of a cruiser not on the player's team. While the
// cruiser's captain speaks it shows the captain's portrait beside the marker
// (pushed toward the screen's centre while the marker hugs the screen edge)
// and keeps it a little while after the captain has left the conversation.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "story/speech/SpeechAudioManager.h"

class FollowWorldTransform;

namespace engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

class BattleCruiserLocationUIMarker : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> CharacterPortrait;
  float CharacterPortraitSideHuggingDistance = 80.0f;
  float TimeToShowPortraitAfterSpeechEnd = 1.5f;

  void Initialize(const std::shared_ptr<engine::Sprite>& portraitSprite);
  void ShowPortraitUntilNoLongerSpeaking();
  bool IsSpeaking() const { return _isSpeaking; }

 protected:
  void Update() override;

 private:
  void setPortraitVisible(bool visible);

  bool _isSpeaking = false;
  SpeakerNames _ourSpeaker = SpeakerNames::None;
  engine::RectTransform* _portraitTransform = nullptr;
  engine::RectTransform* _rectTransform = nullptr;
  engine::Ref<FollowWorldTransform> _followWorldTransform;
  engine::Vector2 _portraitStartPosition{0.0f, 0.0f};
  float _timeToStopSpeaking = -1.0f;
};
