/*
 * Turns text into mono clips with espeak-ng and plays them on the object's AudioSource. Speak goes
 * through Pregenerate, which maps the settings with VoiceFor, looks in the cache and calls
 * Synthesize on a miss. The samples come back through a callback that writes to a global pointer,
 * so two syntheses must not run at the same time.
 */
#include "engine/audio/SpeechSynthesizer.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

// espeak-ng keeps one global synthesiser: started once, on first use.
int startEspeak() {
  // The static runs its initialiser once, so a failed start is remembered as 0 and not tried
  // again. The flag keeps espeak-ng from ending the process when its data is missing.
  static const int rate = [] {
    const int started = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (started <= 0) Debug::LogWarning("The speech synthesiser could not start (espeak-ng data missing?)");
    return started > 0 ? started : 0;
  }();
  return rate;
}

std::vector<short>* g_samples = nullptr;

// Called with one chunk after another, and with null samples at the end. Returning 0 tells
// espeak-ng to go on.
int collect(short* samples, int count, espeak_EVENT* /*events*/) {
  if (g_samples != nullptr && samples != nullptr && count > 0)
    g_samples->insert(g_samples->end(), samples, samples + count);
  return 0;
}

}  // namespace

int SpeechSynthesizer::SampleRate() { return startEspeak(); }

std::shared_ptr<AudioClip> SpeechSynthesizer::Synthesize(const std::string& text, const Voice& voice,
                                                         const std::string& clipName) {
  const int rate = startEspeak();
  if (rate == 0 || text.empty()) return nullptr;
  if (espeak_SetVoiceByName(voice.name.c_str()) != EE_OK) {
    Debug::LogWarning("The speech synthesiser has no voice \"{}\"; using \"en\"", voice.name);
    espeak_SetVoiceByName("en");
  }
  espeak_SetParameter(espeakRATE, std::clamp(voice.wordsPerMinute, espeakRATE_MINIMUM, espeakRATE_MAXIMUM), 0);
  espeak_SetParameter(espeakPITCH, std::clamp(voice.pitch, 0, 100), 0);
  espeak_SetParameter(espeakRANGE, std::clamp(voice.range, 0, 100), 0);
  std::vector<short> samples;
  g_samples = &samples;
  espeak_SetSynthCallback(collect);
  // The size includes the closing zero byte.
  const espeak_ERROR result =
      espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  espeak_Synchronize();
  // Cleared before samples goes out of scope, so the callback never sees a dangling pointer.
  g_samples = nullptr;
  if (result != EE_OK || samples.empty()) return nullptr;
  auto clip = AudioClip::Create(clipName, static_cast<int>(samples.size()), 1, rate);
  std::vector<float> values(samples.size());
  // Dividing by 32768 maps -32768 to -1 and 16384 to 0.5.
  std::transform(samples.begin(), samples.end(), values.begin(),
                 [](short s) { return static_cast<float>(s) / 32768.0f; });
  clip->SetData(values, 0);
  return clip;
}

void SpeechSynthesizer::Initialize(int msPerSpeechFrame, int flutter, float flutterSpeed) {
  // Zero or less falls back to 10, as VoiceFor divides by this value.
  _msPerSpeechFrame = msPerSpeechFrame > 0 ? msPerSpeechFrame : 10;
  _flutter = flutter;
  _flutterSpeed = flutterSpeed;
}

SpeechSynthesizer::Voice SpeechSynthesizer::VoiceFor(int baseFrequency, VoicingSource voicing) const {
  Voice voice;
  if (voicing == VoicingSource::Whisper) {
    voice.name = "en+whisper";
  } else {
    voice.name = _flutter <= 5 ? "en+m1" : _flutter <= 15 ? "en+m3" : "en+croak";
  }
  // A 20 ms frame gives 87.5, rounded to 88 words per minute.
  voice.wordsPerMinute = static_cast<int>(std::lround(175.0 * 10.0 / static_cast<double>(_msPerSpeechFrame)));
  // Four hertz make one pitch step: 300 Hz gives 70. Results outside 0 to 100 are clamped in
  // Synthesize.
  voice.pitch = static_cast<int>(std::lround(50.0 + (static_cast<double>(baseFrequency) - 220.0) / 4.0));
  voice.range = static_cast<int>(std::lround(50.0 * static_cast<double>(_flutterSpeed)));
  return voice;
}

std::shared_ptr<const AudioClip> SpeechSynthesizer::Pregenerate(int baseFrequency, VoicingSource voicing,
                                                                const std::string& text, bool /*bracketsAsPhonemes*/) {
  const Voice voice = VoiceFor(baseFrequency, voicing);
  // The key holds the derived settings, so 220 and 221 Hz, both pitch 50, share a clip. Failures
  // are not cached and are tried again.
  const Key key{text, voice.name, voice.wordsPerMinute, voice.pitch, voice.range};
  if (const auto cached = _cache.find(key); cached != _cache.end()) return cached->second;
  std::shared_ptr<const AudioClip> clip = Synthesize(text, voice, "Realtime");
  if (clip) _cache.emplace(key, clip);
  return clip;
}

void SpeechSynthesizer::Speak(int baseFrequency, VoicingSource voicing, const std::string& text,
                              bool bracketsAsPhonemes) {
  std::shared_ptr<const AudioClip> clip = Pregenerate(baseFrequency, voicing, text, bracketsAsPhonemes);
  AudioSource* source = GetComponent<AudioSource>();
  if (!clip || source == nullptr) return;
  source->SetClip(clip);
  source->Play();
}

bool SpeechSynthesizer::IsTalking() const {
  const AudioSource* source = GetComponent<AudioSource>();
  return source != nullptr && source->isPlaying();
}

}  // namespace engine
