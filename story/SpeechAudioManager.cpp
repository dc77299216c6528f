/*
 * Fills the speech manager's two maps from a tab-separated table and clears the stored play
 * counts. Each accepted row writes its clip to Sequences and its subtitle to SequenceSentences
 * under the same name, so playback and subtitles find it by one key.
 */
#include "story/SpeechAudioManager.h"

#include <optional>
#include <vector>

#include "core/audio/ClipTable.h"
#include "core/persistence/DataRepository.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"

void SpeechAudioManager::ClearPlayCounts() {
  DataRepository* repo = DataRepository::Instance();
  if (repo == nullptr) return;
  // The counts live in one of two stores depending on the mode, so the matching one is emptied. In
  // container mode without a container nothing happens.
  if (DataRepository::IsUsingContainerMode()) {
    if (repo->saveDataContainer) repo->saveDataContainer->SetSequencePlayCount({});
  } else {
    repo->Save(std::map<std::string, int>{}, "SequencePlayCounts");
  }
}

int SpeechAudioManager::LoadSpeechTable(std::string_view text, std::string_view source) {
  const std::string sourceText(source);
  // Clip paths are relative to the table: "audio/EmoteSpeech.tsv" gives "audio/". Without a slash,
  // npos + 1 wraps to 0 and the folder is empty.
  const std::string folder = sourceText.substr(0, sourceText.find_last_of('/') + 1);
  int added = 0;
  ForEachClipTableRow(text, [&](int lineNumber, const std::vector<std::string_view>& columns) {
    const auto report = [&](const std::string& why) {
      engine::Debug::LogWarning("{}:{}: {}", sourceText, lineNumber, why);
    };
    if (columns.size() < 2 || columns[0].empty() || columns[1].empty()) {
      report("expected a sequence name and a clip file");
      return;
    }
    if (columns[0] == "sequence") return;  // the header row
    const std::string name(columns[0]);
    const std::string file(columns[1]);
    if (file.find("..") != std::string::npos || file.front() == '/') {
      report("clip file must lie inside the table's folder: " + file);
      return;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = engine::Resources::TryLoadBytes(folder + file);
    if (!bytes) {
      report("clip file not found: " + folder + file);
      return;
    }
    std::string error;
    std::shared_ptr<const engine::AudioClip> clip =
        engine::AudioClip::FromBytes(*bytes, file.substr(0, file.find_last_of('.')), &error);
    if (!clip) {
      report(error);
      return;
    }
    // A repeated name replaces the earlier clip, and its old sentences are cleared below so they
    // cannot remain with the new clip. Both rows still count in the result.
    Sequences[name] = AudioClipDefinition{std::move(clip), nullptr, 0.0f};
    SpeechSequence& sequence = SequenceSentences[name];
    sequence.Sentences.clear();
    if (columns.size() >= 3 && !columns[2].empty())
      sequence.Sentences.push_back(SpeechSentence{std::string(columns[2])});
    ++added;
  });
  return added;
}
