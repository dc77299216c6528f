/*
 * Turns sound bytes into clips of interleaved float samples and checks every clip's shape before
 * it is built. A file goes from Load through FromBytes, which looks at the first four bytes, to
 * the WAV or Ogg decoder. Each decoder writes straight into the private sample buffer of a clip it
 * has just made. Failures return null and pass a reason outward, with each level adding its own
 * context to the text. Samples that are not finite become silence on every path that stores them.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/Format.h"

// The decoder itself lives in libstb; only its declarations are wanted here.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {

// 512 MiB, checked before the read buffer is allocated. The largest clip allowed is 256 MiB of
// floats, so even a full-size float WAV fits with its headers.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{512} << 20;

// Callers may pass a null error pointer when they only want to know whether the call worked; the
// message is then dropped.
void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// Bytes are joined low to high, so the result does not depend on the machine's byte order or on
// alignment. Each byte is widened before its shift, because 0x80 shifted left by 24 would not fit
// a signed int.
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Returns an empty string for a usable shape, else a phrase that callers append to their own
// subject, such as "WAV file has 6 channels (1 or 2 are supported)". Channels are checked first
// because the size test divides by them.
std::string ShapeProblem(std::size_t frames, int channels, int frequency) {
  if (channels < 1 || channels > AudioClip::kMaxChannels) {
    return Format("has {} channels (1 or 2 are supported)", channels);
  }
  if (frequency < AudioClip::kMinFrequency || frequency > AudioClip::kMaxFrequency) {
    return Format("has a sample rate of {} Hz (supported: {}..{})", frequency, AudioClip::kMinFrequency,
                  AudioClip::kMaxFrequency);
  }
  if (frames == 0) return "holds no samples";
  // Dividing the limit instead of multiplying the frames keeps the test free of overflow. Stereo
  // may hold 67108864 / 2 = 33554432 frames, which also keeps the frame count within int.
  if (frames > AudioClip::kMaxSamples / static_cast<std::size_t>(channels)) {
    return Format("is too large ({} samples; the limit is {})", frames * static_cast<std::size_t>(channels),
                  AudioClip::kMaxSamples);
  }
  return {};
}

enum class WavFormat { Pcm16, Float32 };

}  // namespace

// Fills the buffer with silence and checks nothing itself, so the shape must have passed
// ShapeProblem first.
AudioClip::AudioClip(std::string name, std::size_t frames, int channels, int frequency)
    : _name(std::move(name)),
      _frames(frames),
      _channels(channels),
      _frequency(frequency),
      _data(frames * static_cast<std::size_t>(channels), 0.0f) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency,
                                             std::string* error) {
  // Zero and negative lengths are caught before the cast: -1 as a size_t would be huge and be
  // reported as too large.
  const std::string problem = lengthSamples <= 0
                                  ? std::string("holds no samples")
                                  : ShapeProblem(static_cast<std::size_t>(lengthSamples), channels, frequency);
  if (!problem.empty()) {
    SetError(error, Format("audio clip '{}' {}", name, problem));
    return nullptr;
  }
  return std::shared_ptr<AudioClip>(
      new AudioClip(std::move(name), static_cast<std::size_t>(lengthSamples), channels, frequency));
}

// The offset counts frames while the span counts single floats, so the span must hold whole
// frames. On a stereo clip of 100 frames, offset 90 with 20 floats covers 180 to 200 and just
// fits; 22 floats are refused.
bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
  const std::size_t ch = static_cast<std::size_t>(_channels);
  if (offsetSamples < 0 || data.size() % ch != 0 ||
      static_cast<std::size_t>(offsetSamples) * ch + data.size() > _data.size()) {
    return false;
  }
  float* out = _data.data() + static_cast<std::size_t>(offsetSamples) * ch;
  for (const float v : data) *out++ = std::isfinite(v) ? v : 0.0f;  // a NaN would poison the whole mix
  // Raised only after the samples are in place; a refused call leaves it alone, so nothing is
  // uploaded again for it.
  ++_version;
  return true;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
  const std::size_t ch = static_cast<std::size_t>(_channels);
  if (offsetSamples < 0 || data.size() % ch != 0 ||
      static_cast<std::size_t>(offsetSamples) * ch + data.size() > _data.size()) {
    return false;
  }
  std::memcpy(data.data(), _data.data() + static_cast<std::size_t>(offsetSamples) * ch, data.size() * sizeof(float));
  return true;
}

// The size is taken first so that an oversized file is refused without being read. A read that
// yields fewer bytes than that size fails as a whole.
std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string* error) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    SetError(error, Format("sound file {} cannot be read: {}", path, ec.message()));
    return nullptr;
  }
  if (size > kMaxFileBytes) {
    SetError(error, Format("sound file {} is too large ({} bytes; the limit is {})", path, size, kMaxFileBytes));
    return nullptr;
  }
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!file || !file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    SetError(error, Format("sound file {} cannot be read", path));
    return nullptr;
  }
  // The clip is named after the file without folder or extension: "sounds/hit.ogg" gives "hit".
  const std::string name = std::filesystem::path(path).stem().string();
  std::string reason;
  auto clip = FromBytes(bytes, name, &reason);
  if (!clip) SetError(error, Format("sound file {}: {}", path, reason));
  return clip;
}

// The contents decide the format, not the file extension. Inputs under four bytes, empty ones
// included, match neither signature.
std::shared_ptr<AudioClip> AudioClip::FromBytes(std::span<const std::uint8_t> bytes, const std::string& name,
                                                std::string* error) {
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return FromWav(bytes, name, error);
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return FromOgg(bytes, name, error);
  SetError(error, "is neither a WAV nor an Ogg Vorbis file");
  return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const std::uint8_t> bytes, const std::string& name,
                                              std::string* error) {
  const auto fail = [&](std::string_view reason) {
    SetError(error, Format("not a valid WAV file: {}", reason));
    return nullptr;
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return fail("no RIFF/WAVE header");
  }
  // These point into the caller's bytes and are used only within this call. The first chunk of
  // each kind wins; later duplicates are skipped.
  const std::uint8_t* fmt = nullptr;
  std::uint32_t fmtSize = 0;
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;
  std::size_t pos = 12;
  // Each chunk is a four-byte id, a four-byte size and the body. Fewer than eight trailing bytes
  // cannot hold a header and are ignored. The loop condition also keeps the subtraction below from
  // wrapping under zero.
  while (pos + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + pos;
    const std::uint32_t size = U32(chunk + 4);
    if (size > bytes.size() - pos - 8) {
      return fail(
          Format("the '{}' chunk runs past the end of the file", std::string(reinterpret_cast<const char*>(chunk), 4)));
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0 && fmt == nullptr) {
      fmt = chunk + 8;
      fmtSize = size;
    } else if (std::memcmp(chunk, "data", 4) == 0 && data == nullptr) {
      data = chunk + 8;
      dataSize = size;
    }
    // Chunk bodies are padded to an even length, and the pad byte is not in the size: a 5-byte
    // body moves on by 8 + 5 + 1 = 14. Without it, every later chunk would be read one byte off.
    pos += 8 + static_cast<std::size_t>(size) + (size & 1u);
  }
  if (fmt == nullptr) return fail("no 'fmt ' chunk");
  if (fmtSize < 16) return fail("the 'fmt ' chunk is too short");
  if (data == nullptr) return fail("no 'data' chunk");

  std::uint16_t tag = U16(fmt);
  const int channels = U16(fmt + 2);
  // The cap keeps a huge rate from turning negative in the cast; it is still far above
  // kMaxFrequency, so ShapeProblem refuses it.
  const int frequency = static_cast<int>(std::min<std::uint32_t>(U32(fmt + 4), 1u << 30));
  const int blockAlign = U16(fmt + 12);
  const int bits = U16(fmt + 14);
  if (tag == 0xFFFE) {  // WAVE_FORMAT_EXTENSIBLE: the real tag opens the sub-format GUID
    if (fmtSize < 40) return fail("the extensible 'fmt ' chunk is too short");
    tag = U16(fmt + 24);
  }
  WavFormat format;
  if (tag == 1 && bits == 16) {
    format = WavFormat::Pcm16;
  } else if (tag == 3 && bits == 32) {
    format = WavFormat::Float32;
  } else {
    return fail(
        Format("unsupported sample format (tag {}, {} bits; 16-bit PCM and 32-bit float are supported)", tag, bits));
  }
  // Must come before the block size check: zero channels with block size 0 would pass that check
  // and then divide by zero. For 16-bit stereo the block is 2 * 16 / 8 = 4 bytes.
  if (channels < 1) return fail("no channels");
  if (blockAlign != channels * bits / 8) return fail(Format("block size {} does not match the format", blockAlign));
  const std::size_t frames = dataSize / static_cast<std::size_t>(blockAlign);  // a partial last frame is dropped
  const std::string problem = ShapeProblem(frames, channels, frequency);
  if (!problem.empty()) {
    SetError(error, Format("WAV file {}", problem));
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip(name, frames, channels, frequency));
  float* out = clip->_data.data();
  const std::size_t count = frames * static_cast<std::size_t>(channels);
  if (format == WavFormat::Pcm16) {
    for (std::size_t i = 0; i < count; ++i) {
      // The cast to int16_t restores the sign. 0x8000 becomes -32768 and gives exactly -1.0;
      // 0x4000 gives 0.5; the largest value, 32767, stays just under 1.0.
      out[i] = static_cast<float>(static_cast<std::int16_t>(U16(data + 2 * i))) / 32768.0f;
    }
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t raw = U32(data + 4 * i);
      float v;
      // Copying the bits reinterprets them as a float without breaking aliasing rules.
      std::memcpy(&v, &raw, sizeof v);
      out[i] = std::isfinite(v) ? v : 0.0f;
    }
  }
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromOgg(std::span<const std::uint8_t> bytes, const std::string& name,
                                              std::string* error) {
  // The decoder takes the length as an int.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    SetError(error, "Ogg file is too large");
    return nullptr;
  }
  int vorbisError = 0;
  stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &vorbisError, nullptr);
  if (vorbis == nullptr) {
    SetError(error, Format("not a valid Ogg Vorbis file (decoder error {})", vorbisError));
    return nullptr;
  }
  // Closes the decoder on every return below, the error paths included.
  struct Closer {
    stb_vorbis* v;
    ~Closer() { stb_vorbis_close(v); }
  } closer{vorbis};
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  const int channels = info.channels;
  const int frequency = static_cast<int>(std::min<unsigned>(info.sample_rate, 1u << 30));
  const std::size_t declared = stb_vorbis_stream_length_in_samples(vorbis);
  // A declared length of 0 means the decoder does not know it, so 1 stands in to let the channels
  // and rate be checked. The real count is checked again after decoding.
  std::string problem = ShapeProblem(declared == 0 ? 1 : declared, channels, frequency);
  if (!problem.empty()) {
    SetError(error, Format("Ogg file {}", problem));
    return nullptr;
  }
  // Decode in blocks, never past the size limit, whatever the header claimed.
  const std::size_t ch = static_cast<std::size_t>(channels);
  std::vector<float> samples;
  // Only a hint from the header, already bounded by the check above; with 0 the vector simply
  // grows.
  samples.reserve(declared * ch);
  float block[4096];
  const int blockFrames = static_cast<int>(sizeof block / sizeof block[0] / ch);
  for (;;) {
    // The size passed in counts floats, but the result counts frames per channel. For stereo a
    // full block is 4096 floats and returns 2048, hence the factor ch when appending.
    const int got = stb_vorbis_get_samples_float_interleaved(vorbis, channels, block, blockFrames * channels);
    if (got <= 0) break;
    if (samples.size() + static_cast<std::size_t>(got) * ch > kMaxSamples) {
      SetError(error, Format("Ogg file is too large (more than {} samples)", kMaxSamples));
      return nullptr;
    }
    samples.insert(samples.end(), block, block + static_cast<std::size_t>(got) * ch);
  }
  const std::size_t frames = samples.size() / ch;
  problem = ShapeProblem(frames, channels, frequency);
  if (!problem.empty()) {
    SetError(error, Format("Ogg file {}", problem));
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip(name, frames, channels, frequency));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    clip->_data[i] = std::isfinite(samples[i]) ? samples[i] : 0.0f;
  }
  return clip;
}

}  // namespace engine
