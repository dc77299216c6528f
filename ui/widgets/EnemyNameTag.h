#pragma once
// The name over another human's robot: an online player (with the platform
// icon) or a viewer of the streaming mode who spawned it (with the bits they
// paid and the emotes they trigger). Ally or enemy colour, an optional ally
// label. The tag is pooled: it gives itself back when its robot is gone or
// dead or a cutscene starts. Names from peers and viewers show as plain text.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Character;
class FollowWorldTransform;
class PlatformIcon;
class PooledTemplate;

struct EnemyNameTagConfig {
  bool ForceEnemyColor = false;
  float HideAtDistance = -1.0f;
  int BitsSpent = 0;
  bool IsCheerBot = false;
  bool HideIfNotVisible = false;
};

class EnemyNameTag : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Text> AllyText;
  engine::Ref<engine::Text> BitsSpentText;
  engine::Ref<engine::Image> Bits1Image;
  engine::Ref<engine::Image> Bits100Image;
  engine::Ref<engine::Image> Bits1000Image;
  engine::Ref<engine::Image> Bits5000Image;
  engine::Ref<engine::Image> Bits10000Image;
  engine::Ref<::PlatformIcon> PlatformIcon;
  engine::Ref<engine::Image> EmoteSprite;
  engine::Color AllyColor{0.35f, 0.75f, 1.0f, 1.0f};
  engine::Color EnemyColor{1.0f, 0.35f, 0.3f, 1.0f};

  // The pooled tag's template: labels, badges, icon and follower, laid out by
  // data/ui/enemy_name_tag.json.
  static engine::Template MakeTemplate();
  // Takes a tag from the pool by the creation rule (under the UI root, first
  // among its siblings) and initialises it; null without a UI root.
  static EnemyNameTag* CreateFromPool(PooledTemplate& pool, Character* character, const std::string& userName,
                                      const EnemyNameTagConfig* config);

  void Initialize(Character* character, const std::string& userName, const EnemyNameTagConfig* config);
  void ActivateEmoteSprite(std::shared_ptr<engine::Sprite> spriteImage);

  Character* GetCharacter() const { return _character.get(); }
  bool HasAddedEventListeners() const { return _hasAddedEventListeners; }

 protected:
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void onSpectatingPlayerChanged();
  void onSpectateModePaused();
  void removeListeners();
  void release();

  engine::Ref<Character> _character;
  engine::Ref<FollowWorldTransform> _followWorldTransform;
  bool _hasAddedEventListeners = false;
};
