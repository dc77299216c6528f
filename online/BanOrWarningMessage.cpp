#include "online/BanOrWarningMessage.h"

#include "core/GameVersionManager.h"
#include "ui/text/LocalizationManager.h"

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::string BanOrWarningMessage::GetTranslatedTitle() const {
  return LocalizationManager::GetTranslatedString(IsWarning ? "banWarningTitle" : "Banned from Multiplayer!");
}

std::string BanOrWarningMessage::GetTranslatedBanMessage() const {
  const char* key = IsWarning ? "banWarningMessage" : (NumDays > 0 ? "banTemporaryMessage" : "banPermanentMessage");
  std::string text = LocalizationManager::GetTranslatedString(key);
  replaceAll(text, "{action}", PlayerAction);
  replaceAll(text, "{mode}", GameMode);
  replaceAll(text, "{days}", std::to_string(NumDays));
  replaceAll(text, "{date}", BanDateTime);
  return text;
}

bool BanOrWarningMessage::ShouldShowRules() const {
  if (GameVersionManager::IsConsoleOrMobileBuild()) return false;
  return IsWarning || NumDays > 0;
}
