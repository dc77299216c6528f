#pragma once
// The catalogue of every sound and music clip of the game: a fixed set of
// named entries, each one definition or an array of alternatives. Code reaches
// entries by member (`LaserOnIdle`); level files store entry names, which the
// lookups below resolve at run time. An entry whose name contains "Music" is
// a music entry. The entries are filled from data/audio/AudioLibrary.tsv when
// the library is created.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "core/audio/AudioClipDefinition.h"
#include "core/audio/AudioLibraryEntries.h"

class AudioLibrary : public Singleton<AudioLibrary> {
 public:
  using Clips = std::vector<AudioClipDefinition>;

#define VORNAK_AUDIO_ARRAY_FIELD(name) Clips name;
#define VORNAK_AUDIO_SINGLE_FIELD(name) AudioClipDefinition name;
  VORNAK_AUDIO_MUSIC_ARRAYS(VORNAK_AUDIO_ARRAY_FIELD)
  VORNAK_AUDIO_MUSIC_SINGLES(VORNAK_AUDIO_SINGLE_FIELD)
  VORNAK_AUDIO_SOUND_ARRAYS(VORNAK_AUDIO_ARRAY_FIELD)
  VORNAK_AUDIO_SOUND_SINGLES(VORNAK_AUDIO_SINGLE_FIELD)
#undef VORNAK_AUDIO_ARRAY_FIELD
#undef VORNAK_AUDIO_SINGLE_FIELD

  // Where the entry table lives, under the content folder.
  static constexpr const char* kTablePath = "audio/AudioLibrary.tsv";

  // The single sound entry of that name, else the music entry (a music
  // array's first element), else null. Exact and case-sensitive.
  const AudioClipDefinition* GetAudioClip(std::string_view clipName) const;
  // The sound array entry of that name, else null.
  const Clips* GetAudioClips(std::string_view clipName) const;
  // Sound entry names sorted for the level editor; music names in entry order.
  const std::vector<std::string>& GetAudioClipNames() const { return _allClipsNames; }
  const std::vector<std::string>& GetMusicClipNames() const { return _allMusicClipsNames; }

  // Fills entries from table rows "entry<TAB>file[<TAB>pitch variation]"
  // (files under the table's folder; rows of one array entry repeat its
  // name). A bad row is reported with its line and skipped. Returns the
  // number of rows applied.
  int LoadTable(std::string_view text, std::string_view source);
  // Builds the lookups from the entries as they are now.
  void BuildLookups();

 protected:
  void Awake() override;

 private:
  AudioClipDefinition* findSingle(std::string_view name);
  Clips* findArray(std::string_view name);

  std::unordered_map<std::string, const AudioClipDefinition*> _nameToClipDictionary;
  std::unordered_map<std::string, const Clips*> _nameToClipsDictionary;
  std::unordered_map<std::string, const AudioClipDefinition*> _nameToMusicClipDictionary;
  std::vector<std::string> _allClipsNames;
  std::vector<std::string> _allMusicClipsNames;
};
