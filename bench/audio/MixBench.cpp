// Cost of mixing: 32 positioned, looping voices at assorted pitches rendered
// into the loopback device, 10 ms of 48 kHz stereo per iteration (the audio
// system's frame update included). The target is 0.5 ms per iteration.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlDevice.h"

namespace {

using engine::AudioClip;
using engine::AudioSystem;
using engine::OpenAlDevice;
using engine::Vector3;

constexpr int kRate = 48000;
// 10 ms of sound: 48,000 / 100 = 480 frames.
constexpr int kBlock = kRate / 100;

// One second of mono sine. A whole number of hertz fits whole cycles into it, so the loop closes
// without a jump.
std::shared_ptr<AudioClip> Tone(float hz) {
  auto clip = AudioClip::Create("tone", kRate, 1, kRate);
  std::vector<float> samples(kRate);
  for (int i = 0; i < kRate; ++i) {
    samples[static_cast<std::size_t>(i)] =
        0.1f * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kRate);
  }
  clip->SetData(samples, 0);
  return clip;
}

void BM_Mix32VoicesPer10ms(benchmark::State& state) {
  std::string error;
  auto device = OpenAlDevice::OpenLoopback(kRate, error);
  if (!device) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Taken before the move below empties the unique_ptr; it is usable only while the audio system
  // keeps the device.
  OpenAlDevice* loopback = device.get();
  AudioSystem audio(std::move(device));
  const int voices = static_cast<int>(state.range(0));
  for (int i = 0; i < voices; ++i) {
    const auto id = audio.CreatePlayer();
    engine::AudioPlayerSettings& s = *audio.settings(id);
    s.clip = Tone(220.0f + 20.0f * static_cast<float>(i));
    s.loop = true;
    s.spatialBlend = 1;
    // Pitches run from 0.75 to 1.37 and step over 1 (0.99, then 1.01), so no voice plays at its
    // clip's own rate.
    s.pitch = 0.75f + 0.02f * static_cast<float>(i);
    const float angle = static_cast<float>(i) * 0.7f;
    s.position = Vector3(std::cos(angle) * 5.0f, 0.0f, std::sin(angle) * 5.0f);
    audio.Play(id);
  }
  // Interleaved stereo, two floats a frame: 960 in all.
  std::vector<float> block(2 * kBlock);
  for (auto _ : state) {
    // The 0.01 seconds must match the block rendered next, 480 frames at 48 kHz.
    audio.Update(0.01);
    loopback->Render(block.data(), kBlock);
    benchmark::DoNotOptimize(block.data());
  }
  state.counters["voices"] = static_cast<double>(audio.voicesInUse());
}
BENCHMARK(BM_Mix32VoicesPer10ms)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
