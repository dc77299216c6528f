/*
 * Swaps a static section for a pooled animated copy and back again. The two hold references to
 * each other while swapped: the static side makes the copy, takes its place in the scene and
 * hides, and the copy then hands out members one by one to cheer. Each claimed member has to be
 * reported back, because the last report is what returns the copy to the pool and shows the static
 * section again.
 */
#include "arena/lift/AudienceRoot.h"
#include "arena/lift/AudienceRandom.h"

#include <algorithm>

#include "engine/core/GameObject.h"

// ---- animated section ------------------------------------------------------------------------------

bool AudienceSectionAnimated::isAnimated(int index) const {
  return std::find(_animatedIndexes.begin(), _animatedIndexes.end(), index) != _animatedIndexes.end();
}

engine::Transform* AudienceSectionAnimated::ClaimRandomNonAnimatedMember() {
  if (!CanCheer()) return nullptr;
  // A draw among the free members only, counted off in the loop below. With five members, 1 and 3
  // cheering, a draw of 1 passes over member 0, skips 1 without counting it, and claims member 2.
  int remaining = AudienceRandom::Range(0, static_cast<int>(AudienceMembers.size() - _animatedIndexes.size()));
  for (int index = 0; index < static_cast<int>(AudienceMembers.size()); ++index) {
    if (isAnimated(index) || remaining-- != 0) continue;
    _animatedIndexes.push_back(index);
    return AudienceMembers[static_cast<std::size_t>(index)].get();
  }
  return nullptr;
}

void AudienceSectionAnimated::OnMemberFinishedAnimating(engine::Transform* member) {
  if (member == nullptr) return;
  member->SetLocalEulerAngles(engine::Vector3::zero());
  for (std::size_t i = 0; i < AudienceMembers.size(); ++i) {
    if (AudienceMembers[i].get() != member) continue;
    const auto found = std::find(_animatedIndexes.begin(), _animatedIndexes.end(), static_cast<int>(i));
    if (found != _animatedIndexes.end()) _animatedIndexes.erase(found);
  }
  if (!_animatedIndexes.empty()) return;
  // Read before the link is cleared, since the section still has to be told at the end. The link
  // goes first so that a copy waiting in the pool refers to no section.
  AudienceSectionStatic* section = _staticSectionReplaced.get();
  _staticSectionReplaced = nullptr;
  if (AudienceRoot* root = AudienceRoot::Instance()) {
    root->AudienceAnimatedSectionPool.DestroyObject(gameObject());
  } else {
    engine::Destroy(gameObject());
  }
  if (section != nullptr) section->OnAnimatedVersionReturned();
}

// ---- static section --------------------------------------------------------------------------------

AudienceSectionAnimated* AudienceSectionStatic::EnsureIsAnimatedVersion() {
  if (AudienceSectionAnimated* linked = _replacedByAnimatedRow.get()) return linked;
  AudienceRoot* root = AudienceRoot::Instance();
  if (root == nullptr) return nullptr;
  engine::Transform* made = root->AudienceAnimatedSectionPool.InstantiateNewObject();
  AudienceSectionAnimated* animated =
      made != nullptr ? made->gameObject()->GetComponent<AudienceSectionAnimated>() : nullptr;
  // A template without the component is no use here, so the object goes back to the pool and this
  // section stays visible.
  if (animated == nullptr) {
    if (made != nullptr) root->AudienceAnimatedSectionPool.DestroyObject(made->gameObject());
    return nullptr;
  }
  const engine::Transform* self = transform();
  made->SetPosition(self->position());
  made->SetRotation(self->rotation());
  made->SetLocalScale(self->localScale());
  // Hidden only once the copy stands in its place, so every failure above leaves the section as it
  // was.
  gameObject()->SetActive(false);
  animated->SetStaticSectionReplaced(this);
  _replacedByAnimatedRow = animated;
  return animated;
}

bool AudienceSectionStatic::HasNonAnimatedMemberAvailable() const {
  if (const AudienceSectionAnimated* animated = _replacedByAnimatedRow.get())
    return animated->HasNonAnimatedMemberAvailable();
  // Without a copy nobody in this section is cheering yet.
  return true;
}

void AudienceSectionStatic::OnAnimatedVersionReturned() {
  _replacedByAnimatedRow = nullptr;
  gameObject()->SetActive(true);
}
