#pragma once
// One language the interface is offered in, as the designers list it in
// data/text/languages.json. Fonts, flags and mixer groups are named by their
// content paths ("fonts/DroidSansFallback.ttf"); an empty path is none.

#include <string>
#include <vector>

#include "core/persistence/JsonMapping.h"

// A rich-text font that this language draws with another.
class LocalizedTextFontMapping {
 public:
  std::string OriginalFont;
  std::string Substitution;
};

VORNAK_JSON_RECORD(LocalizedTextFontMapping, OriginalFont, Substitution)

class LanguageDefinition {
 public:
  // "en", "ja", "zh-CN" ...: compared exactly, case included.
  std::string LanguageCode;
  std::string LanguageNameLocID;
  int SpreadsheetUIColumn = 0;
  int SpreadsheetAudioColumn = 0;
  std::string UIFont;
  std::string UIFontText;
  float UIFontScale = 1.0f;
  std::string SubtitlesFont;
  std::string InputMapLanguageFile;
  std::string FlagImage;
  // The desktop store's language id; phones match the system language against it.
  std::string SteamLanguageID;
  // Factor on label outline distances; 0 or less leaves them unchanged.
  float OutlineMultiplier = 0.0f;
  // Written without spaces between words.
  bool IsLogographic = false;
  int PS4LanguageID = 0;
  std::string PS4LanguageCode;
  std::string PS4GamePresence;
  std::string XboxOneLanguageCode;
  std::string SwitchLanguageCode;
  std::vector<LocalizedTextFontMapping> TextFontRemaps;
  std::string RealtimePrerecordedOverrideMixerGroup;

  // The substitute for a rich-text font, else UIFontText (which may be none).
  const std::string& GetTextFontFor(const std::string& font) const {
    for (const LocalizedTextFontMapping& mapping : TextFontRemaps)
      if (mapping.OriginalFont == font) return mapping.Substitution;
    return UIFontText;
  }
};

VORNAK_JSON_RECORD(LanguageDefinition, LanguageCode, LanguageNameLocID, SpreadsheetUIColumn, SpreadsheetAudioColumn,
                   UIFont, UIFontText, UIFontScale, SubtitlesFont, InputMapLanguageFile, FlagImage, SteamLanguageID,
                   OutlineMultiplier, IsLogographic, PS4LanguageID, PS4LanguageCode, PS4GamePresence,
                   XboxOneLanguageCode, SwitchLanguageCode, TextFontRemaps, RealtimePrerecordedOverrideMixerGroup)
