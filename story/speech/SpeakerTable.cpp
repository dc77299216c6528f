/*
 * Fills the speech manager from a tab-separated text table. Configure sets the sheet paths and
 * spoken languages, then passes the loaded table to Apply, which turns each good row into a
 * speaker definition with its own audio source.
 */
#include "story/speech/SpeakerTable.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "story/speech/SpeechAudioManager.h"

namespace {

// Tabs are left alone because they separate the cells: stripping them from a line would lose its
// empty outer cells.
std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::optional<engine::Color> parseColour(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  unsigned value = 0;
  // All six digits must be read, so "#12345g" is refused. "#ff8000" gives red 1, green 128/255
  // (about 0.5), blue 0, with alpha always 1.
  const auto [end, error] = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
  if (error != std::errc() || end != text.data() + 7) return std::nullopt;
  return engine::Color(static_cast<float>((value >> 16) & 0xff) / 255.0f,
                       static_cast<float>((value >> 8) & 0xff) / 255.0f, static_cast<float>(value & 0xff) / 255.0f,
                       1.0f);
}

}  // namespace

int SpeakerTable::Apply(SpeechAudioManager& speech, std::string_view text, std::string_view path) {
  int added = 0;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string_view> cells;
    for (std::string_view rest = line;;) {
      const std::size_t tab = rest.find('\t');
      cells.push_back(trim(rest.substr(0, tab)));
      if (tab == std::string_view::npos) break;
      rest = rest.substr(tab + 1);
    }
    if (cells[0] == "speaker") continue;  // the header row
    const std::optional<SpeakerNames> speaker = ParseSpeakerName(cells[0]);
    // Also guards cells[1] and cells[2] below: a row with fewer than four cells has no colour and
    // is skipped.
    const std::optional<engine::Color> colour = cells.size() >= 4 ? parseColour(cells[3]) : std::nullopt;
    if (!speaker || !colour) {
      engine::Debug::LogWarning("{}:{}: expected a speaker, a voice, a rate and a #rrggbb colour", path, lineNumber);
      continue;
    }
    SpeakerDefinition definition;
    definition.SpeakerName = *speaker;
    definition.Voice = std::string(cells[1]);
    // Text that is no number gives 0 here, and the row is still added.
    definition.WordsPerMinute = std::atoi(std::string(cells[2]).c_str());
    definition.SubtitleColor = *colour;
    engine::GameObject* voice =
        engine::GameObject::Create(std::string("Voice_") + SpeakerNameText(*speaker), speech.transform());
    auto* source = voice->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(0.0f);
    definition.AudioSource = source;
    // Rows are appended, so a speaker listed twice gets two entries; GetSpeakerDefinition returns
    // the first.
    speech.SpeakerDefinitions.push_back(std::move(definition));
    ++added;
  }
  return added;
}

void SpeakerTable::Configure(SpeechAudioManager& speech) {
  // Must run before SpeechAudioManager::Initialize, which reads the sheets from these paths. The
  // sheets and languages are set even when the speaker table is missing.
  speech.PathsUnderResources.assign(std::begin(kSheets), std::end(kSheets));
  // German is the one language spoken in its own recordings.
  SpokenLanguageOverrideDefinition german;
  german.LanguageCode = "de";
  speech.SpokenLanguageOverrides = {german};
  if (const auto text = engine::Resources::TryLoadText(kPath)) {
    Apply(speech, *text, kPath);
  } else {
    engine::Debug::LogWarning("Speaker table missing: {}", kPath);
  }
}
