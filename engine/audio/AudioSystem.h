#pragma once
// The mixer's brain: every playing sound (a source's clip or a one-shot) is a
// player; players compete for the device's voices by priority (0 most
// important, 256 least). A player that loses its voice keeps playing silently
// (its position still moves on) and gets a voice back when one frees, so game
// state never depends on how many voices the device has. Distance roll-off,
// spatial blend, mixer-group and listener volumes are worked out here; the
// device only pans and resamples. The frame loop calls Update once a frame
// after sources and the listener have reported where they are.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear };

// What a source asks of its sound; the source component owns these.
struct AudioPlayerSettings {
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  float spatialBlend = 0;  // 0: plain stereo, 1: fully positioned
  float minDistance = 1;
  float maxDistance = 500;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  float dopplerLevel = 1;
  int priority = 128;
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
  Vector3 position;
};

class AudioSystem {
 public:
  using PlayerId = std::uint32_t;  // 0 names no player
  static constexpr int kDefaultRealVoices = 32;
  static constexpr int kDefaultVirtualVoices = 512;
  static constexpr int kLowestPriority = 256;

  explicit AudioSystem(std::unique_ptr<AudioDevice> device, int realVoices = kDefaultRealVoices,
                       int virtualVoices = kDefaultVirtualVoices);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The system the components talk to (set by the audio module; may be null).
  static AudioSystem* current() { return _current; }
  static void SetCurrent(AudioSystem* system) { _current = system; }

  PlayerId CreatePlayer();
  // Stops the player and its one-shots.
  void DestroyPlayer(PlayerId id);
  AudioPlayerSettings* settings(PlayerId id);
  const AudioPlayerSettings* settings(PlayerId id) const;

  // Starts the clip from the play position (0 unless set while stopped).
  void Play(PlayerId id);
  // Starts at an audio-clock time; the player counts as playing from now on.
  void PlayScheduled(PlayerId id, double dspTime);
  void PlayDelayed(PlayerId id, float delaySeconds) {
    PlayScheduled(id, dspTime() + static_cast<double>(delaySeconds));
  }
  // Plays a clip once on top of whatever the player plays, with the player's
  // placement and volume scaled; false when nothing can be played.
  bool PlayOneShot(PlayerId id, std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  void Stop(PlayerId id);
  void Pause(PlayerId id);
  void UnPause(PlayerId id);
  bool isPlaying(PlayerId id) const;
  // True while the player plays without a device voice.
  bool isVirtual(PlayerId id) const;
  float time(PlayerId id) const;
  void SetTime(PlayerId id, float seconds);

  void SetListener(const Vector3& position, const Quaternion& rotation);
  void SetMasterVolume(float volume);
  float masterVolume() const { return _masterVolume; }
  void SetPaused(bool paused);
  bool paused() const { return _paused; }

  void SetVoiceLimits(int realVoices, int virtualVoices);
  int realVoiceLimit() const { return _realLimit; }
  int virtualVoiceLimit() const { return _virtualLimit; }
  int voicesInUse() const;

  // Advances one frame of frameSeconds (the null device's clock moves by it).
  void Update(double frameSeconds);
  double dspTime() const { return _device->dspTime(); }
  AudioDevice& device() { return *_device; }

  // The gain from distance alone, as the roll-off mode defines it.
  static float Attenuation(AudioRolloffMode mode, float distance, float minDistance, float maxDistance);

 private:
  enum class State : std::uint8_t { Stopped, Scheduled, Playing, Paused };
  struct Player {
    AudioPlayerSettings settings;
    State state = State::Stopped;
    bool used = false;
    bool oneShot = false;
    std::uint16_t generation = 0;
    int voice = -1;
    double time = 0;
    double scheduledAt = 0;
    float volumeScale = 1;
    PlayerId owner = 0;
    Vector3 lastPosition;
    Vector3 velocity;
    bool placed = false;
  };

  Player* Find(PlayerId id);
  const Player* Find(PlayerId id) const;
  PlayerId IdOf(const Player& p) const;
  void Begin(Player& p);
  void Finish(Player& p);
  void ReleaseVoice(Player& p);
  bool AcquireVoice(Player& p);
  VoiceParams Params(const Player& p) const;
  void Rebalance();

  std::unique_ptr<AudioDevice> _device;
  std::vector<Player> _players;
  std::vector<std::uint32_t> _free;
  std::vector<PlayerId> _voiceOwner;  // by device voice
  int _realLimit;
  int _virtualLimit;
  Vector3 _listenerPosition;
  Vector3 _listenerLast;
  Vector3 _listenerVelocity;
  bool _listenerPlaced = false;
  Quaternion _listenerInverse = Quaternion::identity();
  float _masterVolume = 1;
  bool _paused = false;
  double _lastDsp = 0;
  int _framesSinceCollect = 0;
  static inline AudioSystem* _current = nullptr;
};

}  // namespace engine
