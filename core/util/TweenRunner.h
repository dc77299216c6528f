#pragma once
// Our tween library: timed, eased interpolations attached to an object. It
// moves, scales and turns the object itself (in world or parent space) or
// runs a value from one number to another and reports each step. A tween
// waits its delay, then runs its time in game time (or real time when asked);
// its completion is reported once. A new move, scale or rotate tween replaces
// the running one of the same kind, which then never completes.

#include <vector>

#include "core/util/TweenArguments.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

class TweenRunner : public engine::Behaviour {
 public:
  enum class Kind { Move, MovePath, Scale, Rotate, Value };
  using Step = engine::Delegate<void(float)>;
  using Complete = engine::Delegate<void()>;

  static void MoveTo(engine::GameObject& target, const engine::Vector3& position, const TweenArguments& arguments,
                     const Complete& onComplete = nullptr);
  static void MoveTo(engine::GameObject& target, const std::vector<engine::Vector3>& path,
                     const TweenArguments& arguments, const Complete& onComplete = nullptr);
  static void ScaleTo(engine::GameObject& target, const engine::Vector3& scale, const TweenArguments& arguments,
                      const Complete& onComplete = nullptr);
  static void RotateTo(engine::GameObject& target, const engine::Vector3& eulerAngles, const TweenArguments& arguments,
                       const Complete& onComplete = nullptr);
  static void ValueTo(engine::GameObject& target, float from, float to, const TweenArguments& arguments,
                      const Step& onUpdate, const Complete& onComplete = nullptr);
  // Ends every tween of the object at once: no further step, no completion.
  static void Stop(engine::GameObject& target);

  int GetRunningCount() const { return static_cast<int>(_tweens.size()); }

 protected:
  void Update() override;

 private:
  struct Running {
    Kind kind = Kind::Value;
    EaseType ease = EaseType::linear;
    bool isLocal = false;
    bool ignoreTimeScale = false;
    bool started = false;
    bool finished = false;
    float delayLeft = 0.0f;
    float duration = 1.0f;
    float elapsed = 0.0f;
    engine::Vector3 from;
    engine::Vector3 to;
    std::vector<engine::Vector3> path;
    Step onUpdate;
    Complete onComplete;
  };

  static TweenRunner& On(engine::GameObject& target);
  // Starts a move, scale or rotate tween towards one value.
  static void start(engine::GameObject& target, Kind kind, const engine::Vector3& to, const TweenArguments& arguments,
                    const Complete& onComplete);
  void add(Running tween, const TweenArguments& arguments);
  void begin(Running& tween);
  void apply(Running& tween, float progress);
  engine::Vector3 read(Kind kind, bool isLocal) const;

  std::vector<Running> _tweens;
  std::vector<Complete> _completions;
  // Bumped by Stop and by replacements, so a walk notices its list changed.
  unsigned _generation = 0;
};
