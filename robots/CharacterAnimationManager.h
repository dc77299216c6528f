#pragma once
// The clip lengths of every animator controller a robot uses, under their
// normalised names, so that animations can be started part-way and posed at
// a time; and the bone and animation names the level editor's character
// animation offers. Variants of a controller (multiplayer, hammer, spear)
// answer to the same names as the default one.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"

namespace engine {
class AnimatorController;
}

class CharacterAnimationManager : public Singleton<CharacterAnimationManager> {
 public:
  using Controller = std::shared_ptr<const engine::AnimatorController>;

  // Read by the robot when it draws the bow.
  float BowDrawHorizontalOffset = 0.0f;
  // Cross-fade time of the level editor's character-animation playback.
  float CrossfadeDurationFromAnimation = 0.25f;
  // The bones the level editor may key on each half, and the animations it offers.
  std::vector<std::string> UpperBodyPartNames;
  std::vector<std::string> LegsBodyPartNames;
  std::vector<std::string> UpperAnimationNames;
  std::vector<std::string> LegsAnimationNames;

  // At the start of the gameplay scene: the default legs controller's clips.
  void Initialize();
  // Once per controller: each clip's length under its normalised name (a
  // later clip of the same name replaces an earlier one).
  void CacheAnimationDurations(const Controller& controller);
  // The cached length in seconds (divided by the multiplayer attack-speed
  // multiplier where the mode uses it); -1 when the controller was not cached
  // or has no clip of that name.
  float GetAnimationDuration(const engine::AnimatorController* controller, std::string_view animationName) const;
  bool IsUpperBodyTransform(std::string_view childName) const;
  const std::vector<std::string>& GetUpperAnimationNames() const { return UpperAnimationNames; }
  const std::vector<std::string>& GetLegsAnimationNames() const { return LegsAnimationNames; }

  // "MechUpper_", "MechLegs_" and "AnalysisBot_" removed, "FleetOverseerUpper_"
  // made "FO_", then a trailing "_Multiplayer", "_Hammer", "_Spear" (tested in
  // that order) removing every occurrence of that suffix.
  static std::string NormalizeClipName(std::string_view clipName);

 protected:
  void Awake() override;

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
  };
  using Durations = std::unordered_map<std::string, float, NameHash, std::equal_to<>>;
  struct Cached {
    Controller controller;  // kept, so its address names it for as long as the scene lives
    Durations durations;
  };
  std::optional<std::unordered_map<const engine::AnimatorController*, Cached>> _animationClipDurations;
};
