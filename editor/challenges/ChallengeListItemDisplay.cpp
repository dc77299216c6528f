/*
 * Builds a row of the challenge list and keeps its title and highlight current. Create wires the
 * click but sets no Owner; whoever makes the row must assign it and call Populate, since without
 * both a click does nothing and the row stays unhighlighted. A click only asks the owner to change
 * its selection; the highlight follows through the global selection event.
 */
#include "editor/challenges/ChallengeListItemDisplay.h"

#include "core/GlobalEvents.h"
#include "editor/challenges/ChallengeConfigUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "ui/widgets/UIFactory.h"

ChallengeListItemDisplay* ChallengeListItemDisplay::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Rect("ChallengeListItemDisplay", parent);
  root->gameObject()->AddComponent<engine::LayoutElement>();
  engine::Image* highlight = UIFactory::Panel("HighlightImage", root);
  engine::Button* button = UIFactory::MakeButton("Button", root);
  engine::Text* name = UIFactory::FindLabel(button->gameObject());
  UIFactory::ApplyLayout(*root, "challenge_list_item");
  auto* row = UIFactory::Make<ChallengeListItemDisplay>(root, [&](ChallengeListItemDisplay& r) {
    r.Name = name;
    r.HighlightImage = highlight;
  });
  button->onClick.AddListener(engine::Delegate<void()>::Bind(row, &ChallengeListItemDisplay::OnClick));
  return row;
}

void ChallengeListItemDisplay::Populate(const LevelEditorChallengeDataPtr& challenge) {
  _challengeItem = challenge;
  const bool named = challenge && challenge->Title && !challenge->Title->empty();
  if (Name) Name->SetText(named ? *challenge->Title : "<no name>");
}

void ChallengeListItemDisplay::Start() {
  // The event reports later changes only, so the state at the start is worked out here.
  OnSelectionChanged();
  _selectionChanged.Listen(GlobalEvents::ChallengeEditorSelectionChanged,
                           engine::Delegate<void()>::Bind(this, &ChallengeListItemDisplay::OnSelectionChanged));
}

void ChallengeListItemDisplay::OnDestroy() { _selectionChanged.Stop(); }

void ChallengeListItemDisplay::OnSelectionChanged() {
  // Compares challenge objects, not titles, so two challenges of the same name are not both
  // highlighted.
  const bool selected = Owner && _challengeItem && Owner->GetCurrentlyEditedChallenge() == _challengeItem;
  if (HighlightImage) HighlightImage->gameObject()->SetActive(selected);
}

void ChallengeListItemDisplay::OnClick() {
  if (Owner && _challengeItem) Owner->PopulateWithChallenge(_challengeItem);
}
