/*
 * AnimateCheering borrows a spectator's transform, remembers its pose and arms a stop time that
 * Update polls. StopCheering hands the transform back and arms a second, short timer, after which
 * Update returns the object to its pool or destroys it. A negative time means that a timer is not
 * armed. The emote picture comes through a callback that may run late, so it carries the number of
 * the cheer that asked for it.
 */
#include "arena/lift/AudienceCheerAnimator.h"

#include "arena/lift/AudienceRoot.h"
#include "core/PooledTemplate.h"
#include "engine/core/Time.h"

std::uint32_t AudienceCheerAnimator::GetCheerTier(std::uint32_t amount) {
  // Tested from the highest down, so the first match is the largest tier reached: 4999 gives 1000,
  // and both 0 and 99 give 1.
  if (amount >= 10000) return 10000;
  if (amount >= 5000) return 5000;
  if (amount >= 1000) return 1000;
  if (amount >= 100) return 100;
  return 1;
}

int AudienceCheerAnimator::tierIndex(std::uint32_t amount) {
  switch (GetCheerTier(amount)) {
    case 10000: return 4;
    case 5000: return 3;
    case 1000: return 2;
    case 100: return 1;
    default: return 0;
  }
}

engine::GameObject* AudienceCheerAnimator::particlesOfTier(int tier) const {
  // The order must match tierIndex, and tier must be 0 to 4. An entry may be null, which callers
  // check.
  const engine::Ref<engine::GameObject>* all[] = {&Particles1, &Particles100, &Particles1000, &Particles5000,
                                                  &Particles10000};
  return all[tier]->get();
}

engine::GameObject* AudienceCheerAnimator::emoticonParticlesOfTier(int tier) const {
  const engine::Ref<engine::GameObject>* all[] = {&EmoticonParticles1, &EmoticonParticles100, &EmoticonParticles1000,
                                                  &EmoticonParticles5000, &EmoticonParticles10000};
  return all[tier]->get();
}

void AudienceCheerAnimator::deactivateAllParticles() {
  for (int tier = 0; tier < 5; ++tier) {
    if (engine::GameObject* particles = particlesOfTier(tier)) particles->SetActive(false);
    if (engine::GameObject* particles = emoticonParticlesOfTier(tier)) particles->SetActive(false);
  }
}

void AudienceCheerAnimator::Awake() { _animator = GetComponent<engine::Animator>(); }

void AudienceCheerAnimator::AnimateCheering(engine::Transform* audienceMember, AudienceSectionAnimated* ownerSection,
                                            float cheerDuration, std::uint32_t amount, const std::string& username,
                                            const std::string& /*message: never shown*/,
                                            const std::optional<ChatEmoteData>& emoteData) {
  // Raised before anything else, so a picture still on its way for the previous cheer no longer
  // matches in onEmoteSpriteLoaded.
  ++_cheerNumber;
  // A viewer's name is shown as it is written: markup in it is not read.
  if (engine::Text* name = UsernameLabel.get()) {
    name->SetSupportRichText(false);
    name->SetText(username);
  }
  _ownerSection = ownerSection;
  _audienceMember = audienceMember;
  if (audienceMember != nullptr) {
    // Read before the reparenting below, which changes the local values.
    _originalPosition = audienceMember->position();
    _originalRotation = audienceMember->localEulerAngles();
    _originalScale = audienceMember->localScale();
    audienceMember->SetParent(Container.get(), true);
  }
  if (engine::Animator* animator = _animator.get()) animator->Play("Cheer1");
  // Cancels a return to the pool still pending from a cheer that has just ended, which would cut
  // this one short.
  _timeToDestroy = -1.0f;
  _numBits = amount;
  _timeToStopCheering = engine::Time::time() + cheerDuration;

  const int tier = tierIndex(amount);
  // Leaves one tier's particles on, index 2 for an amount of 1500, and keeps the emote particles
  // off until a picture arrives.
  for (int other = 0; other < 5; ++other) {
    if (engine::GameObject* particles = particlesOfTier(other)) particles->SetActive(other == tier);
    if (engine::GameObject* particles = emoticonParticlesOfTier(other)) particles->SetActive(false);
  }
  const std::shared_ptr<engine::Material> backgrounds[] = {CheerBG1, CheerBG100, CheerBG1000, CheerBG5000,
                                                           CheerBG10000};
  const std::shared_ptr<engine::Material> gems[] = {CheerGem1, CheerGem100, CheerGem1000, CheerGem5000, CheerGem10000};
  if (engine::Renderer* background = CheerBGRenderer.get()) background->SetSharedMaterial(backgrounds[tier]);
  if (engine::Text* label = CheerAmountLabel.get()) label->SetText(std::to_string(amount));
  if (engine::Renderer* gem = CheerGemRenderer.get()) gem->SetSharedMaterial(gems[tier]);

  if (emoteData.has_value()) {
    // Captured by value, because the member may have moved on by the time the callback runs.
    const int cheer = _cheerNumber;
    ChatEmoteCache::Get().GetEmoteSprite(
        emoteData->EmoteId, ChatEmoteSize::Standard,
        ChatEmoteCache::SpriteCallback::Bind(this, [this, cheer](const std::shared_ptr<engine::Sprite>& sprite) {
          onEmoteSpriteLoaded(cheer, sprite);
        }));
  }
}

void AudienceCheerAnimator::onEmoteSpriteLoaded(int requestNumber, const std::shared_ptr<engine::Sprite>& sprite) {
  // A picture that is outdated, late or missing leaves the ordinary particles as they are.
  if (requestNumber != _cheerNumber || !IsCheering() || sprite == nullptr) return;
  deactivateAllParticles();
  engine::GameObject* emoticons = emoticonParticlesOfTier(tierIndex(_numBits));
  if (emoticons == nullptr) return;
  if (engine::Renderer* renderer = emoticons->GetComponent<engine::Renderer>())
    if (engine::Material* own = renderer->material()) own->SetMainTexture(sprite->sharedTexture());
  emoticons->SetActive(true);
}

void AudienceCheerAnimator::StopCheering() {
  // Cleared first, so IsCheering is already false when the section hears below that its member has
  // finished.
  _timeToStopCheering = -1.0f;
  if (engine::Transform* member = _audienceMember.get()) {
    AudienceSectionAnimated* section = _ownerSection.get();
    // The parent comes before the local rotation and scale, which are relative to it.
    member->SetParent(section != nullptr ? section->transform() : nullptr, true);
    member->SetPosition(_originalPosition);
    member->SetLocalEulerAngles(_originalRotation);
    member->SetLocalScale(_originalScale);
    if (section != nullptr) section->OnMemberFinishedAnimating(member);
  }
  _audienceMember = nullptr;
  _ownerSection = nullptr;
  if (engine::Animator* animator = _animator.get()) animator->Play("Idle");
  _timeToDestroy = engine::Time::time() + 0.25f;
  deactivateAllParticles();
}

void AudienceCheerAnimator::Update() {
  const float now = engine::Time::time();
  // StopCheering sets the second timer a quarter of a second ahead, so the check below does not
  // pass in the same frame.
  if (_timeToStopCheering > 0.0f && now > _timeToStopCheering) StopCheering();
  if (_timeToDestroy > 0.0f && now > _timeToDestroy) {
    // Disarmed before the return, since a pooled object keeps its fields and would otherwise
    // return itself again when reused.
    _timeToDestroy = -1.0f;
    if (PooledTemplateReference* pool = GetComponent<PooledTemplateReference>()) {
      pool->DestroyOrReturnToPool();
    } else {
      engine::Destroy(gameObject());
    }
  }
}
