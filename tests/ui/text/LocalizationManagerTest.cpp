/*
 * Checks the language tables and the lookups on them: how a sheet is read, what a lookup gives
 * with and without a table, and what a language switch changes. A lookup needs Initialize first;
 * before that the id itself comes back. The last two tests read the real content folder, so a text
 * added to a layout or to the code without its sheet entry fails here.
 */
#include "ui/text/LocalizationManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/GlobalEvents.h"
#include "engine/Files.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "tests/TestPaths.h"
#include "tests/ui/text/TextFixture.h"
#include "ui/text/LocalizedStrings.h"

namespace {

class LocalizationTest : public TextFixture {};

// Needs no manager, since the parser works on plain text. A line counts with exactly one tab, so
// "too many tabs" in three cells is skipped. Both cells are trimmed and a break tag turns into a
// newline in the text, but stays as it is in the key.
TEST(LanguageSheet, KeysAreTrimmedAndLowerCasedAndOnlyTwoCellLinesCount) {
  const auto table = LocalizationManager::ParseSheet(
      "  Main Menu \t  Hauptmenü  \r\nquit\tBeenden\nQuit\t\n\nno tab here\ntoo\tmany\ttabs\nempty\t\nempty\tlater\n"
      "two<br>lines\ta<br>b\r\n");
  EXPECT_EQ(table.at("main menu"), "Hauptmenü");
  EXPECT_EQ(table.at("quit"), "Beenden") << "an empty later line keeps the text";
  EXPECT_EQ(table.at("empty"), "later") << "a later text replaces an empty one";
  EXPECT_EQ(table.at("two<br>lines"), "a\nb");
  EXPECT_EQ(table.count("too"), 0u);
  EXPECT_EQ(table.count("no tab here"), 0u);
}

TEST_F(LocalizationTest, LookupsBeforeAndAfterTheTable) {
  EXPECT_EQ(LocalizationManager::GetTranslatedString(" Main Menu "), " Main Menu ") << "no table yet: the id itself";
  loc->Initialize();
  EXPECT_EQ(LocalizationManager::GetTranslatedString(" quit "), "Quit");
  EXPECT_EQ(LocalizationManager::GetTranslatedString(""), "");
  engine::LogCapture log(true);
  // The id comes back trimmed and in lower case, the form used for the lookup, unlike the
  // untouched id before the table was loaded.
  EXPECT_EQ(LocalizationManager::GetTranslatedString("Nothing Here"), "[nl: nothing here]");
  EXPECT_TRUE(log.Contains("No translated string with ID: nothing here"));
  EXPECT_EQ(loc->GetMonthPlusDay(std::chrono::year{2026} / std::chrono::March / 5), "Mar 5");
}

TEST_F(LocalizationTest, SwitchingLanguageReloadsAndAnnouncesAndRefusesUnknownCodes) {
  loc->Initialize();
  int changes = 0;
  events->AddEventListener(GlobalEvents::UILanguageChanged, GlobalEventManager::Callback([&] { ++changes; }));
  loc->SetCurrentLanguage("de");
  EXPECT_EQ(LocalizationManager::GetTranslatedString("Quit"), "Beenden");
  EXPECT_EQ(settings->GetCurrentLanguageID(), "de");
  engine::LogCapture log(true);
  // Codes must match a supported language exactly: "DE" is refused although keys ignore case. The
  // count of 1 below shows that a refused code announces nothing.
  for (const char* bad : {"../de", "xx", "", "DE"}) loc->SetCurrentLanguage(bad);
  EXPECT_EQ(settings->GetCurrentLanguageID(), "de");
  EXPECT_EQ(changes, 1);
}

TEST_F(LocalizationTest, DropdownOptionsStayTranslatedFromTheFirstTexts) {
  loc->Initialize();
  auto* dropdown = engine::RectTransform::Create("Difficulty")->gameObject()->AddComponent<engine::Dropdown>();
  dropdown->SetOptions({{"Normal"}, {"Hard"}});
  // Puts translated texts on the dropdown itself. The next call must still get from there to the
  // id "Hard", or the German text could not be found.
  dropdown->SetOptions(loc->GetTranslatedOptionData(*dropdown));
  loc->SetCurrentLanguage("de");
  const auto options = loc->GetTranslatedOptionData(*dropdown);
  ASSERT_EQ(options.size(), 2u);
  EXPECT_EQ(options[1].text, "Schwer");
}

TEST_F(LocalizationTest, JapaneseLabelsWithALimitBreakBetweenPhrases) {
  loc->Initialize();
  loc->SetCurrentLanguage("ja");
  // The limit of 4 matters for Japanese, which has no spaces to break at. A limit of -1 turns
  // breaking off, and German ignores it.
  const std::string text = LocalizationManager::GetTranslatedString("Do you wish to close the game?", 4);
  EXPECT_NE(text.find('\n'), std::string::npos);
  EXPECT_EQ(LocalizationManager::GetTranslatedString("Do you wish to close the game?", -1).find('\n'),
            std::string::npos);
  loc->SetCurrentLanguage("de");
  EXPECT_EQ(LocalizationManager::GetTranslatedString("Do you wish to close the game?", 4).find('\n'),
            std::string::npos);
}

TEST_F(LocalizationTest, TheSystemLanguageChoosesASupportedLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"Portuguese", "pt-BR"}, {"Greek", "en"}, {"ChineseTraditional", "zh-TW"}};
  for (const auto& [system, code] : cases) {
    engine::Device::SetSystemLanguage(system);
    EXPECT_EQ(loc->GetSystemLanguageCode(), code) << system;
  }
}

TEST_F(LocalizationTest, EverySheetHasEveryEnglishKeyAndUntranslatedOnesReadEnglish) {
  const std::string folder = std::string(VORNAK_CONTENT_DIR_DEFAULT) + "/text/";
  const auto english = LocalizationManager::ParseSheet(engine::Files::ReadAllText(folder + "ui-en.tsv"));
  for (const LanguageDefinition& language : loc->SupportedLanguages) {
    SCOPED_TRACE(language.LanguageCode);
    const std::string text = engine::Files::ReadAllText(folder + "ui-" + language.LanguageCode + ".tsv");
    const auto sheet = LocalizationManager::ParseSheet(text);
    for (const auto& [key, value] : english) EXPECT_EQ(sheet.count(key), 1u) << key;
    const std::size_t marker = text.find("# untranslated: English text");
    if (language.LanguageCode == "en") continue;
    // Stops the test when the marker is missing, because substr would throw on that position.
    // English is passed over first, as it has no untranslated part.
    ASSERT_NE(marker, std::string::npos);
    for (const auto& [key, value] : LocalizationManager::ParseSheet(text.substr(marker))) {
      // Throws for a key that the English sheet lacks, so a stray entry after the marker fails the
      // test too.
      EXPECT_EQ(value, english.at(key)) << key;
    }
  }
}

TEST_F(LocalizationTest, EveryTextOfTheLayoutsAndCodeIsAnEnglishKey) {
  loc->Initialize();
  for (const std::string& key : LocalizedStrings::Keys()) EXPECT_TRUE(loc->HasTranslatedString(key)) << key;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(VORNAK_CONTENT_DIR_DEFAULT) + "/ui")) {
    if (entry.path().extension() != ".json" || entry.path().stem() == "sample_panel" || entry.path().stem() == "theme")
      continue;
    const OrderedJson layout = OrderedJson::parse(engine::Files::ReadAllText(entry.path().string()));
    if (!layout.contains("elements")) continue;  // a table beside the layouts, not a layout
    for (const auto& [path, element] : layout.at("elements").items()) {
      const auto text = element.find("text");
      if (text == element.end()) continue;
      // Gives null when the text is not a string, where a plain conversion would throw.
      const std::string* found = text->get_ptr<const std::string*>();
      if (found == nullptr || found->empty()) continue;
      const std::string& value = *found;
      // Texts of digits and percent signs alone, such as "100%", read the same in any language and
      // need no entry.
      if (value.find_first_not_of("0123456789%") == std::string::npos) continue;
      EXPECT_TRUE(loc->HasTranslatedString(value)) << entry.path().filename() << " " << path << ": " << value;
    }
  }
}

}  // namespace
