#pragma once
// The ears of the scene: sounds are heard from this object's position and
// facing. One listener is heard at a time, the first enabled one; the
// listener's volume and pause apply to every sound of the game.

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
 public:
  AudioListener() = default;
  AudioListener(const AudioListener& other) : Behaviour(other) {}
  ~AudioListener() override;

  // Master volume of all audio, music included (0..1).
  static float volume() { return _volume; }
  static void SetVolume(float volume);
  // Pauses every sound while true.
  static bool pause() { return _pause; }
  static void SetPause(bool paused) { _pause = paused; }

  // The listener heard now (the first enabled), or null.
  static AudioListener* active() { return _registry.empty() ? nullptr : _registry.front(); }
  static const std::vector<AudioListener*>& registered() { return _registry; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<AudioListener*> _registry;
  static inline float _volume = 1.0f;
  static inline bool _pause = false;
};

}  // namespace engine
