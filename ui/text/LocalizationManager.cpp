/*
 * Turns text ids into strings of the current language. Awake fills the language list, Initialize
 * loads the sheet of the language named in the settings, and translate then answers lookups from
 * that table. SetCurrentLanguage stores the new code before it reloads, because the loader asks
 * the settings which language is current. Getters such as GetOutlineMultiplier read the matching
 * LanguageDefinition and give a neutral value when there is none. The platform lookups map a
 * system language onto a supported code, from which GetLanguageBasedOnSystemLanguage makes the
 * choice at start.
 */
#include "ui/text/LocalizationManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <stdexcept>

#include "core/ErrorManager.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Device.h"
#include "engine/Files.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/core/GameObject.h"
#include "platform/SteamManager.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizedDropdown.h"
#include "ui/text/Mikan.h"

namespace {

constexpr const char* LanguagesPath = "text/languages.json";

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The result is a view into the caller's text and must not outlive it.
std::string_view trim(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::string lower(std::string_view text) {
  std::string out(text);
  // The cast keeps bytes above 127 valid for std::tolower. In the default C locale only A to Z
  // change, which matches the folding of keys in ParseSheet.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // The length test also keeps b[i] within range in the loop.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// Only the exact lower-case break tag is replaced; other spellings stay in the text. For a tag
// found at index 1 the scan resumes at 5, just past its four characters.
std::string replaceBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0;;) {
    const std::size_t found = text.find("<br>", at);
    if (found == std::string_view::npos) {
      out.append(text.substr(at));
      return out;
    }
    out.append(text.substr(at, found - at));
    out += '\n';
    at = found + 4;
  }
}

// A missing text shows up on screen with its key, for example [nl: menu.play].
std::string placeholder(std::string_view key) { return "[nl: " + std::string(key) + "]"; }

}  // namespace

void LocalizationManager::Awake() {
  Singleton<LocalizationManager>::Awake();
  // A list that was set beforehand wins over the file.
  if (!SupportedLanguages.empty()) return;
  try {
    const std::optional<std::string> text = engine::Resources::TryLoadText(LanguagesPath);
    if (!text) {
      engine::Debug::LogWarning("[LocalizationManager] Missing language list \"{}\"", LanguagesPath);
      return;
    }
    JsonMapping::DeserializeInto(*text, SupportedLanguages, JsonSettings::Untyped());
  } catch (const std::exception& e) {
    // Drops whatever was read before the failure, so the list is never half filled. With an empty
    // list GetCurrentLanguage finds nothing and Initialize throws.
    SupportedLanguages.clear();
    engine::Debug::LogWarning("[LocalizationManager] Could not read \"{}\": {}", LanguagesPath, e.what());
  }
}

LocalizationManager::Table LocalizationManager::ParseSheet(std::string_view text) {
  Table table;
  // One more than the number of newlines is the most entries the sheet can give, so the table does
  // not rehash while it fills.
  table.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  std::string key;
  std::size_t start = 0;
  // The last line needs no newline: end then becomes the text's size and start moves one past it,
  // which ends the loop. A text that ends in a newline yields one more empty line, skipped below
  // for want of a tab.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || line.find('\t', tab + 1) != std::string_view::npos) continue;
    const std::string_view rawKey = trim(line.substr(0, tab));
    const std::string_view rawValue = trim(line.substr(tab + 1));
    // Only a line with both halves blank is dropped here. A key with an empty text is kept, and
    // translate later shows it as a placeholder.
    if (rawKey.empty() && rawValue.empty()) continue;
    key.assign(rawKey);
    // Only A to Z are folded, so the bytes of multi-byte characters in a key are left alone.
    for (char& c : key) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    // The key is copied only when it is new, so its buffer can serve the next line.
    const auto [found, inserted] = table.try_emplace(key);
    // After "Start" for a key, a second line with "Go" gives "Go", while a second line without
    // text leaves "Start".
    if (inserted || !rawValue.empty()) found->second = replaceBreaks(rawValue);
  }
  return table;
}

// Passes on the exception when the language or its sheet cannot be loaded; the month formats are
// then not set.
void LocalizationManager::Initialize() {
  populateDictionaryForCurrentLanguage();
  // These are lookup ids, not final texts: "Mar {0}" is looked up under the key "mar {0}", so the
  // sheet needs a line for each month.
  _monthPlusDayFormats = {"Jan {0}", "Feb {0}", "Mar {0}", "Apr {0}", "May {0}", "Jun {0}",
                          "Jul {0}", "Aug {0}", "Sep {0}", "Oct {0}", "Nov {0}", "Dec {0}"};
}

void LocalizationManager::populateDictionaryForCurrentLanguage() {
  // Counted before anything can fail, because a load that throws may already have emptied the
  // table, and texts kept under the old count would no longer match it.
  ++_translationsLoaded;
  const LanguageDefinition* language = GetCurrentLanguage();
  try {
    // Thrown inside the try so that a missing definition is logged with the same data as a failed
    // read.
    if (language == nullptr) throw std::runtime_error("The current language has no definition");
    // A font the machine lacks is not used: labels keep their own.
    _overrideFontForCurrentLanguage =
        language->UIFont.empty() || engine::Files::Exists(language->UIFont) ? language->UIFont : std::string();
    // The two differ only when a font was named but not found, since an empty UIFont is taken over
    // as it is.
    if (_overrideFontForCurrentLanguage != language->UIFont) {
      engine::Debug::LogWarning("[LocalizationManager] Missing font \"{}\" of {}", language->UIFont,
                                language->LanguageCode);
    }
    _overrideFontScaleForCurrentLanguage = language->UIFontScale;
    // Replaces the previous language's table before the read. If the read throws, lookups give
    // placeholders instead of texts in the old language, and IsInitialized is true.
    _translatedStringsDictionary.emplace();
    const std::string path = PathUnderResourcesToUISpreadsheet + "-" + language->LanguageCode;
    _translatedStringsDictionary = ParseSheet(engine::Resources::LoadText(path));
  } catch (const std::exception& e) {
    // The id is taken straight from the settings, so the log shows a code that matched no
    // definition.
    const std::optional<std::string> id =
        SettingsManager::Instance() ? SettingsManager::Instance()->GetCurrentLanguageID() : std::nullopt;
    const std::string data = "Current language: " + id.value_or("") + " GetCurrentLanguage() is null? " +
                             (language == nullptr ? "True" : "False");
    if (ErrorManager* errors = ErrorManager::Instance()) {
      errors->LogExceptionWithoutPausingGame(e, data);
    } else {
      engine::Debug::LogWarning("[LocalizationManager] {} ({})", e.what(), data);
    }
    // Rethrown after logging so that the caller stops too: SetCurrentLanguage then does not
    // announce a change.
    throw;
  }
  // The remapping screen of the input-mapping layer takes the language's texts
  // when it exists; without one there is nothing to hand them to.
}

std::string LocalizationManager::GetTranslatedString(std::string_view id, int maxCharactersBeforeJapaneseLineBreak) {
  const LocalizationManager* manager = Instance();
  if (manager == nullptr) return std::string(id);
  return manager->translate(id, maxCharactersBeforeJapaneseLineBreak);
}

std::string LocalizationManager::translate(std::string_view id, int maxCharacters) const {
  // Without a table the id comes back exactly as given, neither trimmed nor lower-cased. With one,
  // an unknown " Menu.Play " gives [nl: menu.play].
  if (id.empty() || !_translatedStringsDictionary) return std::string(id);
  const std::string key = lower(trim(id));
  const auto found = _translatedStringsDictionary->find(key);
  if (found == _translatedStringsDictionary->end()) {
    engine::Debug::Log("No translated string with ID: " + key);
    return placeholder(key);
  }
  // Sheet texts are already trimmed, but one made only of break tags has become newlines and
  // counts as blank here.
  if (trim(found->second).empty()) return placeholder(key);
  // The limit matters for Japanese alone; in other languages the text is returned whole whatever
  // the caller passes.
  if (maxCharacters != -1 && GetCurrentLanguageCode() == "ja")
    return Mikan::InsertLineBreaks(found->second, maxCharacters);
  return found->second;
}

std::vector<engine::Dropdown::OptionData> LocalizationManager::GetTranslatedOptionData(
    engine::Dropdown& dropdown) const {
  LocalizedDropdown* localized = dropdown.GetComponent<LocalizedDropdown>();
  if (localized == nullptr) {
    localized = dropdown.gameObject()->AddComponent<LocalizedDropdown>();
    // The ids have to be saved before the caller puts translated options into the dropdown.
    // Otherwise the next change of language would look up translated texts as if they were ids.
    localized->OriginalOptionData = dropdown.options();
  }
  std::vector<engine::Dropdown::OptionData> options;
  options.reserve(localized->OriginalOptionData.size());
  for (const engine::Dropdown::OptionData& original : localized->OriginalOptionData) {
    engine::Dropdown::OptionData option;
    // Only the text is filled in; -1 turns line breaking off.
    option.text = translate(original.text, -1);
    options.push_back(std::move(option));
  }
  return options;
}

// Unlike translate, this neither logs a missing key nor builds a placeholder, so it suits optional
// texts.
bool LocalizationManager::HasTranslatedString(std::string_view id) const {
  if (!_translatedStringsDictionary) return false;
  const std::string key = lower(trim(id));
  if (key.empty()) return false;
  const auto found = _translatedStringsDictionary->find(key);
  return found != _translatedStringsDictionary->end() && !found->second.empty();
}

std::string LocalizationManager::GetMonthPlusDay(std::chrono::year_month_day date) const {
  const unsigned month = static_cast<unsigned>(date.month());
  // A month outside 1 to 12, or a call before Initialize has set the twelve formats, gives an
  // empty string.
  if (month < 1 || month > 12 || _monthPlusDayFormats.size() != 12) return {};
  const std::string format = translate(_monthPlusDayFormats[month - 1], -1);
  const std::string day = std::to_string(static_cast<unsigned>(date.day()));
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    // The translation decides where the day stands: "{0}. März" with day 5 gives "5. März", and a
    // format without the mark is returned unchanged. Near the end of the text compare looks at
    // fewer than three characters, so it does not read past it.
    if (format.compare(i, 3, "{0}") == 0) {
      out += day;
      i += 3;
    } else {
      out += format[i++];
    }
  }
  return out;
}

void LocalizationManager::SetCurrentLanguage(const std::string& code) {
  if (!IsValidLanguage(code)) {
    engine::Debug::LogWarning("[LocalizationManager] Refused language \"{}\": not a supported language", code);
    return;
  }
  // Has to come before the reload below. Without a SettingsManager no language is current, and the
  // reload throws.
  if (SettingsManager* settings = SettingsManager::Instance()) settings->SetCurrentLanguageID(code);
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
    speech->RefreshCommentDictionaryToMatchCurrentLanguage();
  populateDictionaryForCurrentLanguage();
  // Sent last, so listeners that fetch their texts again already read the new table.
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::UILanguageChanged);
}

// The pointer leads into SupportedLanguages, so it must not be kept across a change of that list.
// Null means that the settings are not ready, no language is chosen, or the chosen code is not in
// the list.
const LanguageDefinition* LocalizationManager::GetCurrentLanguage() const {
  const SettingsManager* settings = SettingsManager::Instance();
  if (settings == nullptr || !settings->IsInitialized()) return nullptr;
  const std::optional<std::string> id = settings->GetCurrentLanguageID();
  if (!id) return nullptr;
  for (const LanguageDefinition& language : languages())
    if (language.LanguageCode == *id) return &language;
  return nullptr;
}

std::string LocalizationManager::GetCurrentLanguageCode() const {
  const LanguageDefinition* language = GetCurrentLanguage();
  return language ? language->LanguageCode : std::string();
}

std::string LocalizationManager::GetDefaultLanguageID() const {
  return languages().empty() ? std::string() : languages().front().LanguageCode;
}

bool LocalizationManager::IsValidLanguage(std::string_view code) const {
  if (code.empty()) return false;
  for (const LanguageDefinition& language : languages())
    if (language.LanguageCode == code) return true;
  return false;
}

bool LocalizationManager::IsNonDefaultLanguage() const {
  const SettingsManager* settings = SettingsManager::Instance();
  const std::optional<std::string> id =
      settings && settings->IsInitialized() ? settings->GetCurrentLanguageID() : std::nullopt;
  // An unset id counts as an empty code, so the answer is true before a language is chosen,
  // provided the list is not empty.
  return id.value_or("") != GetDefaultLanguageID();
}

// The index follows the order of GetLanguagesForUIAndSubtitles, so a dropdown has to be filled in
// that order. An unset or unknown language gives -1, which must not be used as an index.
int LocalizationManager::GetCurrentLanguageDropdownIndex() const {
  const SettingsManager* settings = SettingsManager::Instance();
  const std::optional<std::string> id =
      settings && settings->IsInitialized() ? settings->GetCurrentLanguageID() : std::nullopt;
  if (!id) return -1;
  for (std::size_t i = 0; i < languages().size(); ++i)
    if (languages()[i].LanguageCode == *id) return static_cast<int>(i);
  return -1;
}

float LocalizationManager::GetOutlineMultiplier() const {
  const LanguageDefinition* language = GetCurrentLanguage();
  // 0 is the value that leaves outlines unchanged, so labels keep their look when no language is
  // current.
  return language ? language->OutlineMultiplier : 0.0f;
}

bool LocalizationManager::IsCurrentLanguageLogographic() const {
  const LanguageDefinition* language = GetCurrentLanguage();
  return language != nullptr && language->IsLogographic;
}

// Works for any supported code, not just the current one; an unknown code gives the empty path
// that stands for no flag.
std::string LocalizationManager::GetFlagImage(std::string_view code) const {
  for (const LanguageDefinition& language : languages())
    if (language.LanguageCode == code) return language.FlagImage;
  return {};
}

std::string LocalizationManager::GetCurrentFlagImage() const {
  const LanguageDefinition* language = GetCurrentLanguage();
  return language ? language->FlagImage : std::string();
}

std::string LocalizationManager::GetUITextFontForCurrentLanguage(const std::string& font) const {
  const LanguageDefinition* language = GetCurrentLanguage();
  return language ? language->GetTextFontFor(font) : std::string();
}

std::string LocalizationManager::GetCurrentSubtitlesFont() const {
  const LanguageDefinition* language = GetCurrentLanguage();
  return language ? language->SubtitlesFont : std::string();
}

std::string LocalizationManager::GetRealtimePrerecordedOverrideMixerGroup() const {
  const LanguageDefinition* language = GetCurrentLanguage();
  return language ? language->RealtimePrerecordedOverrideMixerGroup : std::string();
}

bool LocalizationManager::CurrentLanguageHasRealtimeAudioOverrides() const {
  return SpeechAudioManager::HasSpokenLanguageOverrideFor(GetCurrentLanguageCode());
}

std::string LocalizationManager::GetApplicationSystemLanguageCode() {
  // Names are matched exactly, case included. Plain "Chinese" is treated as simplified, and
  // English needs no entry because it is what the function falls back to.
  static const std::array<std::pair<const char*, const char*>, 11> table = {{
      {"Chinese", "zh-CN"},
      {"ChineseSimplified", "zh-CN"},
      {"ChineseTraditional", "zh-TW"},
      {"French", "fr"},
      {"German", "de"},
      {"Italian", "it"},
      {"Japanese", "ja"},
      {"Korean", "ko"},
      {"Portuguese", "pt-BR"},
      {"Russian", "ru"},
      {"Spanish", "es-ES"},
  }};
  const std::string system = engine::Device::systemLanguage();
  for (const auto& [name, code] : table)
    if (system == name) return code;
  return "en";
}

// Here the code is one from GetApplicationSystemLanguageCode, such as "pt-BR", so on phones
// SteamLanguageID has to hold codes of that form.
std::optional<std::string> LocalizationManager::GetLanguageIDFromApplication(std::string_view code) const {
  return GetLanguageIDFromSteamLanguageID(code);
}

std::optional<std::string> LocalizationManager::GetLanguageIDFromSteamLanguageID(std::string_view id) const {
  for (const LanguageDefinition& language : languages())
    if (language.SteamLanguageID == id) return language.LanguageCode;
  return std::nullopt;
}

// The first match in list order wins. A definition that leaves the id out has 0 and would match a
// search for 0.
std::optional<std::string> LocalizationManager::GetLanguageIDFromPs4LanguageID(int id) const {
  for (const LanguageDefinition& language : languages())
    if (language.PS4LanguageID == id) return language.LanguageCode;
  return std::nullopt;
}

std::optional<std::string> LocalizationManager::GetLanguageIDFromXboxLanguageID(std::string_view id) const {
  // The whole code is compared: "en-us" matches "en-US", but "en" does not.
  for (const LanguageDefinition& language : languages())
    if (equalsIgnoringCase(language.XboxOneLanguageCode, id)) return language.LanguageCode;
  return std::nullopt;
}

std::optional<std::string> LocalizationManager::GetLanguageIDFromSwitchLanguageID(std::string_view id) const {
  for (const LanguageDefinition& language : languages())
    if (equalsIgnoringCase(language.SwitchLanguageCode, id)) return language.LanguageCode;
  return std::nullopt;
}

// The platform is fixed at compile time, so a build runs just one of these branches. None means
// that no supported language was found, and the caller chooses the fallback.
std::optional<std::string> LocalizationManager::GetSystemLanguageCode() const {
  if constexpr (GameVersionManager::IsPS4Build()) {
    const std::optional<std::string> code = GetLanguageIDFromPs4LanguageID(1);
    if (!code) {
      engine::Debug::Log("System language method not implemented on this platform.");
      return std::nullopt;
    }
    engine::Debug::Log("currentPs4Language 1, set game language: " + *code);
    return code;
  } else if constexpr (GameVersionManager::IsXboxOneBuild() || GameVersionManager::IsSwitchBuild()) {
    const std::string id = "en-US";
    const char* platform = GameVersionManager::IsXboxOneBuild() ? "xbox" : "switch";
    engine::Debug::Log("Current system language: " + id);
    const std::optional<std::string> code = GameVersionManager::IsXboxOneBuild()
                                                ? GetLanguageIDFromXboxLanguageID(id)
                                                : GetLanguageIDFromSwitchLanguageID(id);
    if (!code) {
      engine::Debug::Log(engine::Format("Could not find language for {} language: {}", platform, id));
      return std::nullopt;
    }
    engine::Debug::Log(engine::Format("current{}Language {}, set game language: {}",
                                      GameVersionManager::IsXboxOneBuild() ? "Xbox" : "Switch", id, *code));
    return code;
  } else if constexpr (GameVersionManager::IsMobileBuild()) {
    try {
      const std::string system = GetApplicationSystemLanguageCode();
      const std::optional<std::string> code = GetLanguageIDFromApplication(system);
      if (!code) {
        engine::Debug::Log("Could not find language for steam language: ");
        return std::nullopt;
      }
      engine::Debug::Log("currentSteamLanguage " + system + ", set game language: " + *code);
      return code;
    } catch (const std::exception&) {
      // A failure while asking the device counts as an unknown system language and does not stop
      // the start.
      return std::nullopt;
    }
  } else {
    if (!SteamManager::Initialized()) return std::nullopt;
    const std::string id;
    engine::Debug::Log("Language is empty");
    const std::optional<std::string> code = GetLanguageIDFromSteamLanguageID(id);
    if (!code) {
      engine::Debug::Log("Could not find language for steam language: " + id);
      return std::nullopt;
    }
    engine::Debug::Log("currentSteamLanguage " + id + ", set game language: " + *code);
    return code;
  }
}

// Only computes the choice; storing it is left to the caller.
std::string LocalizationManager::GetLanguageBasedOnSystemLanguage(const std::optional<std::string>& current) const {
  // The later uses of *current rely on this flag, which is true only when current holds a value.
  const bool valid = current && IsValidLanguage(*current);
  const std::optional<std::string> system = GetSystemLanguageCode();
  const SettingsManager* settings = SettingsManager::Instance();
  const std::optional<std::string> last =
      settings && settings->IsInitialized() ? settings->GetLastLanguageID() : std::nullopt;
  // With no last id to compare against, a valid stored code wins over the system's language, and
  // the default is used only when both are missing.
  if (!last) {
    if (valid) return *current;
    return system ? *system : GetDefaultLanguageID();
  }
  if (!valid) return system ? *system : *last;
  // The system's language takes over only while the stored choice still equals the last id. With
  // last "de" and system "fr", a current "de" becomes "fr", but a current "ja" stays "ja".
  if (system && *system != *last && *current == *last) return *system;
  return *current;
}

bool LocalizationManager::IsCurrentLanguageContainedIn(std::string_view text) const {
  return lower(text).find(lower(GetCurrentLanguageCode())) != std::string::npos;
}

bool LocalizationManager::IsContainedInOnlyForLanguage(std::string_view text, std::string_view code) {
  // A plain substring test, so "en" is found in "DE,EN" and also in "en-US". An empty code is
  // found in any text.
  return lower(text).find(lower(code)) != std::string::npos;
}

bool LocalizationManager::IsCurrentSpokenLanguageIncompatibleWithLevelEditorRestriction(
    std::string_view onlyForLanguages) const {
  // No restriction means that every language is allowed.
  if (onlyForLanguages.empty()) return false;
  const std::string code = GetCurrentLanguageCode();
  if (IsContainedInOnlyForLanguage(onlyForLanguages, code)) return false;
  // A language without its own speech is also accepted where the default language is. With default
  // "en" and restriction "en", a current "ko" without a speech override is compatible, but with
  // one it is not.
  if (!SpeechAudioManager::HasSpokenLanguageOverrideFor(code) &&
      IsContainedInOnlyForLanguage(onlyForLanguages, GetDefaultLanguageID())) {
    return false;
  }
  return true;
}
