// A temporary ban's notice names the day it ends as the player's language
// writes a long date, in every language the game offers.
#include "online/BanOrWarningMessage.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/ui/text/TextFixture.h"

namespace {

class BanOrWarningMessageTest : public TextFixture {};

TEST_F(BanOrWarningMessageTest, TheBansEndIsALongDateOfThePlayersLanguage) {
  loc->Initialize();
  BanOrWarningMessage ban;
  ban.PlayerAction = "speedhacking";
  ban.GameMode = GameMode::BattleRoyale;
  ban.NumDays = 3;
  ASSERT_TRUE(BanOrWarningMessage::ParseDateTime("2027-01-16T08:00:00Z", ban.BanDateTime));
  const struct {
    const char* language;
    const char* date;
  } cases[] = {
      {"en", "Saturday, January 16, 2027"}, {"de", "Samstag, 16. Januar 2027"},
      {"fr", "samedi 16 janvier 2027"},     {"es-ES", "sábado, 16 de enero de 2027"},
      {"ja", "2027年1月16日土曜日"},        {"ru", "суббота, 16 января 2027 г."},
      {"zh-TW", "2027年1月16日 星期六"},
  };
  for (const auto& c : cases) {
    loc->SetCurrentLanguage(c.language);
    const std::string text = ban.GetTranslatedBanMessage();
    EXPECT_NE(text.find(c.date), std::string::npos) << c.language << ": " << text;
    EXPECT_EQ(text.find('{'), std::string::npos) << c.language << ": " << text;
  }
  // Every sheet names each weekday and month itself, not in English.
  for (const char* language : {"de", "es-ES", "fr", "it", "ja", "ko", "pt-BR", "ru", "zh-CN", "zh-TW"}) {
    loc->SetCurrentLanguage(language);
    for (int day = 0; day < 7; ++day) {
      const std::string key = "weekday_" + std::to_string(day);
      EXPECT_TRUE(loc->HasTranslatedString(key)) << language << " " << key;
    }
    EXPECT_NE(LocalizationManager::GetTranslatedString("month_3"), "March") << language;
    EXPECT_NE(LocalizationManager::GetTranslatedString("weekday_1"), "Monday") << language;
  }
}

}  // namespace
