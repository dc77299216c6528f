/*
 * Reads speech sheets into named sequences, chooses among their variants, and plays them sentence
 * by sentence. PlaySequence starts or queues a name, Update paces the sentences, and the
 * playSentenceClip routine loads and plays each clip a frame later; finishSequence then takes the
 * next name from the queue. A networked server plays nothing itself but sends the chosen sequence
 * to its clients. One-off clips bypass the sequencer but use the same speakers' audio sources.
 * Play counts steer the choice of variants and are saved after each change.
 */
#include "story/speech/SpeechAudioManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <random>
#include <utility>

#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "core/persistence/DataRepository.h"
#include "engine/Resources.h"
#include "engine/core/Time.h"
#include "engine/math/RandomSeed.h"
#include "engine/net/NetSession.h"
#include "net/schema/events/PlayCommentatorSpeechEvent.h"
#include "story/speech/CommentatorAnimator.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"

namespace {

// A name's position is its SpeakerNames value, cast both ways below, so an insertion or a swap
// must be made in the enum too. "None" sits at 31, not at the end, and parses like any other name.
constexpr std::array<const char*, 38> kSpeakerNames = {"Commentatron",
                                                       "AnalysisBot",
                                                       "VictoryAnnouncer",
                                                       "HelpVoice",
                                                       "GarbageRobot",
                                                       "Emperor",
                                                       "Ghost",
                                                       "NameAnnouncer",
                                                       "VolumeRobot",
                                                       "Cheering1Bit",
                                                       "Cheering100Bit",
                                                       "Cheering1000Bit",
                                                       "Cheering5000Bit",
                                                       "Cheering10000Bit",
                                                       "AudienceEmotes",
                                                       "FleetOverseer",
                                                       "WarCubes",
                                                       "FleetAnalysisBot1",
                                                       "FleetAnalysisBot2",
                                                       "FleetAnalysisBot3",
                                                       "FleetAnalysisBot4",
                                                       "FleetCaptain",
                                                       "PlayerEmote1",
                                                       "PlayerEmote2",
                                                       "PlayerEmote3",
                                                       "PlayerEmote4",
                                                       "PlayerEmote5",
                                                       "PlayerEmote6",
                                                       "PlayerEmote7",
                                                       "PlayerEmote8",
                                                       "RealtimeSubstitution",
                                                       "None",
                                                       "CaptainSniper",
                                                       "CaptainGatling",
                                                       "CaptainRam",
                                                       "BattleCruiserAI",
                                                       "FleetAdmiral",
                                                       "CaptainMissile"};

constexpr const char* kPlayCountsRecord = "SequencePlayCounts";
constexpr const char* kEnglish = "en";

std::string_view trim(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// "." is the decimal point in every language's sheet; anything else gives 0.
float parseSeconds(std::string_view cell) {
  // strtof needs a terminated string, which a view into the sheet is not.
  const std::string text(cell);
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  // The whole cell must be a number: "1.5" gives 1.5, while "1.5s", "1,5", an empty cell and "inf"
  // all give 0.
  return end == text.c_str() || *end != '\0' || !std::isfinite(value) ? 0.0f : value;
}

// The variants' own generator, seeded once from the shared generator's state
// as it stands, read without drawing from it: a run started with a seed picks
// the same variants every time, and the game's own draws stay as they were.
std::mt19937& variantRandom() {
  static std::mt19937 random(engine::SeedFromRandomState());
  return random;
}

}  // namespace

const char* SpeakerNameText(SpeakerNames speaker) {
  const auto index = static_cast<std::size_t>(speaker);
  // A negative value turns into a huge index in the cast, so it too ends in "?".
  return index < kSpeakerNames.size() ? kSpeakerNames[index] : "?";
}

std::optional<SpeakerNames> ParseSpeakerName(std::string_view name) {
  for (std::size_t i = 0; i < kSpeakerNames.size(); ++i)
    if (name == kSpeakerNames[i]) return static_cast<SpeakerNames>(i);
  return std::nullopt;
}

// ---- Sheets ----------------------------------------------------------------

bool SpeechAudioManager::ReadSpreadsheet(std::string_view text, std::string_view path,
                                         std::map<std::string, SpeechSequence, std::less<>>& sequences,
                                         SpeechSequence*& current, SpeechSequence& discarded) {
  std::vector<std::string_view> cells;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // The line is not trimmed before it is split: a leading tab means an empty first cell, which
    // marks a further sentence of the current sequence. Trimming would move every cell one column
    // to the left.
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    if (trim(line).empty()) continue;
    cells.clear();
    std::string_view rest = line;
    for (;;) {
      const std::size_t tab = rest.find('\t');
      cells.push_back(trim(rest.substr(0, tab)));
      if (tab == std::string_view::npos) break;
      rest = rest.substr(tab + 1);
    }
    if (cells.size() <= 3) continue;
    // Columns are sequence name, speaker, text and pause. A row "Intro-0, Emperor, Hello, 0.5"
    // opens a sequence, and a following row with an empty first cell adds the next sentence to it.
    if (!cells[0].empty()) {
      const auto found = sequences.find(cells[0]);
      if (found == sequences.end()) {
        SpeechSequence& added = sequences[std::string(cells[0])];
        added.SequenceName = std::string(cells[0]);
        // Inserting into a std::map doesn't move its elements, so this pointer stays good while
        // further sequences are added.
        current = &added;
      } else {
        // The first sequence of a name wins; a later one reads into nothing.
        discarded = SpeechSequence{std::string(cells[0]), {}};
        current = &discarded;
      }
    }
    if (cells[1].empty()) continue;
    // Only possible while no row has named a sequence yet. The false return also makes
    // ReadSpreadsheetsFromDisk skip its remaining sheets, though the sequences read so far are
    // kept.
    if (current == nullptr) {
      engine::Debug::LogWarning("currentSequence is null! {}", path);
      return false;
    }
    const std::optional<SpeakerNames> speaker = ParseSpeakerName(cells[1]);
    if (!speaker) {
      engine::Debug::LogWarning("{}:{}: unknown speaker \"{}\", row skipped", path, lineNumber, cells[1]);
      continue;
    }
    // The position in Sentences is the sentence index used everywhere else, including the number
    // at the end of the clip's name in GetAudioClip.
    current->Sentences.push_back(SpeechSentence{*speaker, std::string(cells[2]), parseSeconds(cells[3])});
  }
  return true;
}

std::map<std::string, SpeechSequence, std::less<>> SpeechAudioManager::ReadSpreadsheetsFromDisk(
    const std::string& languageID) const {
  std::map<std::string, SpeechSequence, std::less<>> sequences;
  // Shared by all the sheets, so a sheet that opens with unnamed rows continues the last sequence
  // of the sheet before it.
  SpeechSequence* current = nullptr;
  SpeechSequence discarded;
  for (const std::string& sheet : PathsUnderResources) {
    // "speech/Story" with language "de" reads "speech/Story-de".
    const std::string path = sheet + "-" + languageID;
    std::optional<std::string> text;
    try {
      text = engine::Resources::TryLoadText(path);
    } catch (const engine::ResourceError& error) {
      engine::Debug::LogWarning("Speech sheet refused: {}", error.what());
    }
    if (!text) {
      engine::Debug::LogWarning("Speech sheet missing: {}", path);
      continue;
    }
    if (!ReadSpreadsheet(*text, path, sequences, current, discarded)) break;
  }
  return sequences;
}

void SpeechAudioManager::AddSheet(std::string_view text, std::string_view path) {
  // Starts without a current sequence, so the first sentence row must come with a name. Names
  // already loaded keep their old sentences, and the next language refresh replaces the map,
  // dropping what was added here.
  SpeechSequence* current = nullptr;
  SpeechSequence discarded;
  ReadSpreadsheet(text, path, _speechSequences, current, discarded);
}

// ---- Start-up --------------------------------------------------------------

void SpeechAudioManager::Initialize() {
  _loadingClipFromResources = false;
  RefreshCommentDictionaryToMatchCurrentLanguage();
  _queuedSequenceNames.clear();
  // Faces registered through SetSpeechAnimator before this point are forgotten and must be
  // registered again.
  _speechAnimatorOverrides.clear();
  for (std::size_t i = 0; i < SpeakerDefinitions.size(); ++i) {
    const SpeakerDefinition& definition = SpeakerDefinitions[i];
    if (ISpeechAnimator* face = definition.SpeechAnimator.get()) {
      // Puts the speaker's own face at rest before anyone talks.
      face->SetIntensity(0.0f);
      continue;
    }
    switch (definition.SpeakerName) {
      case SpeakerNames::Commentatron:
      case SpeakerNames::AnalysisBot:
      case SpeakerNames::Emperor:
      case SpeakerNames::Ghost:
      case SpeakerNames::VolumeRobot:
        // Its sentences play without a moving face.
        engine::Debug::LogWarning(
            "Error SpeechAudioManager: SpeakerDefinitions at {} position for {} does not have SpeechAnimator!", i,
            SpeakerNameText(definition.SpeakerName));
        break;
      default: break;
    }
  }
  // Stays false without a repository, a container or a stored record; the save at the end then
  // writes a first record wherever there is a place for it.
  bool loaded = false;
  _sequencePlayCounts.clear();
  if (DataRepository* repo = DataRepository::Instance()) {
    std::map<std::string, int> counts;
    if (DataRepository::IsUsingContainerMode()) {
      if (repo->saveDataContainer) {
        counts = repo->saveDataContainer->GetSequencePlayCount();
        loaded = true;
      }
    } else {
      loaded = repo->TryLoad(kPlayCountsRecord, counts);
    }
    // The saved form is a plain map of strings, while the member can also be searched by
    // string_view without building a string, so the entries are copied over; savePlayCounts copies
    // them back.
    _sequencePlayCounts.insert(counts.begin(), counts.end());
  }
  if (!loaded) savePlayCounts();
}

void SpeechAudioManager::RefreshCommentDictionaryToMatchCurrentLanguage() {
  std::string language = kEnglish;
  if (const SettingsManager* settings = SettingsManager::Instance())
    if (const std::optional<std::string> id = settings->GetCurrentLanguageID(); id && !id->empty()) language = *id;
  // Replaces every loaded sequence, so pointers from GetSequence don't survive this call. The
  // sequence being played does, because startSequencePlaying keeps a copy of it.
  _speechSequences = ReadSpreadsheetsFromDisk(language);
}

// ---- Choosing --------------------------------------------------------------

int SpeechAudioManager::GetPlayCount(std::string_view sequenceName) const {
  const auto found = _sequencePlayCounts.find(sequenceName);
  return found == _sequencePlayCounts.end() ? 0 : found->second;
}

namespace {

// The variant number after "<name>-" in a sheet's key, as std::to_string
// writes it (no sign, no leading zero), below `limit`; -1 for anything else.
int VariantNumber(std::string_view key, std::size_t stem, int limit) {
  // `stem` is the index of the first digit. At most three digits are read, so the number cannot
  // overflow: "7" gives 7 and "0" gives 0, while "07", an empty number and, with a limit of 100,
  // "100" give -1.
  if (key.size() <= stem || key.size() > stem + 3 || (key[stem] == '0' && key.size() > stem + 1)) return -1;
  int number = 0;
  for (std::size_t i = stem; i < key.size(); ++i) {
    if (key[i] < '0' || key[i] > '9') return -1;
    number = number * 10 + (key[i] - '0');
  }
  return number < limit ? number : -1;
}

// Walks the keys of a map sorted by name that read "<name>-<number>" and
// hands each (number, entry) to `take`: they sit together after the name.
template <typename Map, typename Take>
void ForEachVariant(const Map& map, std::string_view name, int limit, Take&& take) {
  for (auto it = map.lower_bound(name); it != map.end(); ++it) {
    const std::string_view key = it->first;
    if (!key.starts_with(name)) break;
    if (key.size() == name.size()) continue;
    if (key[name.size()] != '-') {
      // Characters that sort before '-' can still be followed by variants; those after it cannot.
      // For "Win" the order is "Win", "Win Big", "Win-0", "Win-1", "Win2": the first two are
      // passed over, the variants taken, and "Win2" ends the walk.
      if (key[name.size()] > '-') break;
      continue;
    }
    if (const int number = VariantNumber(key, name.size() + 1, limit); number >= 0) take(number, *it);
  }
}

}  // namespace

const SpeechSequence* SpeechAudioManager::GetSequence(std::string_view sequenceName) const {
  // An exact name always wins, so a sequence called "Win" hides any "Win-0" from a search for
  // "Win". Only a name without a sequence of its own leads to a choice of variants.
  if (const auto exact = _speechSequences.find(sequenceName); exact != _speechSequences.end()) return &exact->second;
  // Variants "<name>-0" to "<name>-99", read in number order up to the first
  // gap past 10; the least played are the candidates (up to 12, no
  // allocation). Both maps are walked once over the names' run.
  constexpr int kVariants = 100;
  std::array<const SpeechSequence*, kVariants> variants{};
  std::array<int, kVariants> plays{};
  bool any = false;
  ForEachVariant(_speechSequences, sequenceName, kVariants, [&](int number, const auto& entry) {
    // Keys arrive in text order, "-10" before "-2"; the array puts them back in number order for
    // the gap rule below.
    variants[static_cast<std::size_t>(number)] = &entry.second;
    any = true;
  });
  if (!any) return nullptr;
  // A variant that was never played has no entry and keeps its count of 0.
  ForEachVariant(_sequencePlayCounts, sequenceName, kVariants,
                 [&](int number, const auto& entry) { plays[static_cast<std::size_t>(number)] = entry.second; });
  std::array<const SpeechSequence*, 12> candidates{};
  std::size_t count = 0;
  int lowest = 1000000;
  for (int i = 0; i < kVariants; ++i) {
    const SpeechSequence* variant = variants[static_cast<std::size_t>(i)];
    if (variant == nullptr) {
      // Gaps up to number 10 are passed over, and the first one after that ends the search. With
      // 1, 5, 11 and 13 present, the gap at 12 stops it, so 13 is not considered.
      if (i > 10) break;
      continue;
    }
    const int played = plays[static_cast<std::size_t>(i)];
    if (played == lowest) {
      if (count < candidates.size()) candidates[count++] = variant;
    } else if (played < lowest) {
      // A lower count throws out the candidates so far. With plays of 2, 1 and 1 for variants 0, 1
      // and 2, variant 0 is taken first, then replaced by 1, and 2 joins it.
      count = 0;
      candidates[count++] = variant;
      lowest = played;
    }
  }
  // Happens when variants exist only behind a gap, for example "Win-20" alone.
  if (count == 0) return nullptr;
  // The distribution includes both ends, hence count - 1. Two calls with the same name may return
  // different variants, so code that needs the same one again must use the returned SequenceName
  // instead of asking twice.
  return candidates[std::uniform_int_distribution<std::size_t>(0, count - 1)(variantRandom())];
}

bool SpeechAudioManager::HasUnheardSpeechWithNameVariant(std::string_view name) const {
  // GetSequence returns one of the least played variants, so a count of 0 for it means that an
  // unheard one is left, and any higher count means that none of those considered is.
  // GetMinListenCountOfSequence relies on the same thing.
  const SpeechSequence* sequence = GetSequence(name);
  return sequence != nullptr && GetPlayCount(sequence->SequenceName) == 0;
}

int SpeechAudioManager::GetMinListenCountOfSequence(std::string_view name) const {
  const SpeechSequence* sequence = GetSequence(name);
  return sequence == nullptr ? 0 : GetPlayCount(sequence->SequenceName);
}

std::string SpeechAudioManager::GetSpeechKey(std::string_view name) {
  // Cuts at the last dash whatever follows it: "Intro-3" gives "Intro", "A-B-2" gives "A-B" and
  // "Win-Big" gives "Win".
  const std::size_t dash = name.rfind('-');
  return std::string(dash == std::string_view::npos ? name : name.substr(0, dash));
}

// ---- Speakers --------------------------------------------------------------

SpeakerDefinition* SpeechAudioManager::GetSpeakerDefinition(SpeakerNames speaker) {
  // The first definition of a speaker wins. The pointer leads into the SpeakerDefinitions vector,
  // so it must not be kept while definitions are added or removed.
  for (SpeakerDefinition& definition : SpeakerDefinitions)
    if (definition.SpeakerName == speaker) return &definition;
  engine::Debug::LogWarning("No voice defined for: {}", SpeakerNameText(speaker));
  return nullptr;
}

engine::Color SpeechAudioManager::GetSubtitleColorForSpeaker(SpeakerNames speaker) {
  const SpeakerDefinition* definition = GetSpeakerDefinition(speaker);
  return definition != nullptr ? definition->SubtitleColor : engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

void SpeechAudioManager::SetSpeechAnimator(SpeakerNames speaker, ISpeechAnimator* animator) {
  // A speaker can have several faces at once; registering the same one again changes nothing.
  std::vector<engine::Ref<ISpeechAnimator>>& list = _speechAnimatorOverrides[speaker];
  for (const engine::Ref<ISpeechAnimator>& known : list)
    if (known.get() == animator) return;
  list.emplace_back(animator);
}

std::vector<ISpeechAnimator*> SpeechAudioManager::getSpeechAnimators(SpeakerNames speaker) {
  std::vector<ISpeechAnimator*> animators;
  if (const auto found = _speechAnimatorOverrides.find(speaker); found != _speechAnimatorOverrides.end())
    for (const engine::Ref<ISpeechAnimator>& face : found->second)
      if (ISpeechAnimator* live = face.get()) animators.push_back(live);
  // One live registered face is enough to replace the definition's own animator. Destroyed faces
  // are skipped, and once all are gone the definition's animator is used again.
  if (!animators.empty()) return animators;
  if (const SpeakerDefinition* definition = GetSpeakerDefinition(speaker))
    if (ISpeechAnimator* face = definition->SpeechAnimator.get()) animators.push_back(face);
  return animators;
}

bool SpeechAudioManager::HasSpeakerFor(const std::string& sequenceID, int sentenceIndex) {
  const SpeechSequence* sequence = GetSequence(sequenceID);
  const SpeechSentence* sentence = sequence != nullptr ? sequence->GetSentence(sentenceIndex) : nullptr;
  if (sentence == nullptr) return false;
  // A registered face counts only while enabled. Unlike in getSpeechAnimators, a live but disabled
  // one doesn't rule out the definition's own face, which is tried next.
  if (const auto found = _speechAnimatorOverrides.find(sentence->SpeakerName); found != _speechAnimatorOverrides.end())
    for (const engine::Ref<ISpeechAnimator>& face : found->second)
      if (const ISpeechAnimator* live = face.get(); live != nullptr && live->enabled()) return true;
  const SpeakerDefinition* definition = GetSpeakerDefinition(sentence->SpeakerName);
  const ISpeechAnimator* face = definition != nullptr ? definition->SpeechAnimator.get() : nullptr;
  return face != nullptr && face->IsActiveInScene();
}

void SpeechAudioManager::setCommentatorsLookAtPlayer(const SpeechSequence* sequence) {
  // A commentator looks at the player unless it has lines in the sequence; a null sequence, passed
  // when speech finishes, turns this on for all of them.
  for (const SpeakerDefinition& definition : SpeakerDefinitions)
    if (auto* commentator = dynamic_cast<CommentatorAnimator*>(definition.SpeechAnimator.get()))
      commentator->SetLookAtPlayerEnabled(sequence == nullptr || !sequence->ContainsSpeaker(definition.SpeakerName));
}

// ---- Clips -----------------------------------------------------------------

bool SpeechAudioManager::IsSafeClipName(std::string_view name) {
  if (name.empty()) return false;
  // ASCII letters, digits, '_' and '-' only, whatever the locale. A slash or a dot is refused, so
  // a name stays one plain file name when it is joined to a folder.
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::shared_ptr<const engine::AudioClip> SpeechAudioManager::loadClip(const std::string& resourcePath) {
  // Loaded clips are kept under their path without the clip folder, so a line that plays again is
  // neither read nor decoded again.
  if (const auto cached = LoadedClips.find(resourcePath); cached != LoadedClips.end()) return cached->second;
  if (_missingClips.contains(resourcePath)) return nullptr;
  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    bytes = engine::Resources::TryLoadBytes(std::string(kClipFolder) + resourcePath);
  } catch (const engine::ResourceError&) {
    return nullptr;  // a path outside the content folder is no clip
  }
  if (!bytes) {
    // Looked for once: the content folder does not change while the game runs.
    _missingClips.insert(resourcePath);
    return nullptr;
  }
  std::string error;
  // The clip is named after the last part of its path, so "Audio/de/Intro-00" becomes "Intro-00".
  std::shared_ptr<const engine::AudioClip> clip =
      engine::AudioClip::FromBytes(*bytes, resourcePath.substr(resourcePath.find_last_of('/') + 1), &error);
  if (!clip) {
    engine::Debug::LogWarning("Speech clip {} could not be read: {}", resourcePath, error);
    return nullptr;
  }
  LoadedClips.emplace(resourcePath, clip);
  return clip;
}

std::shared_ptr<const engine::AudioClip> SpeechAudioManager::GetAudioClip(const std::string& sequenceName,
                                                                          int sentenceIndex,
                                                                          const std::string& languageCode,
                                                                          bool* usedEnglish) {
  // "Audio/[<language>/]<sequence><sentence>", built in a kept buffer: lines are looked up every time they play.
  const auto clipPath = [&](const std::string* language) -> const std::string& {
    // For sequence "Intro-2", sentence 0 and language "de" this builds "Audio/de/Intro-20", and
    // without a language "Audio/Intro-20". The reference returned is to the shared buffer, so the
    // next call overwrites it.
    _clipPath.assign("Audio/");
    if (language != nullptr) _clipPath.append(*language).append("/");
    _clipPath.append(sequenceName);
    // Twelve characters hold any 32-bit int with its sign. to_chars writes no terminator, so the
    // end pointer it returns marks where to stop.
    std::array<char, 12> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), sentenceIndex);
    _clipPath.append(digits.data(), written.ptr);
    return _clipPath;
  };
  if (usedEnglish != nullptr) *usedEnglish = false;
  if (HasSpokenLanguageOverride(languageCode))
    if (auto clip = loadClip(clipPath(&languageCode))) return clip;
  // Reached when the language has no recordings of its own or lacks this clip. The flag is set
  // before the load, so it is true even when the English clip is missing as well.
  if (usedEnglish != nullptr) *usedEnglish = true;
  return loadClip(clipPath(nullptr));
}

float SpeechAudioManager::GetPlayTimeOfSentence(const std::string& sequenceID, int sentenceIndex) {
  // The name goes into the clip path as it is, with no choice of variant: callers pass "Intro-2",
  // not "Intro". The result is -1 for a refused name or a missing clip.
  if (!IsSafeClipName(sequenceID)) {
    engine::Debug::LogWarning("Speech clip name refused: {}", sequenceID);
    return -1.0f;
  }
  const auto clip = GetAudioClip(sequenceID, sentenceIndex, currentLanguageCode());
  return clip ? clip->length() : -1.0f;
}

float SpeechAudioManager::GetTimeRemainingOfCurrentSentence() const {
  const engine::AudioSource* source = _currentAudioSource.get();
  // 0 stands both for nothing playing and for a source without a clip.
  if (source == nullptr || !source->clip()) return 0.0f;
  return source->clip()->length() - source->time();
}

std::vector<float> SpeechAudioManager::getAudioSampleDataAverages(const engine::AudioClip& clip, float seconds) {
  std::vector<float> averages;
  const std::span<const float> values = clip.data();
  const float length = clip.length();
  if (length <= 0.0f || values.empty()) return averages;
  // Values per window, from the clip's own total, so the channel count needs no separate handling.
  // A 2-second clip with 88200 values and 0.1-second windows gives 4410 values per window and 20
  // averages.
  const auto window = static_cast<std::size_t>(
      std::nearbyint(static_cast<double>(values.size()) / static_cast<double>(length) * static_cast<double>(seconds)));
  // A window too short to hold a value would divide by zero below.
  if (window == 0) return averages;
  // Rounds down, so an unfinished window at the end of the clip gets no average.
  const std::size_t count = values.size() / window;
  averages.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    double sum = 0.0;
    for (std::size_t i = k * window; i < k * window + window && i < values.size(); ++i)
      sum += static_cast<double>(std::fabs(values[i]));
    averages.push_back(static_cast<float>(sum / static_cast<double>(window)));
  }
  return averages;
}

void SpeechAudioManager::animateSpeechAnimators(SpeakerNames speaker, const engine::AudioClip& clip) {
  std::vector<float> averages = getAudioSampleDataAverages(clip, 0.1f);
  if (!averages.empty()) averages.erase(averages.begin());  // the mouth leads the sound by one window
  // Each active face gets the same averages. The step is scaled by game speed: at time scale 0.5
  // it is 0.05, which covers 0.1 real seconds when counted in scaled time.
  for (ISpeechAnimator* face : getSpeechAnimators(speaker))
    if (face->IsActiveInScene())
      face->PlayMouthAnimation(clip.length(), averages, face, 0.1f * engine::Time::timeScale());
}

// ---- Sequencer -------------------------------------------------------------

std::string SpeechAudioManager::currentLanguageCode() const {
  const LocalizationManager* localization = LocalizationManager::Instance();
  std::string code = localization != nullptr ? localization->GetCurrentLanguageCode() : std::string();
  return code.empty() ? std::string(kEnglish) : code;
}

void SpeechAudioManager::dispatch(const char* eventName) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}

bool SpeechAudioManager::isNetworkedServer() {
  // Single player is excluded, so a local game runs the sequencer itself even though it counts as
  // a server.
  return engine::net::Network::IsRunning() && engine::net::Network::IsServer() &&
         !engine::net::Network::IsSinglePlayer();
}

void SpeechAudioManager::PlaySequence(const std::string& sequenceName, bool queueIfTalking, float delayBeforeStart,
                                      engine::GameObject* sender) {
  if (isNetworkedServer()) {
    const SpeechSequence* sequence = GetSequence(sequenceName);
    if (sequence == nullptr) return;
    // Recorded only here, so GetTimeSinceLastSequenceStartServer measures from the last sequence
    // sent by a networked server and takes no account of one-off clips.
    _lastSequenceStartTimeServer = TimeManager::GetNetworkServerTime();
    if (PlayCommentatorSpeechEvent* event =
            PlayCommentatorSpeechEvent::Create(engine::net::GlobalTargets::AllClients)) {
      // Sends the resolved name, "Intro-2" rather than "Intro". On the clients that is an exact
      // match, so all of them play the variant chosen here instead of each drawing its own.
      event->SetProperties(sequence->SequenceName, queueIfTalking, delayBeforeStart, false);
      event->Send();
    }
    return;
  }
  // Without queueIfTalking a new sequence interrupts the current one.
  if (_currentSequence == nullptr || !queueIfTalking) {
    startSequencePlaying(sequenceName, 0, delayBeforeStart, false, true, sender);
  } else {
    // Only the name is queued: its variant is chosen when its turn comes, and the delay and sender
    // given here are not used.
    _queuedSequenceNames.push_back(sequenceName);
  }
}

void SpeechAudioManager::PlaySequenceFromAnimation(const std::string& sequenceID, int sentenceIndex,
                                                   bool endAfterSentenceFinished) {
  // Without autoplay each call plays a single sentence, and the animation calls again for the
  // next. Every call goes through the full start, so each one also raises the play count.
  startSequencePlaying(sequenceID, sentenceIndex, 0.0f, endAfterSentenceFinished, false, nullptr);
}

void SpeechAudioManager::StopCurrentSequence() {
  if (engine::AudioSource* source = _currentAudioSource.get(); source != nullptr && source->isPlaying()) source->Stop();
  _currentAudioSource = nullptr;
  // A routine still waiting to load its clip would start the old sentence after the stop.
  if (_clipRoutine) {
    StopRoutine(_clipRoutine);
    _clipRoutine = {};
  }
  // The stopped routine no longer reaches its own reset, and Update does nothing while this is
  // set.
  _loadingClipFromResources = false;
  // Sent on every call, even with nothing playing, and before _currentSequence is cleared, so
  // listeners can still see what is being cancelled. Queued names are left alone.
  dispatch(GlobalEvents::SpeechSentenceCancelled);
  _currentSequence = nullptr;
}

void SpeechAudioManager::startSequencePlaying(const std::string& id, int sentenceIndex, float delay,
                                              bool endAfterSentenceFinished, bool autoplay,
                                              engine::GameObject* sender) {
  // Noted before StopCurrentSequence clears the sequence; the check at the end needs to know what
  // was playing.
  const std::string previous = _currentSequence != nullptr ? _currentSequence->SequenceName : std::string();
  const bool wasCurrent = _currentSequence != nullptr;
  _shouldPlayNextSentence = true;
  _autoPlayAllSentences = autoplay;
  _endAfterSentenceFinished = endAfterSentenceFinished;
  StopCurrentSequence();
  const SpeechSequence* found = GetSequence(id);
  // The stop above has already happened, so an unknown name also ends the earlier speech.
  if (found == nullptr) {
    engine::Debug::LogWarning("Unknown sequence: {}", id);
    return;
  }
  // A copy of its own, because a language refresh replaces the loaded sequences while this one may
  // still be playing.
  _currentSequence = std::make_shared<const SpeechSequence>(*found);
  _nextSentenceIndex = sentenceIndex;
  _timeToWaitBeforeNext = delay;
  // Counts the variant actually chosen, not the name asked for; GetSequence compares these counts.
  incrementSequencePlayCount(_currentSequence->SequenceName);
  setCommentatorsLookAtPlayer(_currentSequence.get());
  // An animation stepping through one sequence restarts it for each sentence; listeners hear of it
  // only when the name changes or nothing was playing before.
  if (!wasCurrent || previous != _currentSequence->SequenceName)
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch<engine::GameObject*>(GlobalEvents::SpeechSequenceStarted, sender);
}

void SpeechAudioManager::Update() {
  // While the routine is loading, no source is playing yet; without this check the next sentence
  // would start over it.
  if (_currentSequence == nullptr || _loadingClipFromResources) return;
  if (const engine::AudioSource* source = _currentAudioSource.get(); source != nullptr && source->isPlaying()) return;
  const int count = static_cast<int>(_currentSequence->Sentences.size());
  // Compared with != so that a start index past the end still gets inside, where the missing
  // sentence finishes the sequence.
  if (_nextSentenceIndex != count) {
    if (_shouldPlayNextSentence) {
      // Counted down only once the source is quiet, so the pause runs from the end of the previous
      // clip, not from its start.
      if (_timeToWaitBeforeNext > 0.0f) {
        _timeToWaitBeforeNext -= engine::Time::deltaTime();
        return;
      }
      // With autoplay this stays true; otherwise it drops after one sentence and only a new start
      // sets it again.
      _shouldPlayNextSentence = _autoPlayAllSentences;
      // Keeps the sequence and its sentence alive through the events below, whose listeners may
      // replace _currentSequence.
      const std::shared_ptr<const SpeechSequence> sequence = _currentSequence;
      const SpeechSentence* sentence = sequence->GetSentence(_nextSentenceIndex);
      if (sentence == nullptr) {  // a start index past the end: nothing to say
        finishSequence();
        return;
      }
      _clipRoutine = StartRoutine(playSentenceClip(_nextSentenceIndex, currentLanguageCode()));
      // Set before the event goes out: a listener that starts other speech sets its own delay,
      // which must not be overwritten afterwards.
      _timeToWaitBeforeNext = _ignoreSpeechPauses ? 0.0f : sentence->DelayBeforeNext;
      dispatch(GlobalEvents::SpeechSentenceStarted);
      // Each start makes a new copy, so comparing pointers also notices when a listener restarts
      // the very same sequence. Its index is then already set and must not be advanced here.
      if (_currentSequence != sequence) return;  // a listener started or stopped speech
      ++_nextSentenceIndex;
      if (_nextSentenceIndex == count) dispatch(GlobalEvents::LastSpeechSentenceInSequenceStarted);
      return;
    }
    if (!_endAfterSentenceFinished) return;  // holding for the next sentence call
  }
  // Reached once all sentences have been started and the last has gone quiet, or after a single
  // sentence that was asked to end the sequence. The last sentence's own pause is not waited for.
  finishSequence();
}

void SpeechAudioManager::finishSequence() {
  // Cleared before the event, so listeners that ask for the current sentence find nobody talking.
  _currentSequence = nullptr;
  setCommentatorsLookAtPlayer(nullptr);
  dispatch(GlobalEvents::SpeechSequenceFinished);
  // A listener may have started new speech during the event; the queue then waits until that
  // finishes.
  if (_queuedSequenceNames.empty() || _currentSequence != nullptr) return;
  // A copy, because listeners of the next start may add to the queue and move its elements in
  // memory.
  const std::string next = _queuedSequenceNames.front();
  PlaySequence(next, true, 0.0f, nullptr);
  _queuedSequenceNames.erase(_queuedSequenceNames.begin());
  // Set after the start, which has just put the delay passed to it, 0, in this field.
  _timeToWaitBeforeNext = TimeToWaitBetweenQueuedSequences;
}

// The language code is taken by value because the routine goes on after the caller's temporary
// string is gone.
engine::Routine SpeechAudioManager::playSentenceClip(int sentenceIndex, std::string languageCode) {
  _loadingClipFromResources = true;
  // Held across the wait, so the sequence outlives any change of _currentSequence in between.
  const std::shared_ptr<const SpeechSequence> sequence = _currentSequence;
  co_await engine::Wait::NextFrame();
  // The clip is read here, a frame after the sentence started: the load is
  // done on the next frame.
  bool usedEnglish = false;
  const std::shared_ptr<const engine::AudioClip> clip =
      GetAudioClip(sequence->SequenceName, sentenceIndex, languageCode, &usedEnglish);
  const SpeechSentence* sentence = sequence->GetSentence(sentenceIndex);
  SpeakerDefinition* definition = sentence != nullptr ? GetSpeakerDefinition(sentence->SpeakerName) : nullptr;
  engine::AudioSource* source = definition != nullptr ? definition->AudioSource.get() : nullptr;
  if (!clip) {
    engine::Debug::LogWarning("Speech clip missing: {}{}, sentence skipped", sequence->SequenceName, sentenceIndex);
  } else if (source != nullptr) {
    _currentAudioSource = source;
    source->SetClip(clip);
    // An English recording used as a fallback goes to the English mixer group, not to that of the
    // language being played.
    source->SetOutputAudioMixerGroup(definition->GetMixerGroup(usedEnglish ? kEnglish : languageCode));
    source->Play();
    animateSpeechAnimators(sentence->SpeakerName, *clip);
  } else if (definition != nullptr) {
    engine::Debug::LogWarning("Speaker {} has no audio source, sentence skipped",
                              SpeakerNameText(definition->SpeakerName));
  }
  // Cleared on every path, also when nothing could be played, so that Update can move on to the
  // next sentence.
  _loadingClipFromResources = false;
  _clipRoutine = {};
}

// ---- One-off clips ---------------------------------------------------------

void SpeechAudioManager::PlayOneOffAudioClip(const std::string& sequenceName, float delay) {
  const SpeechSequence* sequence = GetSequence(sequenceName);
  if (sequence == nullptr || sequence->Sentences.empty()) return;
  if (isNetworkedServer()) {
    if (PlayCommentatorSpeechEvent* event =
            PlayCommentatorSpeechEvent::Create(engine::net::GlobalTargets::AllClients)) {
      // The last argument tells the two uses of this event apart: true here for a one-off, false
      // in PlaySequence.
      event->SetProperties(sequence->SequenceName, false, delay, true);
      event->Send();
    }
    return;
  }
  const std::string name = sequence->SequenceName;
  const SpeakerNames speaker = sequence->Sentences.front().SpeakerName;
  // Only the first sentence of a sequence is played as a one-off.
  const auto clip = GetAudioClip(name, 0, currentLanguageCode());
  incrementSequencePlayCount(name);
  PlayOneOffAudioClip(clip, speaker, delay, FinishedCallback(), 0.0f);
}

void SpeechAudioManager::PlayOneOffAudioClip(const std::string& audioClipName, SpeakerNames speaker, float delay,
                                             const FinishedCallback& finishedCallback, float callbackOffset) {
  if (!IsSafeClipName(audioClipName)) {
    engine::Debug::LogWarning("Speech clip name refused: {}", audioClipName);
    return;
  }
  // The name is a clip file directly under "Audio/", with neither a language folder nor a sheet
  // entry, and no play count is raised.
  PlayOneOffAudioClip(loadClip("Audio/" + audioClipName), speaker, delay, finishedCallback, callbackOffset);
}

void SpeechAudioManager::PlayOneOffAudioClip(const std::shared_ptr<const engine::AudioClip>& clip, SpeakerNames speaker,
                                             float delay, const FinishedCallback& finishedCallback,
                                             float callbackOffset) {
  if (!clip) return;
  SpeakerDefinition* definition = GetSpeakerDefinition(speaker);
  engine::AudioSource* source = definition != nullptr ? definition->AudioSource.get() : nullptr;
  if (source == nullptr) return;
  // This is the same source the sequencer uses for the speaker, so a one-off takes the place of
  // the clip that speaker had.
  source->SetClip(clip);
  source->SetOutputAudioMixerGroup(definition->GetMixerGroup(currentLanguageCode()));
  if (delay <= 0.0f) {
    source->Play();
  } else {
    source->PlayDelayed(delay);
  }
  if (finishedCallback)
    if (DelegateScheduler* scheduler = DelegateScheduler::Instance())
      scheduler->Schedule(finishedCallback, clip->length() + delay + callbackOffset);
}

WorldAudioSource* SpeechAudioManager::PlayClipAtTransform(std::string_view sequenceName,
                                                          engine::Transform* targetTransform, float delay,
                                                          float maxDistanceMultiplier,
                                                          ISpeechAnimator* speechAnimator) {
  const SpeechSequence* sequence = GetSequence(sequenceName);
  if (sequence == nullptr || sequence->Sentences.empty()) return nullptr;
  const std::string language = currentLanguageCode();
  const auto clip = GetAudioClip(sequence->SequenceName, 0, language);
  AudioManager* audio = AudioManager::Instance();
  if (!clip || audio == nullptr) return nullptr;
  // Starts without a mixer group; the first sentence's speaker supplies one if it is defined, and
  // otherwise the clip plays without it.
  AudioClipDefinition record{clip, nullptr, 0.0f};
  if (const SpeakerDefinition* definition = GetSpeakerDefinition(sequence->Sentences.front().SpeakerName))
    record.MixerGroup = definition->GetMixerGroup(language);
  if (speechAnimator != nullptr && speechAnimator->IsActiveInScene()) {
    std::vector<float> averages = getAudioSampleDataAverages(*clip, 0.1f);
    if (!averages.empty()) averages.erase(averages.begin());
    speechAnimator->PlayMouthAnimation(clip->length(), std::move(averages), speechAnimator,
                                       0.1f * engine::Time::timeScale());
  }
  return audio->PlayClipAtTransform(record, targetTransform, delay, false, maxDistanceMultiplier, 1.0f);
}

// ---- Play counts -----------------------------------------------------------

void SpeechAudioManager::incrementSequencePlayCount(const std::string& name) {
  // A name not yet in the map starts from 0, so its first play stores 1.
  ++_sequencePlayCounts[name];
  savePlayCounts();
}

void SpeechAudioManager::savePlayCounts() {
  DataRepository* repo = DataRepository::Instance();
  if (repo == nullptr) return;
  std::map<std::string, int> counts(_sequencePlayCounts.begin(), _sequencePlayCounts.end());
  if (DataRepository::IsUsingContainerMode()) {
    if (repo->saveDataContainer) repo->saveDataContainer->SetSequencePlayCount(std::move(counts));
  } else {
    repo->Save(counts, kPlayCountsRecord);
  }
}

void SpeechAudioManager::ClearPlayCounts() {
  // Both the counts in memory and the stored record must be emptied: the next play saves the whole
  // map and would bring the old counts back. Works without a running manager too.
  if (SpeechAudioManager* manager = Instance()) manager->_sequencePlayCounts.clear();
  DataRepository* repo = DataRepository::Instance();
  if (repo == nullptr) return;
  if (DataRepository::IsUsingContainerMode()) {
    if (repo->saveDataContainer) repo->saveDataContainer->SetSequencePlayCount({});
  } else {
    repo->Save(std::map<std::string, int>{}, kPlayCountsRecord);
  }
}

float SpeechAudioManager::GetTimeSinceLastSequenceStartServer() const {
  return TimeManager::GetNetworkServerTime() - _lastSequenceStartTimeServer;
}

// ---- Spoken languages ------------------------------------------------------

bool SpeechAudioManager::HasSpokenLanguageOverride(std::string_view languageCode) const {
  // Codes must match exactly: "de" does not cover "de-AT".
  for (const SpokenLanguageOverrideDefinition& definition : SpokenLanguageOverrides)
    if (definition.LanguageCode == languageCode) return true;
  return false;
}

const VoiceOverride* SpeechAudioManager::findVoiceOverride(const std::string& voice, SpeakerNames speaker,
                                                           std::string_view languageCode) const {
  for (const SpokenLanguageOverrideDefinition& definition : SpokenLanguageOverrides) {
    if (definition.LanguageCode != languageCode) continue;
    // Two passes, so that an entry for this speaker wins over one for its voice wherever they
    // stand in the list. None marks an entry that is not tied to a speaker, and therefore never
    // matches in this pass.
    for (const VoiceOverride& entry : definition.VoiceOverrides)
      if (entry.SpecificSpeaker != SpeakerNames::None && entry.SpecificSpeaker == speaker) return &entry;
    for (const VoiceOverride& entry : definition.VoiceOverrides)
      if (!entry.EnglishVoice.empty() && entry.EnglishVoice == voice) return &entry;
  }
  return nullptr;
}

std::string SpeechAudioManager::GetVoiceOverride(const std::string& speakerVoice, SpeakerNames speaker,
                                                 std::string_view languageCode) const {
  const VoiceOverride* match = findVoiceOverride(speakerVoice, speaker, languageCode);
  // Without a match the speaker keeps its own voice, just as GetRateMultiplier then gives 1.
  return match != nullptr ? match->TargetVoice : speakerVoice;
}

float SpeechAudioManager::GetRateMultiplier(const std::string& speakerVoice, SpeakerNames speaker,
                                            std::string_view languageCode) const {
  const VoiceOverride* match = findVoiceOverride(speakerVoice, speaker, languageCode);
  return match != nullptr ? match->RateMultiplier : 1.0f;
}

namespace {

void replaceAll(std::string& text, const std::vector<WordSubstitution>& substitutions) {
  for (const WordSubstitution& substitution : substitutions) {
    // An empty search text is found at every position, so the loop below would never end.
    if (substitution.Old.empty()) continue;
    // The search goes on behind the inserted text, so a replacement that contains the old word
    // isn't replaced again: "bot" to "robot" turns "a bot" into "a robot" and stops. Matches
    // inside longer words count too, and later substitutions see the result of earlier ones.
    for (std::size_t at = text.find(substitution.Old); at != std::string::npos;
         at = text.find(substitution.Old, at + substitution.New.size()))
      text.replace(at, substitution.Old.size(), substitution.New);
  }
}

}  // namespace

std::string SpeechAudioManager::ReplaceSpokenWords(std::string speechText, std::string_view languageCode) const {
  for (const SpokenLanguageOverrideDefinition& definition : SpokenLanguageOverrides) {
    if (definition.LanguageCode != languageCode) continue;
    replaceAll(speechText, definition.WordSubstitutions);
    // Only the first definition of a language supplies words. The general list always runs
    // afterwards, on text the language's own list has already changed.
    break;
  }
  replaceAll(speechText, SpokenWordSubstitutions);
  return speechText;
}
