#pragma once
// The owner of the interface language: the supported languages, the key to
// text table of the current one (read from its language sheet), the one text
// lookup every screen uses, the mapping of the system language onto a
// supported one and the switch of language at run time ("UILanguageChanged").
// The chosen language itself lives in the settings record.
//
// Language sheet: one line per key, key and text separated by one tab. Keys
// are trimmed and lower-cased; texts are trimmed and "<br>" becomes a newline.
// Lines without exactly one tab are skipped; a later line with the same key
// replaces the text only when its own text is not empty.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "engine/ui/Dropdown.h"
#include "ui/text/LanguageDefinition.h"

class LocalizationManager : public Singleton<LocalizationManager> {
 public:
  // Set by the designers; the first entry is the default language. Read from
  // data/text/languages.json when empty.
  std::vector<LanguageDefinition> SupportedLanguages;
  // Sheets are this prefix + "-" + the language code ("text/ui-de").
  std::string PathUnderResourcesToUISpreadsheet = "text/ui";

  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Table = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

  // Loads the current language's table and sets the month formats.
  void Initialize();
  bool IsInitialized() const { return _translatedStringsDictionary.has_value(); }

  // The text of an id in the current language (-1: no Japanese line
  // breaking), "[nl: key]" for a missing or blank one, the id itself while no
  // table is loaded or no manager exists.
  static std::string GetTranslatedString(std::string_view id, int maxCharactersBeforeJapaneseLineBreak = -1);
  // Counts the tables of translations loaded by any manager: a text that
  // GetTranslatedString gave (without line breaking) stays its translation
  // while the count and the instance stay the same.
  static std::uint64_t TranslationsLoaded() { return _translationsLoaded; }
  bool HasTranslatedString(std::string_view id) const;
  // The dropdown's options translated from the texts it had at the first call.
  std::vector<engine::Dropdown::OptionData> GetTranslatedOptionData(engine::Dropdown& dropdown) const;
  // The month-and-day text of a date in the current language ("Mar 5").
  std::string GetMonthPlusDay(std::chrono::year_month_day date) const;

  // Switches the language, reloads the table and dispatches "UILanguageChanged".
  // A code that names no supported language is refused with a warning.
  void SetCurrentLanguage(const std::string& code);
  std::string GetCurrentLanguageCode() const;
  const LanguageDefinition* GetCurrentLanguage() const;
  std::string GetDefaultLanguageID() const;
  bool IsValidLanguage(std::string_view code) const;
  bool IsNonDefaultLanguage() const;
  const std::vector<LanguageDefinition>& GetLanguagesForUIAndSubtitles() const { return languages(); }
  int GetCurrentLanguageDropdownIndex() const;
  float GetOutlineMultiplier() const;
  bool IsCurrentLanguageLogographic() const;
  const std::string& GetFontForCurrentLanguage() const { return _overrideFontForCurrentLanguage; }
  float GetOveerideUIFontScaleForCurrentLanguage() const { return _overrideFontScaleForCurrentLanguage; }
  std::string GetFlagImage(std::string_view code) const;
  std::string GetCurrentFlagImage() const;
  std::string GetUITextFontForCurrentLanguage(const std::string& font) const;
  std::string GetCurrentSubtitlesFont() const;
  std::string GetRealtimePrerecordedOverrideMixerGroup() const;
  bool CurrentLanguageHasRealtimeAudioOverrides() const;

  // The supported code of the platform's language, or none.
  std::optional<std::string> GetSystemLanguageCode() const;
  // The language to use at start, from the stored one and the system's.
  std::string GetLanguageBasedOnSystemLanguage(const std::optional<std::string>& current) const;
  // The operating system's language as a code ("pt-BR"; "en" for any other).
  static std::string GetApplicationSystemLanguageCode();
  std::optional<std::string> GetLanguageIDFromApplication(std::string_view code) const;
  std::optional<std::string> GetLanguageIDFromSteamLanguageID(std::string_view id) const;
  std::optional<std::string> GetLanguageIDFromPs4LanguageID(int id) const;
  std::optional<std::string> GetLanguageIDFromXboxLanguageID(std::string_view id) const;
  std::optional<std::string> GetLanguageIDFromSwitchLanguageID(std::string_view id) const;

  // The current code occurs in the text, ignoring case.
  bool IsCurrentLanguageContainedIn(std::string_view text) const;
  bool IsCurrentSpokenLanguageIncompatibleWithLevelEditorRestriction(std::string_view onlyForLanguages) const;
  static bool IsContainedInOnlyForLanguage(std::string_view text, std::string_view code);

  // Reads a language sheet into a table, as described above.
  static Table ParseSheet(std::string_view text);

 protected:
  // Reads the designers' language list when none is set.
  void Awake() override;

 private:
  std::string translate(std::string_view id, int maxCharacters) const;
  const std::vector<LanguageDefinition>& languages() const { return SupportedLanguages; }
  void populateDictionaryForCurrentLanguage();

  std::optional<Table> _translatedStringsDictionary;
  static inline std::uint64_t _translationsLoaded = 0;
  std::string _overrideFontForCurrentLanguage;
  float _overrideFontScaleForCurrentLanguage = 1.0f;
  std::vector<std::string> _monthPlusDayFormats;
};
