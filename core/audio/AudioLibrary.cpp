/*
 * Fills the named clip entries from a text table and indexes them by name. Entry lists written as
 * macros are expanded once to find an entry for a table row and once more to build the lookups, so
 * both work from the same names. The lookups hold pointers into the library's own members, not
 * copies. They must therefore be rebuilt after the table changes an array, whose elements may
 * move.
 */
#include "core/audio/AudioLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

#include "core/audio/ClipTable.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// Case-insensitive first, then ordinal, so the order is total and stable.
bool NameLess(const std::string& a, const std::string& b) {
  // tolower is undefined for negative values, so characters pass through unsigned char first.
  const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
  const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
    return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y));
  });
  const bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [&](char x, char y) {
    return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y));
  });
  // Either flag means the names differ beyond case. Names such as "Abc" and "abc" set neither and
  // fall to the ordinal compare, which puts the capital first.
  if (less || greater) return less;
  return a < b;
}

// Keeps the trailing slash, so a file name can be appended directly: "audio/AudioLibrary.tsv"
// gives "audio/".
std::string FolderOf(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// Cuts at the last dot only: "music/boss.v2.ogg" gives "boss.v2".
std::string StemOf(std::string_view file) {
  const auto slash = file.find_last_of('/');
  if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
  const auto dot = file.find_last_of('.');
  return std::string(dot == std::string_view::npos ? file : file.substr(0, dot));
}

}  // namespace

void AudioLibrary::Awake() {
  Singleton<AudioLibrary>::Awake();
  // The table has to be applied before the lookups are built, since they skip empty music arrays
  // and point at first elements. Without a table the lookups are still built, over the entries as
  // they stand.
  if (auto text = engine::Resources::TryLoadText(kTablePath)) LoadTable(*text, kTablePath);
  BuildLookups();
}

AudioClipDefinition* AudioLibrary::findSingle(std::string_view name) {
// Expands to one comparison per entry with the member's name as text, so a table name must match
// the member exactly, case included.
#define VORNAK_AUDIO_FIND(entry) \
  if (name == #entry) return &entry;
  VORNAK_AUDIO_MUSIC_SINGLES(VORNAK_AUDIO_FIND)
  VORNAK_AUDIO_SOUND_SINGLES(VORNAK_AUDIO_FIND)
#undef VORNAK_AUDIO_FIND
  return nullptr;
}

AudioLibrary::Clips* AudioLibrary::findArray(std::string_view name) {
#define VORNAK_AUDIO_FIND(entry) \
  if (name == #entry) return &entry;
  VORNAK_AUDIO_MUSIC_ARRAYS(VORNAK_AUDIO_FIND)
  VORNAK_AUDIO_SOUND_ARRAYS(VORNAK_AUDIO_FIND)
#undef VORNAK_AUDIO_FIND
  return nullptr;
}

// Each row is checked in full before it touches an entry, so a rejected row leaves the entry
// unchanged. For a single entry named in several rows, the last good row wins.
int AudioLibrary::LoadTable(std::string_view text, std::string_view source) {
  const std::string folder = FolderOf(source);
  // Clips by file name for this call. A failed load is stored as null, so a file named in many
  // rows is read and reported once.
  std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> loaded;
  std::map<std::string, bool, std::less<>> arraysSeen;
  int applied = 0;
  ForEachClipTableRow(text, [&](int lineNumber, const std::vector<std::string_view>& columns) {
    const auto report = [&](std::string_view why) {
      engine::Debug::LogWarning(std::string(source) + ":" + std::to_string(lineNumber) + ": " + std::string(why));
    };
    if (columns.size() < 2 || columns[0].empty() || columns[1].empty()) {
      report("expected an entry name and a clip file");
      return;
    }
    if (columns[0] == "entry") return;  // the header row
    float pitchVariation = 0.0f;
    if (columns.size() >= 3 && !columns[2].empty()) {
      const std::string value(columns[2]);
      char* parsedEnd = nullptr;
      pitchVariation = std::strtof(value.c_str(), &parsedEnd);
      // Both ends are tested: no digits at all leaves parsedEnd at the start, and "0.1x" leaves it
      // at the x. The copy into a string supplies the terminator strtof needs.
      if (parsedEnd == value.c_str() || *parsedEnd != '\0') {
        report("pitch variation is not a number: " + value);
        return;
      }
    }
    AudioClipDefinition* single = findSingle(columns[0]);
    Clips* array = single == nullptr ? findArray(columns[0]) : nullptr;
    if (single == nullptr && array == nullptr) {
      report("no audio library entry is named " + std::string(columns[0]));
      return;
    }
    const std::string file(columns[1]);
    // The name is appended to the table's folder, so one that could lead out of it is refused.
    // front() is valid because an empty column was turned away above.
    if (file.find("..") != std::string::npos || file.front() == '/') {
      report("clip file must lie inside the audio folder: " + file);
      return;
    }
    auto found = loaded.find(file);
    if (found == loaded.end()) {
      std::shared_ptr<const engine::AudioClip> clip;
      if (auto bytes = engine::Resources::TryLoadBytes(folder + file)) {
        std::string error;
        clip = engine::AudioClip::FromBytes(*bytes, StemOf(file), &error);
        if (!clip) report(error);
      } else {
        report("clip file not found: " + folder + file);
      }
      found = loaded.emplace(file, std::move(clip)).first;
    }
    if (!found->second) return;
    AudioClipDefinition definition{found->second, nullptr, pitchVariation};
    if (single != nullptr) {
      *single = std::move(definition);
    } else {
      // The first row of an array entry replaces what the entry held.
      auto [seen, first] = arraysSeen.emplace(std::string(columns[0]), true);
      // arraysSeen lasts for one call, so loading another table replaces an array instead of
      // adding to it. An array none of whose rows get this far keeps its old content.
      if (first) array->clear();
      array->push_back(std::move(definition));
    }
    ++applied;
  });
  return applied;
}

// May be called again at any time, as it starts from empty lookups. A music array is represented
// by its first element and left out when empty; sound arrays are listed even when empty, so
// GetAudioClips can return an empty array as well as null.
void AudioLibrary::BuildLookups() {
  _nameToClipDictionary.clear();
  _nameToClipsDictionary.clear();
  _nameToMusicClipDictionary.clear();
  _allClipsNames.clear();
  _allMusicClipsNames.clear();
  // Music entries in entry order: the arrays stand first in the entry list.
#define VORNAK_AUDIO_MUSIC_ARRAY(entry)                         \
  if (!entry.empty()) {                                         \
    _nameToMusicClipDictionary.emplace(#entry, &entry.front()); \
    _allMusicClipsNames.emplace_back(#entry);                   \
  }
#define VORNAK_AUDIO_MUSIC_SINGLE(entry)              \
  _nameToMusicClipDictionary.emplace(#entry, &entry); \
  _allMusicClipsNames.emplace_back(#entry);
#define VORNAK_AUDIO_SOUND_ARRAY(entry)           \
  _nameToClipsDictionary.emplace(#entry, &entry); \
  _allClipsNames.emplace_back(#entry);
#define VORNAK_AUDIO_SOUND_SINGLE(entry)         \
  _nameToClipDictionary.emplace(#entry, &entry); \
  _allClipsNames.emplace_back(#entry);
  VORNAK_AUDIO_MUSIC_ARRAYS(VORNAK_AUDIO_MUSIC_ARRAY)
  VORNAK_AUDIO_MUSIC_SINGLES(VORNAK_AUDIO_MUSIC_SINGLE)
  VORNAK_AUDIO_SOUND_ARRAYS(VORNAK_AUDIO_SOUND_ARRAY)
  VORNAK_AUDIO_SOUND_SINGLES(VORNAK_AUDIO_SOUND_SINGLE)
#undef VORNAK_AUDIO_MUSIC_ARRAY
#undef VORNAK_AUDIO_MUSIC_SINGLE
#undef VORNAK_AUDIO_SOUND_ARRAY
#undef VORNAK_AUDIO_SOUND_SINGLE
  std::sort(_allClipsNames.begin(), _allClipsNames.end(), NameLess);
}

const AudioClipDefinition* AudioLibrary::GetAudioClip(std::string_view clipName) const {
  // The maps are keyed by std::string with the default hash, which cannot search by string_view,
  // hence the copy.
  const std::string key(clipName);
  if (auto it = _nameToClipDictionary.find(key); it != _nameToClipDictionary.end()) return it->second;
  if (auto it = _nameToMusicClipDictionary.find(key); it != _nameToMusicClipDictionary.end()) return it->second;
  return nullptr;
}

const AudioLibrary::Clips* AudioLibrary::GetAudioClips(std::string_view clipName) const {
  const auto it = _nameToClipsDictionary.find(std::string(clipName));
  return it == _nameToClipsDictionary.end() ? nullptr : it->second;
}
