/*
 * Keeps one record per voice and moves it by arithmetic alone: Advance adds the frame's time to
 * the clock and to the offset of each unpaused voice. No end is signalled; IsPlaying and Offset
 * work it out from the offset and the clip's length when asked.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

NullAudioDevice::NullAudioDevice(int voices) : _voiceCount(std::clamp(voices, 0, kVoices)) {}

void NullAudioDevice::Start(int voice, const std::shared_ptr<const AudioClip>& clip, float offsetSeconds,
                            const VoiceParams& params) {
  Voice& v = _voices[static_cast<std::size_t>(voice)];
  v.clip = clip;
  v.offset = static_cast<double>(offsetSeconds);
  v.pitch = params.pitch;
  v.loop = params.loop;
  v.paused = false;
}

void NullAudioDevice::Update(int voice, const VoiceParams& params) {
  Voice& v = _voices[static_cast<std::size_t>(voice)];
  v.pitch = params.pitch;
  v.loop = params.loop;
}

void NullAudioDevice::Stop(int voice) { _voices[static_cast<std::size_t>(voice)] = Voice{}; }

void NullAudioDevice::SetPaused(int voice, bool paused) { _voices[static_cast<std::size_t>(voice)].paused = paused; }

bool NullAudioDevice::IsPlaying(int voice) const {
  const Voice& v = _voices[static_cast<std::size_t>(voice)];
  // A loop plays at any offset; otherwise the clip ends once the offset reaches its length. A
  // paused voice still counts as playing.
  return v.clip != nullptr && (v.loop || v.offset < static_cast<double>(v.clip->length()));
}

float NullAudioDevice::Offset(int voice) const {
  const Voice& v = _voices[static_cast<std::size_t>(voice)];
  return v.clip ? static_cast<float>(std::min(v.offset, static_cast<double>(v.clip->length()))) : 0.0f;
}

void NullAudioDevice::Seek(int voice, float seconds) {
  _voices[static_cast<std::size_t>(voice)].offset = static_cast<double>(seconds);
}

void NullAudioDevice::Advance(double seconds) {
  _clock += seconds;
  for (int i = 0; i < _voiceCount; ++i) {
    Voice& v = _voices[static_cast<std::size_t>(i)];
    if (!v.clip || v.paused) continue;
    // A negative pitch holds the position instead of running backwards.
    v.offset += seconds * static_cast<double>(std::max(v.pitch, 0.0f));
    const double length = static_cast<double>(v.clip->length());
    // The remainder keeps the overshoot, so a 2 s loop at 2.3 s goes on from 0.3 s. An empty clip
    // must not get here, as fmod by zero gives NaN.
    if (v.loop && length > 0 && v.offset >= length) v.offset = std::fmod(v.offset, length);
  }
}

}  // namespace engine
