#pragma once
// A formant text-to-speech voice on the audio source of its object, made with
// espeak-ng. Initialise sets the speaking speed and the flutter; Speak
// synthesises a text and plays it; Pregenerate makes the clip without playing
// it. The voice parameters map onto espeak-ng's: a higher base frequency is a
// higher pitch (220 Hz is its middle), the whisper voicing is its whisper
// variant, a longer frame is slower speech (10 ms is its normal rate), and the
// flutter picks a rougher voice variant, its speed the pitch range.
// Synthesis runs on the calling thread; clips of the same text and settings
// come from a cache. The same synthesis serves tools that render clips ahead.
//
//   auto* voice = object->AddComponent<SpeechSynthesizer>();  // needs an AudioSource
//   voice->Initialize(10, 10, 1.0f);
//   voice->Speak(220, SpeechSynthesizer::VoicingSource::Natural, "Hello!", false);

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource;

class SpeechSynthesizer : public Behaviour {
 public:
  enum class VoicingSource { Natural, Whisper };

  // One synthesis: espeak-ng's voice name ("en+m3"), words per minute, pitch
  // and pitch range (0..100).
  struct Voice {
    std::string name = "en";
    int wordsPerMinute = 175;
    int pitch = 50;
    int range = 50;
  };
  // Synthesises `text` into mono samples at SampleRate(); none when the
  // synthesiser cannot start or the text gives no sound. Brackets are read as
  // text, never as phonemes.
  static std::shared_ptr<AudioClip> Synthesize(const std::string& text, const Voice& voice,
                                               const std::string& clipName = "speech");
  // espeak-ng's output rate, or 0 when it could not start.
  static int SampleRate();

  void Initialize(int msPerSpeechFrame, int flutter, float flutterSpeed);
  void Speak(int baseFrequency, VoicingSource voicing, const std::string& text, bool bracketsAsPhonemes);
  // The clip of the text, kept in this synthesiser's cache; none when nothing came out.
  std::shared_ptr<const AudioClip> Pregenerate(int baseFrequency, VoicingSource voicing, const std::string& text,
                                               bool bracketsAsPhonemes);
  bool IsTalking() const;

  // The espeak-ng settings the voice parameters give.
  Voice VoiceFor(int baseFrequency, VoicingSource voicing) const;

 private:
  int _msPerSpeechFrame = 10;
  int _flutter = 10;
  float _flutterSpeed = 1.0f;
  using Key = std::tuple<std::string, std::string, int, int, int>;
  std::map<Key, std::shared_ptr<const AudioClip>> _cache;
};

}  // namespace engine
