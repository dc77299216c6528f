/*
 * Wraps the shared chapter screen in a panel whose button runs the shared return to story mode.
 */
#include "story/chapters/EndChapter2Panel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "story/chapters/EndChapterPanel.h"
#include "ui/widgets/UIFactory.h"

EndChapter2Panel* EndChapter2Panel::Create(engine::RectTransform* parent) {
  const chapter_panels::Screen screen = chapter_panels::BuildScreen(parent, "EndChapter2Panel", "end_chapter2_panel");
  EndChapter2Panel* panel = UIFactory::Make<EndChapter2Panel>(screen.root, [](EndChapter2Panel&) {});
  // The screen comes back inactive, so wiring the button here shows nothing; the panel appears
  // once Show activates its object.
  screen.button->onClick.AddListener(engine::Delegate<void()>::Bind(panel, &EndChapter2Panel::OnMainMenuClicked));
  return panel;
}

void EndChapter2Panel::Show() { gameObject()->SetActive(true); }
void EndChapter2Panel::Hide() { gameObject()->SetActive(false); }
void EndChapter2Panel::OnMainMenuClicked() { chapter_panels::ContinueStory(*this); }
