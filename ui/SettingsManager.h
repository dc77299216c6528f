#pragma once
// The player's settings as the rest of the game reads them. So far only the
// three volumes (0 to 1) that the audio manager applies; the settings screen
// writes them and dispatches the matching volume-changed event.

#include <algorithm>

class SettingsManager {
 public:
  static float GetSoundVolume() { return _soundVolume; }
  static float GetMusicVolume() { return _musicVolume; }
  static float GetCommentatorVolume() { return _commentatorVolume; }
  static void SetSoundVolume(float volume) { _soundVolume = std::clamp(volume, 0.0f, 1.0f); }
  static void SetMusicVolume(float volume) { _musicVolume = std::clamp(volume, 0.0f, 1.0f); }
  static void SetCommentatorVolume(float volume) { _commentatorVolume = std::clamp(volume, 0.0f, 1.0f); }

 private:
  static inline float _soundVolume = 1.0f;
  static inline float _musicVolume = 1.0f;
  static inline float _commentatorVolume = 1.0f;
};
