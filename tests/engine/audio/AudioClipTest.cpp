/*
 * Builds WAV and Ogg bytes in memory, hands them to the AudioClip loaders and compares the decoded
 * samples or the error text with what is expected. Most tests fill in a Wav, change a field and
 * pass Bytes() to FromWav; the file test writes such bytes to a temporary folder and goes through
 * Load, which puts the path in front of the error. The last test decodes nothing: it makes clips
 * with Create and checks the size limit and the ranges that SetData and GetData accept.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/base/TempFolder.h"

namespace engine {
namespace {

// A WAV file built field by field, so each test can break one field.
struct Wav {
  // The defaults describe mono 16-bit PCM at 8000 Hz. Only the data is empty, and that alone is an
  // error, so a test that wants a clip must fill it.
  std::uint16_t tag = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 8000;
  std::uint16_t bits = 16;
  // A negative value means the block size is worked out from channels and bits; zero or more is
  // written as it stands.
  std::int32_t blockAlignOverride = -1;
  std::vector<std::uint8_t> data;
  // Negative means the real size of the data. It is wider than the 32-bit field it fills, so that
  // -1 stays apart from every size a file can state.
  std::int64_t dataSizeOverride = -1;
  bool withFmt = true;
  bool withData = true;
  bool junkChunkFirst = false;

  // Numbers are copied as they lie in memory, while WAV fields are little-endian, so the result is
  // a correct file only on a little-endian machine.
  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> out;
    const auto put = [&](const void* p, std::size_t n) {
      out.insert(out.end(), static_cast<const std::uint8_t*>(p), static_cast<const std::uint8_t*>(p) + n);
    };
    const auto u16 = [&](std::uint16_t v) { put(&v, 2); };
    const auto u32 = [&](std::uint32_t v) { put(&v, 4); };
    put("RIFF", 4);
    // Holds the place of the RIFF size, which is known only when all chunks are written and is
    // then copied over offset 4.
    u32(0);
    put("WAVE", 4);
    if (junkChunkFirst) {
      put("LIST", 4);
      // The chunk states 3 bytes but takes up 4, since RIFF pads odd chunks to an even length. A
      // reader that skipped just 3 would look for the next chunk one byte too early.
      u32(3);
      put("abc\0", 4);  // odd size, padded
    }
    if (withFmt) {
      put("fmt ", 4);
      u32(16);
      u16(tag);
      u16(channels);
      u32(rate);
      // For 16-bit mono this is 1 * 16 / 8 = 2 bytes, for stereo float 2 * 32 / 8 = 8. The 4-bit
      // case rounds down to 0.
      const std::uint16_t align =
          static_cast<std::uint16_t>(blockAlignOverride >= 0 ? blockAlignOverride : channels * bits / 8);
      u32(rate * align);
      u16(align);
      u16(bits);
    }
    if (withData) {
      put("data", 4);
      u32(static_cast<std::uint32_t>(dataSizeOverride >= 0 ? dataSizeOverride
                                                           : static_cast<std::int64_t>(data.size())));
      put(data.data(), data.size());
    }
    // The RIFF size leaves out its own 8-byte id and size. With four 16-bit samples the file has
    // 12 + 24 + 16 = 52 bytes, so 44 is stored.
    const auto riff = static_cast<std::uint32_t>(out.size() - 8);
    std::memcpy(out.data() + 4, &riff, 4);
    return out;
  }
};

std::vector<std::uint8_t> Pcm16(std::initializer_list<std::int16_t> values) {
  std::vector<std::uint8_t> out(values.size() * 2);
  std::memcpy(out.data(), std::data(values), out.size());
  return out;
}

TEST(AudioClipTest, DecodesPcm16AndFloatWav) {
  Wav pcm;
  // Samples are scaled by 1 / 32768, so 16384 becomes 0.5 and -32768 exactly -1. The junk chunk in
  // front shows that unknown chunks are skipped.
  pcm.data = Pcm16({0, 16384, -32768, 32767});
  pcm.junkChunkFirst = true;
  std::string error;
  auto clip = AudioClip::FromWav(pcm.Bytes(), "beep", &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->samples(), 4);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), 8000);
  EXPECT_FLOAT_EQ(clip->length(), 4.0f / 8000);
  EXPECT_FLOAT_EQ(clip->data()[1], 0.5f);
  EXPECT_FLOAT_EQ(clip->data()[2], -1.0f);

  Wav f;
  f.tag = 3;
  f.bits = 32;
  f.channels = 2;
  // Four floats in two channels make two frames, and the NaN lands in the right channel of the
  // second one, at index 3.
  const float samples[] = {0.25f, -0.75f, 1.5f, std::numeric_limits<float>::quiet_NaN()};
  f.data.resize(sizeof samples);
  std::memcpy(f.data.data(), samples, sizeof samples);
  clip = AudioClip::FromWav(f.Bytes(), "stereo", &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->samples(), 2);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_FLOAT_EQ(clip->data()[1], -0.75f);
  EXPECT_FLOAT_EQ(clip->data()[3], 0.0f) << "a NaN sample becomes silence";
}

TEST(AudioClipTest, MalformedWavGivesAClearError) {
  struct Case {
    const char* name;
    Wav wav;
    const char* error;
  };
  // Starts each case from a file with four good samples, so that the change passed in is the only
  // reason for the error.
  const auto with = [](auto change) {
    Wav w;
    w.data = Pcm16({1, 2, 3, 4});
    change(w);
    return w;
  };
  const Case cases[] = {
      {"no fmt", with([](Wav& w) { w.withFmt = false; }), "not a valid WAV file: no 'fmt ' chunk"},
      {"no data", with([](Wav& w) { w.withData = false; }), "not a valid WAV file: no 'data' chunk"},
      {"data past the end", with([](Wav& w) { w.dataSizeOverride = 1000; }),
       "not a valid WAV file: the 'data' chunk runs past the end of the file"},
      {"8-bit", with([](Wav& w) { w.bits = 8; }),
       "not a valid WAV file: unsupported sample format (tag 1, 8 bits; 16-bit PCM and 32-bit float are supported)"},
      {"compressed", with([](Wav& w) {
         w.tag = 2;
         w.bits = 4;
       }),
       "not a valid WAV file: unsupported sample format (tag 2, 4 bits; 16-bit PCM and 32-bit float are supported)"},
      {"bad block", with([](Wav& w) { w.blockAlignOverride = 3; }),
       "not a valid WAV file: block size 3 does not match the format"},
      {"three channels", with([](Wav& w) {
         w.channels = 3;
         // Three samples make one whole frame of 6 bytes. The four default samples would be 8
         // bytes, which is not a whole number of frames.
         w.data = Pcm16({1, 2, 3});
       }),
       "WAV file has 3 channels (1 or 2 are supported)"},
      {"zero rate", with([](Wav& w) { w.rate = 0; }), "WAV file has a sample rate of 0 Hz (supported: 1000..384000)"},
      {"empty", with([](Wav& w) { w.data.clear(); }), "WAV file holds no samples"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AudioClip::FromWav(c.wav.Bytes(), "x", &error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
  std::string error;
  const std::uint8_t truncated[] = {'R', 'I', 'F', 'F', 0, 0};
  EXPECT_FALSE(AudioClip::FromWav(truncated, "x", &error));
  EXPECT_EQ(error, "not a valid WAV file: no RIFF/WAVE header");
  // The bytes begin with the Ogg signature but hold no usable stream. Searching backwards from
  // position 0 is a test for a prefix, so the rest of the message may vary.
  const std::uint8_t ogg[] = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(AudioClip::FromBytes(ogg, "x", &error));
  EXPECT_EQ(error.rfind("not a valid Ogg Vorbis file", 0), 0u) << error;
}

TEST(AudioClipTest, FileErrorsNameTheFile) {
  std::string error;
  EXPECT_FALSE(AudioClip::Load("/nonexistent/boom.wav", &error));
  EXPECT_NE(error.find("/nonexistent/boom.wav"), std::string::npos) << error;

  const engine::testing::TempFolder folder;
  const std::string path = folder / "bad.wav";
  Wav w;
  w.data = Pcm16({1, 2});
  w.bits = 24;
  const auto bytes = w.Bytes();
  // The stream is a temporary, destroyed at the end of this statement. That flushes and closes the
  // file before Load reads it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  EXPECT_FALSE(AudioClip::Load(path, &error));
  EXPECT_EQ(error.rfind("sound file " + path + ": not a valid WAV file: unsupported sample format", 0), 0u) << error;

  const std::string text = folder / "notes.wav";
  // The name ends in .wav but the content is plain text, and the error shows that the content
  // decides.
  std::ofstream(text) << "just text";
  EXPECT_FALSE(AudioClip::Load(text, &error));
  EXPECT_EQ(error, "sound file " + text + ": is neither a WAV nor an Ogg Vorbis file");

  Wav good;
  good.data = Pcm16({5, 6, 7});
  const auto ok = good.Bytes();
  const std::string goodPath = folder / "blip.wav";
  std::ofstream(goodPath, std::ios::binary)
      .write(reinterpret_cast<const char*>(ok.data()), static_cast<std::streamsize>(ok.size()));
  auto clip = AudioClip::Load(goodPath, &error);
  ASSERT_TRUE(clip) << error;
  // The clip is named after the file, without folder or extension.
  EXPECT_EQ(clip->name(), "blip");
}

TEST(AudioClipTest, GeneratedClipsCheckShapeAndRanges) {
  std::string error;
  // The limit counts samples over all channels, not frames: 67108864 / 2 + 1 = 33554433 frames of
  // 2 channels give 67108866 samples.
  EXPECT_FALSE(AudioClip::Create("huge", static_cast<int>(AudioClip::kMaxSamples / 2 + 1), 2, 48000, &error));
  EXPECT_EQ(error, "audio clip 'huge' is too large (67108866 samples; the limit is 67108864)");
  EXPECT_FALSE(AudioClip::Create("none", 0, 1, 48000, &error));

  auto clip = AudioClip::Create("tone", 4, 2, 48000, &error);
  ASSERT_TRUE(clip);
  const std::uint32_t before = clip->version();
  const float data[] = {1, 2, 3, 4};
  // The offset counts frames. Four stereo values are two frames, so offset 2 fills frames 2 and 3,
  // the last of the clip, while offset 3 would need a frame 4.
  EXPECT_TRUE(clip->SetData(data, 2));
  EXPECT_GT(clip->version(), before);
  EXPECT_FALSE(clip->SetData(data, 3)) << "past the end";
  EXPECT_FALSE(clip->SetData(std::span<const float>(data, 3), 0)) << "not whole frames";
  float back[2] = {};
  // Frame 3 took the last two values written, 3 and 4, so the right channel reads 4.
  EXPECT_TRUE(clip->GetData(back, 3));
  EXPECT_FLOAT_EQ(back[1], 4.0f);
}

}  // namespace
}  // namespace engine
