/*
 * Checks how a localized label takes the text it was designed with as its key, follows language
 * switches, and scales its font size and outline from the designed values. Tests build a label
 * with MakeLabel, drive it through the language manager from the base fixture, and read the text,
 * size and outline back. The size test edits the language table before it calls Initialize().
 */
#include "ui/text/LocalizedTextField.h"

#include <gtest/gtest.h>

#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/ui/text/TextFixture.h"

namespace {

class LocalizedTextFieldTest : public TextFixture {
 protected:
  LocalizedTextField* MakeLabel(const std::string& text, engine::Outline** outline = nullptr) {
    engine::RectTransform* rect = engine::RectTransform::Create("Label");
    engine::GameObject* object = rect->gameObject();
    // Kept inactive while it is built, so the text, the size limit of 40 and the outline are in
    // place when the field is switched on.
    object->SetActive(false);
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetResizeTextMaxSize(40);
    engine::Outline* o = object->AddComponent<engine::Outline>();
    o->SetEffectDistance({1, -1});
    if (outline != nullptr) *outline = o;
    auto* field = object->AddComponent<LocalizedTextField>();
    object->SetActive(true);
    return field;
  }
};

TEST_F(LocalizedTextFieldTest, ALabelAdoptsItsDesignedTextAsKeyAndFollowsSwitches) {
  loc->Initialize();
  LocalizedTextField* field = MakeLabel("Quit");
  step();
  EXPECT_EQ(field->LocalizationID, "Quit");
  loc->SetCurrentLanguage("de");
  EXPECT_EQ(field->label()->text(), "Beenden");
  field->ChangeTextAndTryLocalize("Quit");  // a name that happens to be a key
  EXPECT_EQ(field->label()->text(), "Quit");
  loc->SetCurrentLanguage("en");
  EXPECT_EQ(field->label()->text(), "Quit");
  loc->SetCurrentLanguage("de");
  EXPECT_EQ(field->label()->text(), "Beenden") << "the key comes back on the next switch";
}

TEST_F(LocalizedTextFieldTest, SwitchingBackAndForthNeverCompoundsSizesOrOutlines) {
  for (LanguageDefinition& language : loc->SupportedLanguages) {
    if (language.LanguageCode == "de") {
      language.UIFontScale = 0.75f;
      language.OutlineMultiplier = 2.0f;
    }
  }
  loc->Initialize();
  engine::Outline* outline = nullptr;
  LocalizedTextField* field = MakeLabel("Settings", &outline);
  step();
  // Ending on "de" after a round trip shows that scaling starts from the designed values: 40 *
  // 0.75 = 30 and (1, -1) * 2 = (2, -2). Scaling the current size again would give 22.5 on the
  // second switch to "de".
  for (const char* code : {"de", "en", "de"}) loc->SetCurrentLanguage(code);
  EXPECT_EQ(field->label()->resizeTextMaxSize(), 30);
  EXPECT_EQ(outline->effectDistance(), engine::Vector2(2, -2));
  loc->SetCurrentLanguage("en");
  EXPECT_EQ(field->label()->resizeTextMaxSize(), 40);
  EXPECT_EQ(outline->effectDistance(), engine::Vector2(1, -1));
}

TEST_F(LocalizedTextFieldTest, AKeyWithoutTextNeverReplacesTheLabel) {
  loc->Initialize();
  LocalizedTextField* field = MakeLabel("Designed");
  field->ChangeIDAndTryLocalize("no such key");
  EXPECT_EQ(field->label()->text(), "Designed");
}

}  // namespace
