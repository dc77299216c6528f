// The subtitle line and the speaker displays follow the speech events.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "modes/Multiplayer1v1UI.h"
#include "modes/PlayerStatusPanel1v1.h"
#include "story/cutscenes/CutSceneManager.h"
#include "story/speech/ShowWhenSpeakerActive.h"
#include "story/speech/SubtitleTextField.h"
#include "tests/story/speech/SpeechFixture.h"
#include "ui/root/GameUIRoot.h"

namespace {

// Checks the font size rounding on its own, then plays sequences through the speech manager and
// reads what the screen objects made of the speech events: text, colour, scale, visibility and
// height. The sheets and clips have fixed lengths, so the waits add up to known points in a
// sequence. Components get a step to start before anything plays, and the subtitle setting is
// chosen before the sequence it is meant for.
TEST(SubtitleFontTest, ScaledSizesRoundHalvesToEven) {
  struct Case {
    int size;
    float scale;
    int expected;
  };
  // The halves tell the rule apart: 15 x 1.5 = 22.5 goes to 22 and 26 x 1.25 = 32.5 to 32, where
  // rounding up would give 23 and 33. 37.5 goes to 38 either way.
  for (const Case c :
       {Case{25, 1.5f, 38}, Case{15, 1.5f, 22}, Case{30, 1.25f, 38}, Case{26, 1.25f, 32}, Case{20, 1.0f, 20}})
    EXPECT_EQ(SubtitleTextField::ScaledFontSize(c.size, c.scale), c.expected) << c.size << " x " << c.scale;
}

class SubtitlesTest : public SpeechFixture {
 protected:
  void SetUp() override {
    SpeechFixture::SetUp();
    // Rows with an empty first cell continue the sequence above. With clips of 0.5 s and pauses of
    // 0.2 s, the sentences start at 0, 0.7 and 1.4 s; the second one's text is only blanks.
    speech->AddSheet("Talk\tCommentatron\tHello there.\t0.2\n\tAnalysisBot\t   \t0.2\n\tCommentatron\tBye.\t0\n",
                     "subtitles");
    Clip("Talk0", 0.5f);
    Clip("Talk1", 0.5f);
    Clip("Talk2", 0.5f);
    // Index 0 is Commentatron, the first speaker the base fixture adds.
    speech->SpeakerDefinitions[0].SubtitleColor = engine::Color(1.0f, 0.8f, 0.3f, 1.0f);
    engine::GameObject* line = engine::GameObject::Create("Subtitle");
    text = line->AddComponent<engine::Text>();
    subtitle = line->AddComponent<SubtitleTextField>();
    subtitle->TextField = text;
    display = engine::GameObject::Create("AnalysisBotLamp")->AddComponent<ShowWhenSpeakerActive>();
    display->ShowForSpeaker = SpeakerNames::AnalysisBot;
    display->DelayBeforeHiding = 1.0f;
    step();
  }
  engine::Text* text = nullptr;
  SubtitleTextField* subtitle = nullptr;
  ShowWhenSpeakerActive* display = nullptr;
};

TEST_F(SubtitlesTest, TheLineShowsEachSentenceInItsSpeakersColour) {
  settings->SetShouldShowSubtitles(true);
  speech->PlaySequence("Talk", false, 0.0f, nullptr);
  stepSeconds(0.05);
  EXPECT_EQ(text->text(), "Hello there.");
  EXPECT_FLOAT_EQ(text->color().g, 0.8f);
  EXPECT_LT(subtitle->transform()->localScale().x, 1.0f) << "pops in from half size";
  stepSeconds(0.55);
  EXPECT_FLOAT_EQ(subtitle->transform()->localScale().x, 1.0f) << "in half a second";
  // Now at 0.9 s, inside the second sentence, which runs from 0.7 to 1.2 s.
  stepSeconds(0.3);
  EXPECT_EQ(text->text(), SubtitleTextField::kNotLocalized) << "a blank text";
  // Stopping must empty the line at once, with no step between.
  speech->StopCurrentSequence();
  EXPECT_EQ(text->text(), "");

  settings->SetShouldShowSubtitles(false);
  speech->PlaySequence("Talk", false, 0.0f, nullptr);
  stepSeconds(0.05);
  EXPECT_EQ(text->text(), "") << "subtitles off";
}

// The display shows when its speaker's sequence starts, stays through the
// next sentence while the delay runs, and is hidden in a cutscene.
TEST_F(SubtitlesTest, ADisplayShowsWhileItsSpeakerTalks) {
  EXPECT_FALSE(display->gameObject()->activeSelf()) << "hidden at start";
  speech->AddSheet("BotFirst\tAnalysisBot\tFirst.\t0.2\n\tCommentatron\tMiddle.\t0.2\n\tAnalysisBot\tLast.\t0\n", "x");
  Clip("BotFirst0", 0.5f);
  Clip("BotFirst1", 0.3f);
  Clip("BotFirst2", 0.5f);
  // After the start delay of 2 s the sentences run from 2.0 to 2.5, 2.7 to 3.0 and 3.2 to 3.7 s.
  speech->PlaySequence("BotFirst", false, 2.0f, nullptr);
  EXPECT_TRUE(display->gameObject()->activeSelf()) << "before the start delay has passed";
  // At 2.8 s the other speaker talks. The bot ended at 2.5 s, so with a delay of 1 s the display
  // isn't due to hide before 3.5 s.
  stepSeconds(2.8);  // the first sentence, its pause, the second sentence starts
  EXPECT_TRUE(display->gameObject()->activeSelf());
  // At 3.4 s the bot has been talking again since 3.2 s, which must keep the display up.
  stepSeconds(0.6);  // the third sentence starts before the delay ran out
  EXPECT_TRUE(display->gameObject()->activeSelf());
  stepSeconds(0.6);  // finished
  // Reaches 5.2 s, well past 4.7 s, one second after the last clip's end.
  stepSeconds(1.2);
  EXPECT_FALSE(display->gameObject()->activeSelf()) << "hidden a second after";

  CutSceneManager::SetIsInCutscene(true);
  speech->PlaySequence("BotFirst", false, 0.0f, nullptr);
  EXPECT_FALSE(display->gameObject()->activeSelf());
  // The flag is static and would otherwise still hold in the tests that follow.
  CutSceneManager::SetIsInCutscene(false);
}

// In a duel the line moves up out of the statistics panel's way while that
// panel shows, and back down when it goes, not for the whole duel.
class SubtitleOffsetTest : public SpeechFixture {};

TEST_F(SubtitleOffsetTest, TheLineClearsTheDuelsStatisticsOnlyWhileTheyShow) {
  engine::RectTransform* canvas = engine::RectTransform::Create("Canvas");
  canvas->gameObject()->AddComponent<engine::Canvas>();
  auto* ui = engine::GameObject::Create("UIRoot")->AddComponent<GameUIRoot>();
  Multiplayer1v1UI* duel = Multiplayer1v1UI::Create(canvas);
  ui->Multiplayer1v1UI = duel;
  duel->Show();
  engine::RectTransform* line = engine::RectTransform::Create("Subtitle", canvas);
  // The resting height. With the offset of 120 set below, the raised line stands at 160.
  line->SetAnchoredPosition(engine::Vector2(0.0f, 40.0f));
  auto* subtitle = line->gameObject()->AddComponent<SubtitleTextField>();
  subtitle->TextField = line->gameObject()->AddComponent<engine::Text>();
  subtitle->OffsetYForMultiplayerStats = 120.0f;
  speech->AddSheet("Duel\tCommentatron\tFight!\t0\n", "duel");
  settings->SetShouldShowSubtitles(true);
  step();
  // Speaks a line anew for each measurement, because the height is settled when a sentence shows.
  // It is read after the stop, so the line must keep its height until then.
  const auto heightWhenSpoken = [&] {
    speech->PlaySequence("Duel", false, 0.0f, nullptr);
    stepSeconds(0.05);
    speech->StopCurrentSequence();
    return line->anchoredPosition().y;
  };
  ASSERT_TRUE(duel->PlayerStatsPanel);
  duel->PlayerStatsPanel->SetVisible(false);
  EXPECT_FLOAT_EQ(heightWhenSpoken(), 40.0f) << "the duel's HUD alone leaves the line where it is";
  duel->PlayerStatsPanel->SetVisible(true);
  EXPECT_FLOAT_EQ(heightWhenSpoken(), 160.0f);
  // Hiding the panel again must bring back exactly 40, which shows that the offset is taken from
  // the resting height and doesn't add up from one sentence to the next.
  duel->PlayerStatsPanel->SetVisible(false);
  EXPECT_FLOAT_EQ(heightWhenSpoken(), 40.0f);
}

}  // namespace
