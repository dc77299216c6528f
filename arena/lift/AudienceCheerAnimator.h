#pragma once
// One spectator of a stand section cheering for a viewer: it leaves its
// place for the animator's container, shows the viewer's name and the amount
// with particles, background and gem of the amount's tier (1, 100, 1000,
// 5000, 10000), or the viewer's emote in place of the particles once the chat
// client has its picture, and after the cheer's duration goes back to its
// place. The viewer's name is shown as plain text; the message is not shown.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "arena/lift/ChatEmoteCache.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"

class AudienceSectionAnimated;

class AudienceCheerAnimator : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Container;
  engine::Ref<engine::Text> UsernameLabel;
  engine::Ref<engine::Text> CheerAmountLabel;
  engine::Ref<engine::GameObject> Particles1;
  engine::Ref<engine::GameObject> Particles100;
  engine::Ref<engine::GameObject> Particles1000;
  engine::Ref<engine::GameObject> Particles5000;
  engine::Ref<engine::GameObject> Particles10000;
  engine::Ref<engine::GameObject> EmoticonParticles1;
  engine::Ref<engine::GameObject> EmoticonParticles100;
  engine::Ref<engine::GameObject> EmoticonParticles1000;
  engine::Ref<engine::GameObject> EmoticonParticles5000;
  engine::Ref<engine::GameObject> EmoticonParticles10000;
  std::shared_ptr<engine::Material> CheerBG1;
  std::shared_ptr<engine::Material> CheerBG100;
  std::shared_ptr<engine::Material> CheerBG1000;
  std::shared_ptr<engine::Material> CheerBG5000;
  std::shared_ptr<engine::Material> CheerBG10000;
  engine::Ref<engine::Renderer> CheerBGRenderer;
  std::shared_ptr<engine::Material> CheerGem1;
  std::shared_ptr<engine::Material> CheerGem100;
  std::shared_ptr<engine::Material> CheerGem1000;
  std::shared_ptr<engine::Material> CheerGem5000;
  std::shared_ptr<engine::Material> CheerGem10000;
  engine::Ref<engine::Renderer> CheerGemRenderer;

  // The tier an amount cheers with: 10000, 5000, 1000, 100 or 1.
  static std::uint32_t GetCheerTier(std::uint32_t amount);

  void AnimateCheering(engine::Transform* audienceMember, AudienceSectionAnimated* ownerSection, float cheerDuration,
                       std::uint32_t amount, const std::string& username, const std::string& message,
                       const std::optional<ChatEmoteData>& emoteData);
  void StopCheering();

  bool IsCheering() const { return _timeToStopCheering > 0.0f; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Index 0 to 4 for the tiers 1, 100, 1000, 5000, 10000.
  static int tierIndex(std::uint32_t amount);
  engine::GameObject* particlesOfTier(int tier) const;
  engine::GameObject* emoticonParticlesOfTier(int tier) const;
  void deactivateAllParticles();
  void onEmoteSpriteLoaded(int requestNumber, const std::shared_ptr<engine::Sprite>& sprite);

  engine::Ref<AudienceSectionAnimated> _ownerSection;
  engine::Ref<engine::Transform> _audienceMember;
  engine::Vector3 _originalPosition;
  engine::Vector3 _originalRotation;
  engine::Vector3 _originalScale = engine::Vector3::one();
  float _timeToStopCheering = -1.0f;
  float _timeToDestroy = -1.0f;
  std::uint32_t _numBits = 0;
  engine::Ref<engine::Animator> _animator;
  // Counts the cheers, so a picture that arrives for an earlier cheer of this
  // (pooled) animator is ignored.
  int _cheerNumber = 0;
};
