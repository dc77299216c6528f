/*
 * Plays one named clip at a time by wrapping the clips in a generated one-layer controller, one
 * state per clip, and running it through an AnimatorPlayback. Changes to the clip list go through
 * Rebuild, which replaces the controller and clears the bindings; the next Evaluate of a playing
 * clip binds again. The _playing flag decides whether Evaluate does anything, and OnEnable and
 * OnDisable join and leave the AnimationModule.
 */
#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/animation/AnimationModule.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Clip names may hold any character, so states are named by index.
std::string StateName(std::size_t index) { return "clip" + std::to_string(index); }
}  // namespace

// The bindings are left out because they point at the source object's transforms; the copy binds
// to its own hierarchy when it is first evaluated.
Animation::Animation(const Animation& other)
    : Behaviour(other),
      _clips(other._clips),
      _defaultName(other._defaultName),
      _playingName(other._playingName),
      _playing(other._playing),
      _playAutomatically(other._playAutomatically),
      _playback(other._playback) {}

void Animation::Rebuild() {
  // The position must be read before the controller is replaced. If "Flash" is halfway at index 1
  // and the clip at index 0 is removed, "Flash" becomes state "clip0" and resumes at 0.5.
  const float time = _playing ? _playback.GetCurrentStateInfo(0).normalizedTime : 0.0f;
  _bindings.Clear();
  if (_clips.empty()) {
    _playback.SetController(nullptr, false);
    _playing = false;
    return;
  }
  auto controller = std::make_shared<AnimatorController>("Animation");
  AnimatorControllerLayer layer;
  layer.name = "Base Layer";
  for (std::size_t i = 0; i < _clips.size(); ++i) {
    AnimatorState state;
    state.name = StateName(i);
    state.clipName = _clips[i].name;
    state.clip = _clips[i].clip;
    layer.stateMachine.states.push_back(std::move(state));
  }
  controller->layers().push_back(std::move(layer));
  controller->Finalize("animation on \"" + (gameObject() ? gameObject()->name() : std::string()) + "\"");
  const float speed = _playback.speed();
  _playback.SetController(std::move(controller), false);
  _playback.SetSpeed(speed);
  if (!_playing) return;
  const auto it = std::find_if(_clips.begin(), _clips.end(), [&](const Entry& e) { return e.name == _playingName; });
  if (it == _clips.end()) {
    _playing = false;
    return;
  }
  _playback.Play(AnimatorStringToHash(StateName(static_cast<std::size_t>(it - _clips.begin()))), 0, time);
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string_view name) {
  if (!clip) return;
  const auto it = std::find_if(_clips.begin(), _clips.end(), [&](const Entry& e) { return e.name == name; });
  if (it != _clips.end()) {
    // Replacing keeps the entry's index; if this clip is playing, Rebuild resumes the new one at
    // the same normalized time.
    it->clip = std::move(clip);
  } else {
    _clips.push_back({std::string(name), std::move(clip)});
  }
  if (_defaultName.empty()) _defaultName = std::string(name);
  Rebuild();
}

void Animation::RemoveClip(std::string_view name) {
  const auto it = std::find_if(_clips.begin(), _clips.end(), [&](const Entry& e) { return e.name == name; });
  if (it == _clips.end()) return;
  _clips.erase(it);
  if (_playingName == name) _playing = false;
  if (_defaultName == name) _defaultName = _clips.empty() ? std::string() : _clips.front().name;
  Rebuild();
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  for (const Entry& e : _clips) {
    if (e.name == name) return e.clip.get();
  }
  return nullptr;
}

const AnimationClip* Animation::clip() const { return GetClip(_defaultName); }

// The name is not checked: until a clip is added under it, clip() gives nullptr and Play() returns
// false.
void Animation::SetClip(std::string_view name) { _defaultName = std::string(name); }

bool Animation::Play() { return Play(_defaultName); }

bool Animation::Play(std::string_view name) {
  for (std::size_t i = 0; i < _clips.size(); ++i) {
    if (_clips[i].name != name) continue;
    const int hash = AnimatorStringToHash(StateName(i));
    // A clip already playing goes on; anything else starts from the beginning.
    const bool sameClip = _playing && _playingName == name;
    _playback.Play(hash, 0, sameClip ? AnimatorPlayback::kDefaultTime : 0.0f);
    _playingName = std::string(name);
    _playing = true;
    return true;
  }
  return false;
}

void Animation::Stop() { _playing = false; }

bool Animation::isPlaying() const { return _playing; }

bool Animation::IsPlaying(std::string_view name) const { return _playing && _playingName == name; }

float Animation::time() const {
  if (!_playing) return 0.0f;
  const AnimatorStateInfo info = _playback.GetCurrentStateInfo(0);
  return info.normalizedTime * info.length;
}

bool Animation::PlayingClipEnded() const {
  const AnimatorStateInfo info = _playback.GetCurrentStateInfo(0);
  // The negative test ends a clip played backwards past its start. Exactly 0 does not count, so a
  // clip that has just begun is not taken as ended.
  return !info.loop && (info.normalizedTime >= 1.0f || info.normalizedTime < 0.0f);
}

void Animation::Evaluate(float deltaTime) {
  if (!_playing || _playback.controller() == nullptr) return;
  if (!_bindings.bound() && transform() != nullptr)
    _bindings.Bind(*transform(), _playback.controller()->animationClips());
  _playback.Update(deltaTime);
  _bindings.Apply(_playback);
  // The end is tested after Apply, so the last pose is written before evaluation stops. Events go
  // out after that, so a Play called from a handler is not cancelled by this test.
  if (PlayingClipEnded()) _playing = false;
  if (!_playback.firedEvents().empty()) DispatchAnimationEvents(gameObject(), _playback, _dispatching);
}

void Animation::OnEnable() {
  AnimationModule::Instance().Join(*this);
  // A clip still marked as playing, in a copy or after OnDisable, goes on instead of restarting.
  if (_playAutomatically && !_playing) Play();
}

void Animation::OnDisable() { AnimationModule::Instance().Leave(*this); }

}  // namespace engine
