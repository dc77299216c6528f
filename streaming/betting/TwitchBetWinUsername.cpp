/*
 * Fills in a winner's name and payout, shrinks the entry to its target size and plays the sound,
 * timed by the same tween hash as the scaling.
 */
#include "streaming/betting/TwitchBetWinUsername.h"

#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/util/TweenMover.h"
#include "engine/core/GameObject.h"

void TwitchBetWinUsername::Show(const std::string& userName, float targetScale, int winAmount) {
  if (UsernameText) UsernameText->SetText(userName);
  if (BetWinText) BetWinText->SetText(std::to_string(winAmount));
  // Starts at three times the final size: a target of 1.5 shrinks from 4.5.
  const float start = 3.0f * targetScale;
  transform()->SetLocalScale({start, start, start});
  if (auto* mover = GetComponent<TweenMover>()) mover->ScaleTo({targetScale, targetScale, targetScale}, ScaleUpHash);
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr)
    audio->PlayClipGlobal(&library->TwitchBetSettledUsernameSound, 0.75f * ScaleUpHash.GetTotalTime());
}
