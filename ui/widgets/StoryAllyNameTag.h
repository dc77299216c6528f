#pragma once
// The name over a story ally robot (or "Ally" in the level editor), in the
// colour the ally logic chose. Pooled: it gives itself back when its robot is
// gone or dead or a cutscene starts, and hides while the game is paused or
// the robot is the main player.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

class Character;
class FollowWorldTransform;
class PooledTemplate;

class StoryAllyNameTag : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> NameText;

  // The pooled tag's template, laid out by data/ui/story_ally_name_tag.json.
  static engine::Template MakeTemplate();
  // Takes a tag from the pool by the creation rule (under the UI root, first
  // among its siblings) and initialises it; null without a UI root.
  static StoryAllyNameTag* CreateFromPool(PooledTemplate& pool, Character* character, const std::string& name,
                                          const engine::Color& nameColor);

  void Initialize(Character* character, const std::string& name, const engine::Color& nameColor);

 protected:
  void Update() override;

 private:
  engine::Ref<Character> _character;
  engine::Ref<FollowWorldTransform> _followWorldTransform;
};
