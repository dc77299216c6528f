#pragma once
// The subtitle of the heads-up display: each sentence that starts is written
// in its speaker's colour and the language's subtitle font and pops in from
// half size; a finished or cancelled sequence empties it. It moves up while
// the duel's statistics or a last-bot-standing, spectating or co-op timer
// element would cover it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

class SubtitleTextField : public engine::Behaviour {
 public:
  static constexpr const char* kNotLocalized = "!!!NOT_LOCALIZED!!!";

  engine::Ref<engine::Text> TextField;
  float OffsetYForMultiplayerStats = 0.0f;
  float OffsetYForBattleRoyaleMenus = 0.0f;

  // The font size times the language's scale, rounded half to even.
  static int ScaledFontSize(int unscaledSize, float scale);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void onSpeechSentenceStarted();
  void onSpeechSequenceFinishedOrCancelled();
  void refreshSubtitlesFont();
  void refreshYOffset();

  engine::Vector2 _startPosition;
  int _originalFontSize = -1;
  engine::Ref<engine::Outline> _outline;
  engine::Vector2 _originalOutlineEffectDistance;
};
