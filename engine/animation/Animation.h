#pragma once
// The simple player for small effects: a set of named clips, one playing at a
// time, no state machine. Play(name) starts a clip from its beginning (or
// lets it go on when it is already playing); a clip that does not loop stops
// at its end and holds its last pose. Events fire as on an Animator.
//
//   auto* anim = object->AddComponent<Animation>();
//   anim->AddClip(flashClip, "Flash");
//   anim->Play("Flash");
//   if (!anim->isPlaying()) …

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationBindings.h"
#include "engine/animation/AnimatorPlayback.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Animation : public Behaviour {
 public:
  Animation() = default;
  // A copy has the same clips, playing as the source plays.
  Animation(const Animation& other);

  // Adds (or replaces) a clip under `name`; the first clip added is the
  // default one unless SetClip chooses another.
  void AddClip(std::shared_ptr<const AnimationClip> clip, std::string_view name);
  void RemoveClip(std::string_view name);
  int GetClipCount() const { return static_cast<int>(_clips.size()); }
  const AnimationClip* GetClip(std::string_view name) const;

  // The default clip, played by Play() and, with playAutomatically, on enable.
  const AnimationClip* clip() const;
  void SetClip(std::string_view name);
  bool playAutomatically() const { return _playAutomatically; }
  void SetPlayAutomatically(bool value) { _playAutomatically = value; }

  // False when there is no clip of that name.
  bool Play();
  bool Play(std::string_view name);
  void Stop();
  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;

  // Seconds into the playing clip.
  float time() const;
  float speed() const { return _playback.speed(); }
  void SetSpeed(float speed) { _playback.SetSpeed(speed); }

  // Advances by `deltaTime` seconds now (what the frame loop does each frame).
  void Evaluate(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Entry {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
  };
  void Rebuild();
  bool PlayingClipEnded() const;

  std::vector<Entry> _clips;
  std::string _defaultName;
  std::string _playingName;
  bool _playing = false;
  bool _playAutomatically = true;
  AnimatorPlayback _playback;
  AnimationBindings _bindings;
  std::vector<AnimatorFiredEvent> _dispatching;
};

}  // namespace engine
