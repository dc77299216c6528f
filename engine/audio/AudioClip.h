#pragma once
// A sound held in memory as interleaved float samples: decoded from a WAV file
// (16-bit PCM or 32-bit float), from Ogg Vorbis, or filled by code. Sources
// share clips; a clip changed with SetData is uploaded again before it next
// plays. Loaders refuse malformed and oversized files with an error that names
// the file, and never hand out a half-read clip.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // The most samples (frames x channels) one clip may hold: 256 MiB of floats,
  // about 23 minutes of 48 kHz stereo.
  static constexpr std::size_t kMaxSamples = std::size_t{1} << 26;
  static constexpr int kMaxChannels = 2;
  static constexpr int kMinFrequency = 1000;
  static constexpr int kMaxFrequency = 384000;

  // A silent clip of the given length (sample frames) for code to fill; null
  // with the reason in error for a bad shape.
  static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency,
                                           std::string* error = nullptr);

  // A file by its contents: WAV ("RIFF") or Ogg Vorbis ("OggS").
  static std::shared_ptr<AudioClip> Load(const std::string& path, std::string* error);
  static std::shared_ptr<AudioClip> FromBytes(std::span<const std::uint8_t> bytes, const std::string& name,
                                              std::string* error);
  static std::shared_ptr<AudioClip> FromWav(std::span<const std::uint8_t> bytes, const std::string& name,
                                            std::string* error);
  static std::shared_ptr<AudioClip> FromOgg(std::span<const std::uint8_t> bytes, const std::string& name,
                                            std::string* error);

  const std::string& name() const { return _name; }
  // Length in seconds.
  float length() const { return static_cast<float>(_frames) / static_cast<float>(_frequency); }
  // Length in sample frames.
  int samples() const { return static_cast<int>(_frames); }
  int channels() const { return _channels; }
  int frequency() const { return _frequency; }

  // Interleaved samples from a frame offset; false (nothing written) when the
  // range leaves the clip.
  bool SetData(std::span<const float> data, int offsetSamples);
  bool GetData(std::span<float> data, int offsetSamples) const;
  std::span<const float> data() const { return _data; }
  // Grows with every SetData: players compare it to re-upload.
  std::uint32_t version() const { return _version; }

 private:
  AudioClip(std::string name, std::size_t frames, int channels, int frequency);

  std::string _name;
  std::size_t _frames;
  int _channels;
  int _frequency;
  std::vector<float> _data;
  std::uint32_t _version = 1;
};

}  // namespace engine
