/*
 * Plays clips on OpenAL sources, one per voice. Open and OpenLoopback differ in the device they
 * pick and then share Init, which makes the context and as many sources as the device grants.
 * Start takes a buffer from BufferFor, which uploads a clip on first use or after its version
 * changes, and Apply sets the per-frame values. Buffers outlive the voices' use of them until
 * Collect or the destructor deletes them. OpenAL calls act on the current context, so the voice
 * methods select this device's own first.
 */
#include "engine/audio/OpenAlDevice.h"

#include <al.h>
#include <alc.h>
#include <alext.h>

#include <algorithm>
#include <chrono>

#include "engine/Format.h"
#include "engine/Log.h"

namespace engine {
namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }

}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open(std::string& error, int voices) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) {
    error = "no OpenAL output device could be opened";
    return nullptr;
  }
  std::unique_ptr<OpenAlDevice> d(new OpenAlDevice());
  const int attributes[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};
  // Init stores the device before anything can fail, so on a false result the destructor of d
  // closes it.
  if (!d->Init(device, attributes, voices, error)) return nullptr;
  d->_openedAt = SteadySeconds();
  ALCint frequency = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
  // The device may run at another rate than the default member value, so the real one is read
  // back.
  if (frequency > 0) d->_sampleRate = frequency;
  return d;
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenLoopback(int sampleRate, std::string& error, int voices) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    error = "the OpenAL library has no loopback device";
    return nullptr;
  }
  // Extension functions are looked up at run time, and a missing one is reported here instead of
  // being called through null later.
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  void* render = reinterpret_cast<void*>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (open == nullptr || supported == nullptr || render == nullptr) {
    error = "the OpenAL loopback functions are missing";
    return nullptr;
  }
  ALCdevice* device = open(nullptr);
  if (device == nullptr) {
    error = "the OpenAL loopback device could not be opened";
    return nullptr;
  }
  if (!supported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    // No OpenAlDevice owns the handle yet, so it has to be closed by hand on this path.
    alcCloseDevice(device);
    error = Format("the OpenAL loopback device cannot mix stereo float at {} Hz", sampleRate);
    return nullptr;
  }
  std::unique_ptr<OpenAlDevice> d(new OpenAlDevice());
  d->_render = render;
  d->_sampleRate = sampleRate;
  // Plain panning and no limiter: what is measured is the mix itself.
  const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,
                            sampleRate,
                            ALC_HRTF_SOFT,
                            ALC_FALSE,
                            ALC_OUTPUT_LIMITER_SOFT,
                            ALC_FALSE,
                            0};
  if (!d->Init(device, attributes, voices, error)) return nullptr;
  return d;
}

bool OpenAlDevice::Init(void* device, const int* attributes, int voices, std::string& error) {
  _device = device;
  ALCcontext* context = alcCreateContext(Dev(device), attributes);
  if (context == nullptr) {
    error = "the OpenAL context could not be created";
    return false;  // the destructor closes the device
  }
  _context = context;
  alcMakeContextCurrent(context);
  _float32 = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
  // Gains arrive with distance already worked in, so OpenAL must not attenuate a second time.
  alDistanceModel(AL_NONE);
  alListener3f(AL_POSITION, 0, 0, 0);
  alListener3f(AL_VELOCITY, 0, 0, 0);
  // The first three numbers look along -z and the last three point up along +y. The listener never
  // moves from here; the sources are given relative to it.
  const ALfloat orientation[] = {0, 0, -1, 0, 1, 0};
  alListenerfv(AL_ORIENTATION, orientation);
  // Drops earlier errors, so that the check in the loop sees only what alGenSources did.
  alGetError();
  _voices.reserve(static_cast<std::size_t>(std::max(voices, 0)));
  // Fewer voices than asked is not a failure: if 64 are wanted and the device stops after 32,
  // voiceCount gives 32. Only none at all makes Init fail.
  for (int i = 0; i < voices; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) break;  // the device has no more
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    _voices.push_back(Voice{source, 0, nullptr});
  }
  if (_voices.empty()) {
    error = "the OpenAL device gives no voices";
    return false;
  }
  return true;
}

OpenAlDevice::~OpenAlDevice() {
  if (_context != nullptr) {
    // The order matters: a buffer cannot be deleted while a source holds it, so sources go first,
    // then buffers, then the context (no longer current), and the device last.
    alcMakeContextCurrent(static_cast<ALCcontext*>(_context));
    for (Voice& v : _voices) {
      alSourceStop(v.source);
      alSourcei(v.source, AL_BUFFER, 0);
      alDeleteSources(1, &v.source);
    }
    for (auto& [clip, upload] : _uploads) alDeleteBuffers(1, &upload.buffer);
    for (ALuint b : _retired) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(_context));
  }
  if (_device != nullptr) alcCloseDevice(Dev(_device));
}

unsigned OpenAlDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  Upload& upload = _uploads[clip.get()];
  // The map is keyed by address, and a new clip can land where a dead one was. The weak pointer
  // tells them apart, so the old clip's samples are not played for the new one.
  const bool same = !upload.clip.expired() && upload.clip.lock() == clip;
  if (upload.buffer != 0 && same && upload.version == clip->version()) return upload.buffer;
  if (upload.buffer != 0) {
    // OpenAL refuses to delete a buffer attached to a source, so one that a voice still holds is
    // put aside for Collect.
    const bool inUse =
        std::any_of(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.buffer == upload.buffer; });
    if (inUse) {
      _retired.push_back(upload.buffer);
    } else {
      alDeleteBuffers(1, &upload.buffer);
    }
    upload.buffer = 0;
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const std::span<const float> data = clip->data();
  const bool stereo = clip->channels() == 2;
  if (_float32) {
    alBufferData(buffer, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, data.data(),
                 static_cast<ALsizei>(data.size() * sizeof(float)), clip->frequency());
  } else {
    // Without float support the samples become 16-bit. Clamping first keeps loud samples from
    // overflowing: 1.5 becomes 32767, and 0.5 becomes 16383 as the fraction is cut off.
    std::vector<std::int16_t> pcm(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) {
      pcm[i] = static_cast<std::int16_t>(std::clamp(data[i], -1.0f, 1.0f) * 32767.0f);
    }
    alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->frequency());
  }
  if (const ALenum e = alGetError(); e != AL_NO_ERROR) {
    Debug::LogWarning("audio clip '{}' could not be uploaded (OpenAL error {:#x})", clip->name(), e);
  }
  // Recorded after a failed upload too, so the same version is not uploaded and warned about at
  // each Start.
  upload.clip = clip;
  upload.buffer = buffer;
  upload.version = clip->version();
  return buffer;
}

void OpenAlDevice::Apply(int voice, const VoiceParams& p) {
  const ALuint s = _voices[static_cast<std::size_t>(voice)].source;
  // OpenAL rejects a negative gain or pitch and would keep the previous value, so both stop at
  // zero.
  alSourcef(s, AL_GAIN, std::max(p.gain, 0.0f));
  alSourcef(s, AL_PITCH, std::max(p.pitch, 0.0f));
  alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  // Our frame is left-handed with z forward; OpenAL's is right-handed with -z forward.
  alSource3f(s, AL_POSITION, p.dirX, p.dirY, -p.dirZ);
  // Velocity is mirrored like the position, or Doppler shift would be reversed along z: (0, 0, 5),
  // moving forward, becomes (0, 0, -5).
  alSource3f(s, AL_VELOCITY, p.velX, p.velY, -p.velZ);
}

void OpenAlDevice::Start(int voice, const std::shared_ptr<const AudioClip>& clip, float offsetSeconds,
                         const VoiceParams& params) {
  alcMakeContextCurrent(static_cast<ALCcontext*>(_context));
  Voice& v = _voices[static_cast<std::size_t>(voice)];
  // A source's buffer can be changed only while it is not playing, so the old sound is stopped and
  // detached first.
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, 0);
  const ALuint buffer = BufferFor(clip);
  v.buffer = buffer;
  v.clip = clip;
  alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
  Apply(voice, params);
  // The offset applies to the attached buffer, so it is set after the buffer and before play. It
  // is held within the clip: 7 s into a 5 s clip becomes 5 s.
  alSourcef(v.source, AL_SEC_OFFSET, std::clamp(offsetSeconds, 0.0f, clip->length()));
  alSourcePlay(v.source);
  // Clears what this start left behind, so that the next upload check does not blame another clip
  // for it.
  alGetError();
}

void OpenAlDevice::Update(int voice, const VoiceParams& params) {
  alcMakeContextCurrent(static_cast<ALCcontext*>(_context));
  Apply(voice, params);
}

void OpenAlDevice::Stop(int voice) {
  alcMakeContextCurrent(static_cast<ALCcontext*>(_context));
  Voice& v = _voices[static_cast<std::size_t>(voice)];
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, 0);
  // Forgetting the buffer and the clip is what lets Collect free them. A voice that ran out by
  // itself holds both until Stop or the next Start.
  v.buffer = 0;
  v.clip.reset();
}

void OpenAlDevice::SetPaused(int voice, bool paused) {
  alcMakeContextCurrent(static_cast<ALCcontext*>(_context));
  const ALuint s = _voices[static_cast<std::size_t>(voice)].source;
  ALint state = 0;
  alGetSourcei(s, AL_SOURCE_STATE, &state);
  // The state is checked because alSourcePlay on a stopped source would start it again from the
  // beginning; only a paused one may resume.
  if (paused && state == AL_PLAYING) alSourcePause(s);
  if (!paused && state == AL_PAUSED) alSourcePlay(s);
}

bool OpenAlDevice::IsPlaying(int voice) const {
  alcMakeContextCurrent(static_cast<ALCcontext*>(_context));
  ALint state = 0;
  alGetSourcei(_voices[static_cast<std::size_t>(voice)].source, AL_SOURCE_STATE, &state);
  // Paused counts as playing, so a caller does not take a paused voice for a finished one.
  return state == AL_PLAYING || state == AL_PAUSED;
}

float OpenAlDevice::Offset(int voice) const {
  alcMakeContextCurrent(static_cast<ALCcontext*>(_context));
  ALfloat offset = 0;
  alGetSourcef(_voices[static_cast<std::size_t>(voice)].source, AL_SEC_OFFSET, &offset);
  return offset;
}

void OpenAlDevice::Seek(int voice, float seconds) {
  alcMakeContextCurrent(static_cast<ALCcontext*>(_context));
  const Voice& v = _voices[static_cast<std::size_t>(voice)];
  if (v.clip) alSourcef(v.source, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, v.clip->length()));
}

void OpenAlDevice::SetMasterGain(float gain) {
  alcMakeContextCurrent(static_cast<ALCcontext*>(_context));
  alListenerf(AL_GAIN, std::max(gain, 0.0f));
}

double OpenAlDevice::dspTime() const {
  // The loopback clock counts mixed frames, so 24000 frames at 48000 Hz are 0.5 s however long
  // mixing took. The output device uses the time since Open.
  if (_render != nullptr) return static_cast<double>(_renderedFrames) / _sampleRate;
  return SteadySeconds() - _openedAt;
}

void OpenAlDevice::Render(float* out, int frames) {
  if (_render == nullptr || frames <= 0) return;
  alcMakeContextCurrent(static_cast<ALCcontext*>(_context));
  reinterpret_cast<LPALCRENDERSAMPLESSOFT>(_render)(Dev(_device), out, frames);
  _renderedFrames += static_cast<std::uint64_t>(frames);
}

void OpenAlDevice::Collect() {
  const auto inUse = [&](ALuint buffer) {
    return std::any_of(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.buffer == buffer; });
  };
  alcMakeContextCurrent(static_cast<ALCcontext*>(_context));
  // Buffers put aside by BufferFor go once the last voice has let go of them.
  std::erase_if(_retired, [&](ALuint b) {
    if (inUse(b)) return false;
    alDeleteBuffers(1, &b);
    return true;
  });
  // An upload goes when its clip is dead and no voice holds its buffer. A live clip keeps its
  // upload even when silent, ready for the next Start.
  std::erase_if(_uploads, [&](auto& entry) {
    if (!entry.second.clip.expired() || inUse(entry.second.buffer)) return false;
    alDeleteBuffers(1, &entry.second.buffer);
    return true;
  });
}

}  // namespace engine
