/*
 * Puts this chapter's layout on the shared screen and leaves the button's work to ContinueStory.
 */
#include "story/chapters/EndChapter3Panel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "story/chapters/EndChapterPanel.h"
#include "ui/widgets/UIFactory.h"

EndChapter3Panel* EndChapter3Panel::Create(engine::RectTransform* parent) {
  const chapter_panels::Screen screen = chapter_panels::BuildScreen(parent, "EndChapter3Panel", "end_chapter3_panel");
  EndChapter3Panel* panel = UIFactory::Make<EndChapter3Panel>(screen.root, [](EndChapter3Panel&) {});
  // Bound to the panel made just above, since ContinueStory needs the panel itself to know which
  // object to hide.
  screen.button->onClick.AddListener(engine::Delegate<void()>::Bind(panel, &EndChapter3Panel::OnMainMenuClicked));
  return panel;
}

void EndChapter3Panel::Show() { gameObject()->SetActive(true); }
void EndChapter3Panel::Hide() { gameObject()->SetActive(false); }
void EndChapter3Panel::OnMainMenuClicked() { chapter_panels::ContinueStory(*this); }
