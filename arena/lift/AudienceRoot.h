#pragma once
// The stands as scene objects, for a viewer's cheer: rows of static
// sections, each of which can swap itself for an animated copy (taken from
// the root's pool) whose members can leave their places to cheer; the copy
// goes back to the pool and the static section shows again once no member
// cheers any more. The root also holds the pool of audience flyers.

#include <vector>

#include "core/PooledTemplate.h"
#include "core/Singleton.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class AudienceSectionStatic;

class AudienceRoot : public Singleton<AudienceRoot> {
 public:
  PooledTemplate AudienceAnimatedSectionPool;
  PooledTemplate AudienceSpawnEnemyAnimatorPool;
};

class AudienceRow : public engine::Behaviour {
 public:
  std::vector<engine::Ref<AudienceSectionStatic>> Sections;
};

// A section's animated copy: its members are transforms that can cheer.
class AudienceSectionAnimated : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> AudienceMembers;

  void SetStaticSectionReplaced(AudienceSectionStatic* section) { _staticSectionReplaced = section; }
  AudienceSectionStatic* GetStaticSectionReplaced() const { return _staticSectionReplaced.get(); }
  bool HasNonAnimatedMemberAvailable() const { return CanCheer(); }
  bool CanCheer() const { return _animatedIndexes.size() < AudienceMembers.size(); }
  // Marks a random member that is not cheering as cheering; none when all are.
  engine::Transform* ClaimRandomNonAnimatedMember();
  // The member is back in its place: its local rotation is zeroed and it may
  // cheer again; the last one back returns this copy to the pool.
  void OnMemberFinishedAnimating(engine::Transform* member);
  std::size_t GetAnimatedCount() const { return _animatedIndexes.size(); }

 private:
  bool isAnimated(int index) const;

  std::vector<int> _animatedIndexes;
  engine::Ref<AudienceSectionStatic> _staticSectionReplaced;
};

class AudienceSectionStatic : public engine::Behaviour {
 public:
  // The linked animated copy, made from the root's pool (and this section
  // hidden) when there is none yet; none without a root or a usable template.
  AudienceSectionAnimated* EnsureIsAnimatedVersion();
  bool IsCurrentlyAnimated() const { return static_cast<bool>(_replacedByAnimatedRow); }
  bool HasNonAnimatedMemberAvailable() const;
  // The animated copy went back to the pool: unlink and show again.
  void OnAnimatedVersionReturned();
  AudienceSectionAnimated* GetAnimatedVersion() const { return _replacedByAnimatedRow.get(); }

 private:
  engine::Ref<AudienceSectionAnimated> _replacedByAnimatedRow;
};
