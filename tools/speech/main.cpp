// Renders the clips of our speech: every sentence of the English arena sheet
// in its speaker's voice (data/speech/Speakers.tsv) as
// data/speech/Audio/<sequence><index>.wav, every German subtitle that differs
// from the English one as Audio/de/<sequence><index>.wav in the German form of
// the voice, and the name announcer's "Name_<name>" clip of every name of
// data/humans/HumanNames.tsv. The sheets are read with the game's own reader.
// Clips are mono 16-bit at half the synthesiser's rate. Sentences are rendered
// in sheet order in one process (the synthesiser's output depends a little on
// what it said before). Emote clips are not rendered here.
//
//   vornak-speech [content folder]     (default: the repository's data/)

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SpeechSynthesizer.h"
#include "story/speech/SpeechAudioManager.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> cellsOf(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream stream(line);
  std::string cell;
  while (std::getline(stream, cell, '\t')) {
    while (!cell.empty() && (cell.back() == '\r' || cell.back() == ' ')) cell.pop_back();
    cells.push_back(cell);
  }
  return cells;
}

struct SpeakerVoice {
  std::string voice;
  int wordsPerMinute = 160;
};

std::map<SpeakerNames, SpeakerVoice> readSpeakers(const fs::path& path) {
  std::map<SpeakerNames, SpeakerVoice> speakers;
  std::stringstream lines(readFile(path));
  std::string line;
  while (std::getline(lines, line)) {
    const std::vector<std::string> cells = cellsOf(line);
    if (cells.size() < 3 || line[0] == '#') continue;
    if (const auto speaker = ParseSpeakerName(cells[0]))
      speakers[*speaker] = SpeakerVoice{cells[1], std::atoi(cells[2].c_str())};
  }
  return speakers;
}

void writeWav(const fs::path& path, const engine::AudioClip& clip) {
  // Half the rate: each pair of samples averaged.
  const std::span<const float> values = clip.data();
  std::vector<std::int16_t> samples;
  samples.reserve(values.size() / 2);
  for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
    const float mean = 0.5f * (values[i] + values[i + 1]);
    samples.push_back(static_cast<std::int16_t>(std::clamp(mean, -1.0f, 1.0f) * 32000.0f));
  }
  const std::uint32_t rate = static_cast<std::uint32_t>(clip.frequency() / 2);
  const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::ofstream out(path, std::ios::binary);
  const auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

using Sheet = std::map<std::string, SpeechSequence, std::less<>>;

Sheet readSheet(const fs::path& path) {
  Sheet sequences;
  SpeechSequence* current = nullptr;
  SpeechSequence discarded;
  SpeechAudioManager::ReadSpreadsheet(readFile(path), path.string(), sequences, current, discarded);
  return sequences;
}

// The German form of an English voice: "en+m3" speaks as "de+m3".
std::string germanVoice(const std::string& voice) {
  const std::size_t plus = voice.find('+');
  return plus == std::string::npos ? "de" : "de" + voice.substr(plus);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path content = argc > 1 ? fs::path(argv[1]) : fs::path(VORNAK_SOURCE_DIR) / "data";
  const fs::path speech = content / "speech";
  const auto started = std::chrono::steady_clock::now();
  if (engine::SpeechSynthesizer::SampleRate() == 0) {
    std::fprintf(stderr, "vornak-speech: the synthesiser could not start\n");
    return 1;
  }
  const std::map<SpeakerNames, SpeakerVoice> speakers = readSpeakers(speech / "Speakers.tsv");
  fs::create_directories(speech / "Audio" / "de");
  int written = 0;
  const auto render = [&](const std::string& text, const SpeakerVoice& voice, const fs::path& path) {
    engine::SpeechSynthesizer::Voice settings;
    settings.name = voice.voice;
    settings.wordsPerMinute = voice.wordsPerMinute;
    const auto clip = engine::SpeechSynthesizer::Synthesize(text, settings, path.stem().string());
    if (!clip) {
      std::fprintf(stderr, "vornak-speech: nothing came out for \"%s\"\n", text.c_str());
      return;
    }
    writeWav(path, *clip);
    ++written;
  };
  for (const char* sheetName : {"Arena", "Story"}) {
    const Sheet english = readSheet(speech / (std::string(sheetName) + "-en.tsv"));
    const Sheet german = readSheet(speech / (std::string(sheetName) + "-de.tsv"));
    for (const auto& [name, sequence] : english)
      for (std::size_t i = 0; i < sequence.Sentences.size(); ++i) {
        const SpeechSentence& sentence = sequence.Sentences[i];
        const auto voice = speakers.find(sentence.SpeakerName);
        if (voice == speakers.end()) continue;
        const std::string leaf = name + std::to_string(i) + ".wav";
        render(sentence.SpeechText, voice->second, speech / "Audio" / leaf);
        const auto translated = german.find(name);
        if (translated == german.end() || i >= translated->second.Sentences.size()) continue;
        const std::string& text = translated->second.Sentences[i].SpeechText;
        if (text == sentence.SpeechText) continue;
        render(text, SpeakerVoice{germanVoice(voice->second.voice), voice->second.wordsPerMinute},
               speech / "Audio" / "de" / leaf);
      }
  }
  // The name announcer's names.
  const auto announcer = speakers.find(SpeakerNames::NameAnnouncer);
  std::set<std::string> names;
  std::stringstream lines(readFile(content / "humans" / "HumanNames.tsv"));
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    const std::vector<std::string> cells = cellsOf(line);
    for (std::size_t i = 0; i < cells.size() && i < 3; ++i)
      if (!cells[i].empty()) names.insert(cells[i]);
  }
  if (announcer != speakers.end())
    for (const std::string& name : names)
      render(name, announcer->second,
             speech / "Audio" / (std::string(SpeechAudioManager::NAME_PREFIX) + name + ".wav"));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("vornak-speech: wrote %d clips in %.2f s\n", written, seconds);
  return 0;
}
