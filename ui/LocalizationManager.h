#pragma once
// Translations of text keys into the current language.
//
// What is here so far: the look-up, answering the key itself when no
// translation is loaded; the language tables come with the menus.

#include <string>
#include <string_view>

class LocalizationManager {
 public:
  static std::string GetTranslatedString(std::string_view key, int /*maxCharacters*/ = -1) { return std::string(key); }
};
