/*
 * Plays many logical players on the device's limited voices. A player in the Playing state either
 * owns a voice or is virtual, in which case its position is advanced from the device clock. Update
 * moves the clock, refreshes velocities and one-shots, starts due sounds and ends finished ones,
 * then Rebalance hands voices to the most important silent players. _voiceOwner and each player's
 * voice field mirror each other, so they change together in AcquireVoice and ReleaseVoice. Callers
 * hold ids, because the player table can move as it grows.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::uint32_t kIndexBits = 16;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr int kCollectEveryFrames = 120;

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device, int realVoices, int virtualVoices)
    : _device(std::move(device)), _realLimit(0), _virtualLimit(0) {
  // Must be sized before SetVoiceLimits, which clamps the real limit to this size.
  _voiceOwner.assign(static_cast<std::size_t>(_device->voiceCount()), 0);
  _players.reserve(256);
  SetVoiceLimits(realVoices, virtualVoices);
  _lastDsp = _device->dspTime();
}

AudioSystem::~AudioSystem() {
  // Stops the voices while the device still exists.
  for (Player& p : _players) {
    if (p.used) ReleaseVoice(p);
  }
  if (_current == this) _current = nullptr;
}

// Linear with minimum 1 and maximum 11 gives 1 - 5/10 = 0.5 at distance 6. The other curve gives
// 1/4 = 0.25 at distance 4 with minimum 1. The floor on the minimum keeps the division finite, and
// equal limits turn the linear curve into a step.
float AudioSystem::Attenuation(AudioRolloffMode mode, float distance, float minDistance, float maxDistance) {
  const float minD = std::max(minDistance, 0.0001f);
  const float maxD = std::max(maxDistance, minD);
  const float d = std::clamp(distance, minD, maxD);
  if (mode == AudioRolloffMode::Linear) {
    return maxD > minD ? 1.0f - (d - minD) / (maxD - minD) : (distance <= minD ? 1.0f : 0.0f);
  }
  return minD / d;  // inverse distance, held from the maximum distance on
}

// The low 16 bits hold the slot and the high 16 its generation, plus one so that slot 0 of
// generation 0 does not become the null id. Slot 5 in generation 2 gives 2 * 65536 + 5 + 1 =
// 131078.
AudioSystem::PlayerId AudioSystem::IdOf(const Player& p) const {
  const auto index = static_cast<std::uint32_t>(&p - _players.data());
  return (static_cast<std::uint32_t>(p.generation) << kIndexBits | index) + 1;
}

AudioSystem::Player* AudioSystem::Find(PlayerId id) {
  if (id == 0) return nullptr;
  const std::uint32_t raw = id - 1;
  const std::uint32_t index = raw & kIndexMask;
  if (index >= _players.size()) return nullptr;
  Player& p = _players[index];
  // The generation check rejects the id of a destroyed player whose slot has since gone to
  // another.
  return p.used && p.generation == (raw >> kIndexBits) ? &p : nullptr;
}

const AudioSystem::Player* AudioSystem::Find(PlayerId id) const { return const_cast<AudioSystem*>(this)->Find(id); }

// May grow the table, so Player and settings pointers taken earlier must not be used after this
// call. Returns 0 once all 65536 slots are taken.
AudioSystem::PlayerId AudioSystem::CreatePlayer() {
  std::uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    if (_players.size() > kIndexMask) return 0;
    index = static_cast<std::uint32_t>(_players.size());
    _players.emplace_back();
  }
  Player& p = _players[index];
  // Read before the reset below, which would put the generation back to its initial value.
  const std::uint16_t generation = static_cast<std::uint16_t>(p.generation + 1);
  p = Player{};
  p.generation = generation;
  p.used = true;
  return IdOf(p);
}

void AudioSystem::DestroyPlayer(PlayerId id) {
  Player* p = Find(id);
  if (p == nullptr) return;
  // Also ends the one-shots this player owns.
  Stop(id);
  ReleaseVoice(*p);
  p->used = false;
  p->settings = AudioPlayerSettings{};  // drop the clip and group
  _free.push_back(static_cast<std::uint32_t>((id - 1) & kIndexMask));
}

AudioPlayerSettings* AudioSystem::settings(PlayerId id) {
  Player* p = Find(id);
  return p ? &p->settings : nullptr;
}

const AudioPlayerSettings* AudioSystem::settings(PlayerId id) const {
  const Player* p = Find(id);
  return p ? &p->settings : nullptr;
}

VoiceParams AudioSystem::Params(const Player& p) const {
  const AudioPlayerSettings& s = p.settings;
  VoiceParams v;
  v.pitch = std::max(s.pitch, 0.0f);
  v.loop = s.loop && !p.oneShot;
  const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
  const Vector3 local = _listenerInverse * (s.position - _listenerPosition);
  const float distance = local.magnitude();
  // Blend fades between no attenuation and all of it: attenuation 0.25 at blend 0.5 gives 1 - 0.75
  // * 0.5 = 0.625.
  const float spatialGain = 1.0f + (Attenuation(s.rolloffMode, distance, s.minDistance, s.maxDistance) - 1.0f) * blend;
  const float groupGain = s.outputAudioMixerGroup ? s.outputAudioMixerGroup->effectiveGain() : 1.0f;
  v.gain = s.mute ? 0.0f : std::max(s.volume, 0.0f) * p.volumeScale * groupGain * spatialGain;
  // At the listener's own position there is no direction to divide out, so the default direction
  // and velocity stay.
  if (blend > 0.0f && distance > 1e-4f) {
    // Partly positioned sounds pan part of the way from straight ahead.
    const Vector3 towards = Vector3::LerpUnclamped(Vector3(0, 0, 1), local / distance, blend);
    const float m = towards.magnitude();
    // A sound straight behind at blend 0.5 cancels against straight ahead and leaves a zero
    // vector, which counts as ahead.
    const Vector3 dir = m > 1e-4f ? towards / m : Vector3(0, 0, 1);
    v.dirX = dir.x;
    v.dirY = dir.y;
    v.dirZ = dir.z;
    const Vector3 relative =
        _listenerInverse * (p.velocity - _listenerVelocity) * (std::max(s.dopplerLevel, 0.0f) * blend);
    v.velX = relative.x;
    v.velY = relative.y;
    v.velZ = relative.z;
  }
  return v;
}

// Does not save the play position or change the state. A caller that wants the sound to go on
// silently must read the device offset into time first.
void AudioSystem::ReleaseVoice(Player& p) {
  if (p.voice < 0) return;
  _device->Stop(p.voice);
  _voiceOwner[static_cast<std::size_t>(p.voice)] = 0;
  p.voice = -1;
}

// Takes a free voice or steals one. Priority numbers run backwards, so a player of 128 can take a
// voice from one of 200, but not from another of 128; otherwise equals would keep taking voices
// from each other.
bool AudioSystem::AcquireVoice(Player& p) {
  if (p.voice >= 0) return true;
  if (!p.settings.clip) return false;
  const int limit = std::min(_realLimit, static_cast<int>(_voiceOwner.size()));
  int voice = -1;
  for (int v = 0; v < limit; ++v) {
    if (_voiceOwner[static_cast<std::size_t>(v)] == 0) {
      voice = v;
      break;
    }
  }
  if (voice < 0) {
    // Steal from the least important voiced player, if it is less important.
    Player* victim = nullptr;
    for (int v = 0; v < limit; ++v) {
      Player* other = Find(_voiceOwner[static_cast<std::size_t>(v)]);
      if (other != nullptr && other->settings.priority > p.settings.priority &&
          (victim == nullptr || other->settings.priority > victim->settings.priority)) {
        victim = other;
      }
    }
    if (victim == nullptr) return false;
    // Read before the release, so the victim goes on from here without a voice.
    victim->time = static_cast<double>(_device->Offset(victim->voice));
    voice = victim->voice;
    ReleaseVoice(*victim);
  }
  p.voice = voice;
  _voiceOwner[static_cast<std::size_t>(voice)] = IdOf(p);
  const double length = static_cast<double>(p.settings.clip->length());
  _device->Start(voice, p.settings.clip, static_cast<float>(std::min(p.time, length)), Params(p));
  // A paused player or a paused system must not become audible through a newly started voice.
  if (p.state == State::Paused || _paused) _device->SetPaused(voice, true);
  return true;
}

// Failing to get a voice is no error: the player is then virtual, and Rebalance tries again for
// it.
void AudioSystem::Begin(Player& p) {
  p.state = State::Playing;
  AcquireVoice(p);
}

// Frees the slot of a one-shot at once, so the caller must not use p as that player afterwards.
// The table keeps its size, which lets loops over it call this midway.
void AudioSystem::Finish(Player& p) {
  ReleaseVoice(p);
  p.state = State::Stopped;
  p.time = 0;
  if (p.oneShot) {
    p.used = false;
    p.settings = AudioPlayerSettings{};
    _free.push_back(static_cast<std::uint32_t>(&p - _players.data()));
  }
}

void AudioSystem::Play(PlayerId id) { PlayScheduled(id, dspTime()); }

void AudioSystem::PlayScheduled(PlayerId id, double when) {
  Player* p = Find(id);
  if (p == nullptr || !p->settings.clip) return;
  // A stopped player starts where SetTime left it; one that is playing, paused or scheduled starts
  // over from 0.
  const double startAt = p->state == State::Stopped ? p->time : 0.0;
  ReleaseVoice(*p);
  p->time = startAt;
  // A time now or in the past starts at once. A later one begins in the first Update whose clock
  // has reached it.
  if (when > dspTime()) {
    p->state = State::Scheduled;
    p->scheduledAt = when;
    return;
  }
  Begin(*p);
}

bool AudioSystem::PlayOneShot(PlayerId id, std::shared_ptr<const AudioClip> clip, float volumeScale) {
  Player* owner = Find(id);
  if (owner == nullptr || !clip) return false;
  // A copy, because CreatePlayer may move the table and leave owner dangling.
  const AudioPlayerSettings ownerSettings = owner->settings;
  const PlayerId shotId = CreatePlayer();
  Player* shot = Find(shotId);  // the player table may have moved
  if (shot == nullptr) return false;
  shot->settings = ownerSettings;
  shot->settings.clip = std::move(clip);
  shot->settings.loop = false;
  shot->oneShot = true;
  shot->owner = id;
  shot->volumeScale = std::max(volumeScale, 0.0f);
  Begin(*shot);
  return true;
}

void AudioSystem::Stop(PlayerId id) {
  Player* p = Find(id);
  if (p == nullptr) return;
  for (Player& other : _players) {
    if (other.used && other.oneShot && other.owner == id) Finish(other);
  }
  const bool oneShot = p->oneShot;
  Finish(*p);
  if (!oneShot) p->time = 0;
}

// Keeps the voice, though a more important sound may steal it meanwhile. A scheduled player is not
// affected.
void AudioSystem::Pause(PlayerId id) {
  Player* p = Find(id);
  if (p == nullptr || p->state != State::Playing) return;
  p->state = State::Paused;
  if (p->voice >= 0) _device->SetPaused(p->voice, true);
}

void AudioSystem::UnPause(PlayerId id) {
  Player* p = Find(id);
  if (p == nullptr || p->state != State::Paused) return;
  p->state = State::Playing;
  if (p->voice >= 0) {
    // While the whole system is paused the voice stays held; SetPaused(false) resumes it later, as
    // the state is Playing again.
    if (!_paused) _device->SetPaused(p->voice, false);
  } else {
    AcquireVoice(*p);
  }
}

bool AudioSystem::isPlaying(PlayerId id) const {
  const Player* p = Find(id);
  return p != nullptr && (p->state == State::Playing || p->state == State::Scheduled);
}

bool AudioSystem::isVirtual(PlayerId id) const {
  const Player* p = Find(id);
  return p != nullptr && p->state == State::Playing && p->voice < 0;
}

float AudioSystem::time(PlayerId id) const {
  const Player* p = Find(id);
  if (p == nullptr) return 0;
  // While a voice plays, the device knows the position and the stored time is out of date.
  return p->voice >= 0 ? _device->Offset(p->voice) : static_cast<float>(p->time);
}

void AudioSystem::SetTime(PlayerId id, float seconds) {
  Player* p = Find(id);
  if (p == nullptr || std::isnan(seconds)) return;
  const float length = p->settings.clip ? p->settings.clip->length() : 0.0f;
  p->time = static_cast<double>(std::clamp(seconds, 0.0f, length));
  if (p->voice >= 0) _device->Seek(p->voice, static_cast<float>(p->time));
}

void AudioSystem::SetListener(const Vector3& position, const Quaternion& rotation) {
  _listenerPosition = position;
  // Stored inverted so that Params can turn world vectors into the listener's axes.
  _listenerInverse = Quaternion::Inverse(rotation);
}

void AudioSystem::SetMasterVolume(float volume) {
  _masterVolume = std::isnan(volume) ? _masterVolume : std::max(volume, 0.0f);
  _device->SetMasterGain(_masterVolume);
}

void AudioSystem::SetPaused(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  for (const Player& p : _players) {
    // Players paused one by one are skipped, so they stay paused when the system resumes. Virtual
    // players are held by the check in Update.
    if (p.used && p.voice >= 0 && p.state == State::Playing) _device->SetPaused(p.voice, paused);
  }
}

void AudioSystem::SetVoiceLimits(int realVoices, int virtualVoices) {
  _realLimit = std::clamp(realVoices, 0, static_cast<int>(_voiceOwner.size()));
  _virtualLimit = std::max(virtualVoices, 0);
  // Voices beyond a lowered limit go silent but keep playing.
  for (int v = _realLimit; v < static_cast<int>(_voiceOwner.size()); ++v) {
    if (Player* p = Find(_voiceOwner[static_cast<std::size_t>(v)])) {
      p->time = static_cast<double>(_device->Offset(v));
      ReleaseVoice(*p);
    }
  }
  Rebalance();
}

int AudioSystem::voicesInUse() const {
  return static_cast<int>(std::count_if(_voiceOwner.begin(), _voiceOwner.end(), [](PlayerId id) { return id != 0; }));
}

// Called after each change that can free voices in bulk: new limits and the end of an update.
void AudioSystem::Rebalance() {
  // Hand free or stealable voices to silent players, most important first.
  for (int guard = 0; guard <= _realLimit; ++guard) {
    Player* best = nullptr;
    for (Player& p : _players) {
      if (p.used && p.state == State::Playing && p.voice < 0 && p.settings.clip &&
          (best == nullptr || p.settings.priority < best->settings.priority)) {
        best = &p;
      }
    }
    // If the most important silent player gets no voice, the others would not either, so the
    // search ends.
    if (best == nullptr || !AcquireVoice(*best)) break;
  }
  // Past the total cap, the least important silent players stop.
  int playing = 0;
  for (const Player& p : _players) playing += p.used && p.state == State::Playing ? 1 : 0;
  // With limits of 32 and 512, 546 playing sounds would mean two silent ones stop. Ties go against
  // the higher slot.
  while (playing > _realLimit + _virtualLimit) {
    Player* worst = nullptr;
    for (Player& p : _players) {
      if (p.used && p.state == State::Playing && p.voice < 0 &&
          (worst == nullptr || p.settings.priority >= worst->settings.priority)) {
        worst = &p;
      }
    }
    if (worst == nullptr) break;
    Finish(*worst);
    --playing;
  }
}

void AudioSystem::Update(double frameSeconds) {
  _device->Advance(frameSeconds);
  const double now = _device->dspTime();
  // Silent players follow the device's clock rather than the frame time, and a clock that steps
  // back counts as no progress.
  const double elapsed = std::max(now - _lastDsp, 0.0);
  _lastDsp = now;
  const float invFrame = frameSeconds > 0 ? static_cast<float>(1.0 / frameSeconds) : 0.0f;
  // Moving 0.5 units in a 0.02 second frame gives 25 units a second. The first update has no
  // earlier position, so the velocity is left alone instead of showing a jump.
  if (_listenerPlaced) _listenerVelocity = (_listenerPosition - _listenerLast) * invFrame;
  _listenerLast = _listenerPosition;
  _listenerPlaced = true;

  for (Player& p : _players) {
    if (!p.used) continue;
    if (p.oneShot) {
      const Player* owner = Find(p.owner);
      // One-shots end with their source. Priority, clip and loop are not copied below and keep
      // their values from the start.
      if (owner == nullptr) {
        Finish(p);
        continue;
      }
      // A one-shot follows its source's placement and mixing.
      const AudioPlayerSettings& o = owner->settings;
      AudioPlayerSettings& s = p.settings;
      s.position = o.position;
      s.volume = o.volume;
      s.pitch = o.pitch;
      s.mute = o.mute;
      s.spatialBlend = o.spatialBlend;
      s.minDistance = o.minDistance;
      s.maxDistance = o.maxDistance;
      s.rolloffMode = o.rolloffMode;
      s.dopplerLevel = o.dopplerLevel;
      s.outputAudioMixerGroup = o.outputAudioMixerGroup;
    }
    // A reused slot has placed reset, so a new sound does not inherit a jump from the previous
    // player's position.
    p.velocity = p.placed ? (p.settings.position - p.lastPosition) * invFrame : Vector3();
    p.lastPosition = p.settings.position;
    p.placed = true;

    switch (p.state) {
      case State::Stopped:
      case State::Paused: break;
      case State::Scheduled:
        if (now >= p.scheduledAt) Begin(p);
        break;
      case State::Playing:
        if (p.voice >= 0) {
          // The device reports the end of a voiced sound; for a silent one it is worked out from
          // the clip length below.
          if (!_device->IsPlaying(p.voice)) {
            Finish(p);
            continue;
          }
        } else if (!_paused) {
          // At pitch 2, 0.02 seconds of clock move the position by 0.04.
          p.time += elapsed * static_cast<double>(std::max(p.settings.pitch, 0.0f));
          const double length = p.settings.clip ? static_cast<double>(p.settings.clip->length()) : 0.0;
          if (p.time >= length) {
            if (p.settings.loop && !p.oneShot && length > 0) {
              // Keeps the overshoot: 3.01 in a 3 second loop goes on at 0.01.
              p.time = std::fmod(p.time, length);
            } else {
              Finish(p);
              continue;
            }
          }
        }
        break;
    }
    // Also reaches paused voices, so their gain and direction are current when they resume.
    if (p.voice >= 0) _device->Update(p.voice, Params(p));
  }
  // After the loop, so voices freed in it are passed on within the same update.
  Rebalance();
  if (++_framesSinceCollect >= kCollectEveryFrames) {
    _framesSinceCollect = 0;
    _device->Collect();
  }
}

}  // namespace engine
