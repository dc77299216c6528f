// Speech and construction hot paths. Targets: 3,000 sheet rows read in at
// most 3 ms; the choice among 100 variants of a name at most 5 us without
// allocating; the loudness curve of 10 s of 48 kHz stereo at most 1 ms; a
// steady speaking frame (the sequencer, six faces and the subtitle) at most
// 3 us without allocating; a 12-word realtime sentence synthesised in at most
// 5 ms, and at most 10 us once cached; 64 flying construction cubes' frame at
// most 15 us. Counters report allocations per call.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalEventManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SpeechSynthesizer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/testing/AllocationCounter.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"
#include "story/cutscenes/ConstructionCube.h"
#include "story/cutscenes/VoxelVolumeConstructor.h"
#include "story/speech/CommentatorAnimator.h"
#include "story/speech/GhostFaceAnimator.h"
#include "story/speech/SpeechAudioManager.h"
#include "story/speech/SubtitleTextField.h"

using engine::GameObject;
using engine::LifecycleAccess;
using engine::Vector3;

namespace {

// The one object that keeps the audio module alive for the engine. Members are destroyed in
// reverse order, so audio goes first, then the runner, then the engine that the runner was built
// on; moving engine below runner would bind the runner to an object not yet constructed.
struct Scene {
  Scene() {
    audio = engine::AudioModule::CreateNull();
    engine.RegisterModule(*audio);
    GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  }
  ~Scene() {
    // Shutdown runs while the module is still registered, and the module is unregistered before
    // its unique_ptr frees it. Left to the members' own destruction, the engine would outlive a
    // module it still had on its list.
    engine.Shutdown();
    engine.UnregisterModule(*audio);
  }
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  std::unique_ptr<engine::AudioModule> audio;
};

// Reads the allocation counter just before and after each call, so allocations made by the
// benchmark loop itself stay out of the sum. The result is a mean: 5 allocations over 1,000 calls
// show as 0.005, so a small value above zero still means that some call allocated. Set-up belongs
// before Measure, or its cost is spread over the calls.
template <class F>
void Measure(benchmark::State& state, F&& call) {
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    call();
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// Builds tab-separated rows of name, speaker, text and a number. Only the first row of a sequence
// carries its name; the rows after it start with an empty column. Sheet(1, 2) gives one row
// starting "Sequence0" and one starting with a tab, and Sheet(1000, 3) gives the 3,000 rows read
// below.
std::string Sheet(int sequences, int rowsEach) {
  std::string text;
  for (int s = 0; s < sequences; ++s)
    for (int r = 0; r < rowsEach; ++r)
      text += (r == 0 ? "Sequence" + std::to_string(s) : std::string()) +
              "\tCommentatron\tThe crowd goes wild for robot number " + std::to_string(r) + "!\t0.3\n";
  return text;
}

void BM_ReadThreeThousandSheetRows(benchmark::State& state) {
  const std::string text = Sheet(1000, 3);
  for (auto _ : state) {
    // A fresh map for each pass, so a read never meets the names of the pass before. Its
    // destruction falls inside the timed loop too.
    std::map<std::string, SpeechSequence, std::less<>> sequences;
    SpeechSequence* current = nullptr;
    SpeechSequence discarded;
    SpeechAudioManager::ReadSpreadsheet(text, "bench", sequences, current, discarded);
    benchmark::DoNotOptimize(sequences);
  }
}
BENCHMARK(BM_ReadThreeThousandSheetRows)->Unit(benchmark::kMillisecond);

void BM_ChooseAmongAHundredVariants(benchmark::State& state) {
  Scene scene;
  auto* speech = GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
  std::string text;
  // Each row is a named sequence of its own, Cheer-0 to Cheer-99, while the measured call asks for
  // plain "Cheer".
  for (int i = 0; i < 100; ++i) text += "Cheer-" + std::to_string(i) + "\tCommentatron\tGo!\t0\n";
  speech->AddSheet(text, "bench");
  Measure(state, [&] { benchmark::DoNotOptimize(speech->GetSequence("Cheer")); });
}
BENCHMARK(BM_ChooseAmongAHundredVariants)->Unit(benchmark::kMicrosecond);

void BM_LoudnessOfTenSecondsStereo(benchmark::State& state) {
  const int rate = 48000;
  auto clip = engine::AudioClip::Create("loud", rate * 10, 2, rate);
  // Two floats for each of the 480,000 samples, one per channel, makes 960,000 values. They follow
  // a sawtooth from -0.5 up to 0.495 that restarts every 200 values, so the input is neither
  // silent nor constant.
  std::vector<float> samples(static_cast<std::size_t>(clip->samples()) * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i % 200) / 200.0f - 0.5f;
  clip->SetData(samples, 0);
  for (auto _ : state) benchmark::DoNotOptimize(SpeechAudioManager::getAudioSampleDataAverages(*clip, 0.1f));
}
BENCHMARK(BM_LoudnessOfTenSecondsStereo)->Unit(benchmark::kMillisecond);

// A sentence in mid-play: the manager's frame, six faces taking an intensity
// (two commentators with jaws, four ghosts' eyes) and the subtitle's frame.
void BM_SteadySpeakingFrame(benchmark::State& state) {
  Scene scene;
  auto* speech = GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
  SpeakerDefinition commentatron;
  commentatron.SpeakerName = SpeakerNames::Commentatron;
  commentatron.AudioSource = GameObject::Create("Voice")->AddComponent<engine::AudioSource>();
  speech->SpeakerDefinitions.push_back(commentatron);
  speech->AddSheet("Long\tCommentatron\tThis sentence goes on and on for the benchmark.\t0\n", "bench");
  // 60,000 mono samples at 1,000 Hz last a minute, far longer than the 30 frames stepped before
  // measuring, and the low rate keeps the clip small.
  auto clip = engine::AudioClip::Create("Long0", 1000 * 60, 1, 1000);
  clip->SetData(std::vector<float>(static_cast<std::size_t>(clip->samples()), 0.2f), 0);
  // Entered by hand before PlaySequence, under the sequence's name with a 0 after it, so that no
  // audio file has to exist for the benchmark.
  speech->LoadedClips["Audio/Long0"] = clip;
  std::vector<ISpeechAnimator*> faces;
  // The behaviours whose Update is called by hand: the manager first, then both jaws, then the
  // subtitle. The six entries of faces only take SetIntensity, so a new animator with work of its
  // own per frame must be added here as well.
  std::vector<engine::Behaviour*> frame{speech};
  for (int i = 0; i < 2; ++i) {
    GameObject* head = GameObject::Create("Commentator");
    auto* jaw = GameObject::Create("Jaw", head->transform())->AddComponent<CommentatorJawAnimator>();
    auto* face = head->AddComponent<CommentatorAnimator>();
    face->JawAnimator = jaw;
    face->EyeGlowMaterial = std::make_shared<engine::Material>();
    faces.push_back(face);
    frame.push_back(jaw);
  }
  for (int i = 0; i < 4; ++i) {
    GameObject* ghost = GameObject::Create("Ghost");
    auto* eyes = ghost->AddComponent<GhostFaceAnimator>();
    eyes->Eye1 = GameObject::Create("Eye1", ghost->transform())->transform();
    eyes->Eye2 = GameObject::Create("Eye2", ghost->transform())->transform();
    faces.push_back(eyes);
  }
  GameObject* line = GameObject::Create("Subtitle");
  auto* subtitle = line->AddComponent<SubtitleTextField>();
  subtitle->TextField = line->AddComponent<engine::Text>();
  frame.push_back(subtitle);
  // The first two frames get start-up over before the sentence begins, and the 30 after
  // PlaySequence carry it past its opening, so neither is measured.
  scene.runner.Step(2);
  speech->PlaySequence("Long", false, 0.0f, nullptr);
  scene.runner.Step(30);
  float intensity = 0.0f;
  Measure(state, [&] {
    // Climbs in steps of 0.1 and drops back to 0 after about 0.9, so the faces get a changed value
    // on each call.
    intensity = intensity > 0.9f ? 0.0f : intensity + 0.1f;
    // Calls Update directly instead of stepping the runner, which leaves the rest of the engine's
    // frame out of the figure.
    for (engine::Behaviour* behaviour : frame) LifecycleAccess::Update(*behaviour);
    for (ISpeechAnimator* face : faces) face->SetIntensity(intensity);
  });
}
BENCHMARK(BM_SteadySpeakingFrame)->Unit(benchmark::kMicrosecond);

const char* kTwelveWords = "Welcome back to the arena, folks, the next robot is about to fall apart!";

void BM_RealtimeSentenceSynthesised(benchmark::State& state) {
  Scene scene;
  GameObject* object = GameObject::Create("Voice");
  object->AddComponent<engine::AudioSource>();
  auto* voice = object->AddComponent<engine::SpeechSynthesizer>();
  voice->Initialize(10, 10, 1.0f);
  int pitch = 100;
  for (auto _ : state) {
    // A new pitch each time: nothing comes from the cache.
    benchmark::DoNotOptimize(
        voice->Pregenerate(pitch++, engine::SpeechSynthesizer::VoicingSource::Natural, kTwelveWords, false));
  }
}
// The fixed count keeps the pitch between 100 and 119, however fast the synthesis is.
BENCHMARK(BM_RealtimeSentenceSynthesised)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RealtimeSentenceCached(benchmark::State& state) {
  Scene scene;
  GameObject* object = GameObject::Create("Voice");
  object->AddComponent<engine::AudioSource>();
  auto* voice = object->AddComponent<engine::SpeechSynthesizer>();
  voice->Initialize(10, 10, 1.0f);
  // Fills the cache outside the measurement. The measured call must repeat the same pitch, voicing
  // and text, or it would synthesise again.
  voice->Pregenerate(220, engine::SpeechSynthesizer::VoicingSource::Natural, kTwelveWords, false);
  // Made once here, so that turning the character pointer into a string cannot add to the measured
  // calls.
  const std::string text = kTwelveWords;
  Measure(state, [&] {
    benchmark::DoNotOptimize(voice->Pregenerate(220, engine::SpeechSynthesizer::VoicingSource::Natural, text, false));
  });
}
BENCHMARK(BM_RealtimeSentenceCached)->Unit(benchmark::kMicrosecond);

// 64 cubes flying after a target that moves away each frame, so none arrives.
void BM_SixtyFourFlyingCubes(benchmark::State& state) {
  Scene scene;
  GameObject* target = GameObject::Create("Target");
  auto* constructor = target->AddComponent<VoxelVolumeConstructor>();
  std::vector<ConstructionCube*> cubes;
  for (int i = 0; i < 64; ++i) {
    auto* cube = GameObject::Create("Cube")->AddComponent<ConstructionCube>();
    // The cubes start in a row 100 units in z from their goal, and with a threshold of 0 being
    // merely near does not count as arrival.
    cube->transform()->SetPosition(Vector3(static_cast<float>(i), 0, -50));
    cube->MaxSpeed = 1.0f;
    cube->ArrivedThreshold = 0.0f;
    cube->FlyToPositionAndSpawnVoxels(nullptr, Vector3(0, 0, 50), constructor, 4);
    cubes.push_back(cube);
  }
  scene.runner.Step(1);
  float x = 0.0f;
  Measure(state, [&] {
    x += 0.01f;
    target->transform()->SetPosition(Vector3(x, 0, 0));
    for (ConstructionCube* cube : cubes) LifecycleAccess::Update(*cube);
  });
}
BENCHMARK(BM_SixtyFourFlyingCubes)->Unit(benchmark::kMicrosecond);

}  // namespace
// Supplies main for the executable, so only one of the files linked into it may have this line.
BENCHMARK_MAIN();
