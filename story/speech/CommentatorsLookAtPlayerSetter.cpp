/*
 * Copies its flag to each commentator in the list that still exists, leaving them untouched in the
 * editor.
 */
#include "story/speech/CommentatorsLookAtPlayerSetter.h"

#include "flow/GameFlowManager.h"

void CommentatorsLookAtPlayerSetter::Start() {
  if (GameFlowManager::IsInEditorMode()) return;
  for (const engine::Ref<CommentatorAnimator>& commentator : CommentatorAnimators)
    if (CommentatorAnimator* face = commentator.get()) face->DontLookAtPlayer = DontLookAtPlayer;
}
