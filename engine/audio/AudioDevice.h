#pragma once
// What plays the sound: a fixed set of hardware voices that each play one clip
// with a gain, a pitch and a direction, and a clock. The audio system decides
// which sources get voices; a device only plays what it is told. Back ends: an
// OpenAL Soft device (speakers or the loopback device that tests render by
// hand) and the null device, which keeps time and plays nothing.

#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// How one voice plays, in the listener's frame: x right, y up, z forward.
struct VoiceParams {
  float gain = 1;
  float pitch = 1;
  bool loop = false;
  // Unit direction towards the sound; (0, 0, 1) is straight ahead (centred).
  float dirX = 0, dirY = 0, dirZ = 1;
  // Velocity of the sound relative to the listener (already scaled by the
  // source's Doppler level), world units a second.
  float velX = 0, velY = 0, velZ = 0;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual int voiceCount() const = 0;
  // Starts a voice on the clip at offsetSeconds; the device keeps the clip alive
  // while the voice uses it.
  virtual void Start(int voice, const std::shared_ptr<const AudioClip>& clip, float offsetSeconds,
                     const VoiceParams& params) = 0;
  virtual void Update(int voice, const VoiceParams& params) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
  // False once a voice's clip has played out (never, while it loops).
  virtual bool IsPlaying(int voice) const = 0;
  virtual float Offset(int voice) const = 0;
  virtual void Seek(int voice, float seconds) = 0;
  // Gain applied to everything (the listener's volume).
  virtual void SetMasterGain(float gain) = 0;
  // The audio clock in seconds.
  virtual double dspTime() const = 0;
  // Moves a clock that no hardware drives (the null device) by a frame.
  virtual void Advance(double /*seconds*/) {}
  // Frees what no voice uses any more (uploaded copies of dropped clips).
  virtual void Collect() {}
  // True when sound really comes out (or is rendered).
  virtual bool audible() const = 0;
};

}  // namespace engine
