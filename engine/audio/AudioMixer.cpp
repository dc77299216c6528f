/*
 * Holds a tree of volume groups under one "Master" group and lets code set chosen volumes by
 * parameter name. The mixer owns the groups, and the shared pointers it hands out share ownership
 * of the mixer itself, so holding one group keeps the whole tree alive. Volumes are stored in
 * decibels and turned into linear factors when a gain is asked for.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The silent level gives exactly 0, not a tiny remainder. Between the limits, -20 dB gives
// 10^(-20/20) = 0.1.
float AudioMixerGroup::DecibelsToLinear(float decibels) {
  if (decibels <= kSilentDb) return 0.0f;
  return std::pow(10.0f, std::min(decibels, kMaxDb) / 20.0f);
}

float AudioMixerGroup::LinearToDecibels(float linear) {
  // Written as a negation so that NaN ends up silent too, along with zero and negatives.
  if (!(linear > 0.0f)) return kSilentDb;
  return std::clamp(20.0f * std::log10(linear), kSilentDb, kMaxDb);
}

void AudioMixerGroup::SetVolume(float decibels) {
  if (std::isnan(decibels)) return;
  _volumeDb = std::clamp(decibels, kSilentDb, kMaxDb);
}

// Multiplies the factors up to the root: 0.5 under 0.5 gives 0.25, and one silent ancestor
// silences everything below it.
float AudioMixerGroup::effectiveGain() const {
  float gain = 1.0f;
  for (const AudioMixerGroup* g = this; g != nullptr; g = g->_parent) gain *= DecibelsToLinear(g->_volumeDb);
  return gain;
}

std::string AudioMixerGroup::path() const { return _parent == nullptr ? _name : _parent->path() + "/" + _name; }

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  std::shared_ptr<AudioMixer> mixer(new AudioMixer(std::move(name)));
  // Master must stay first, since masterGroup and AddGroup take the front entry for it.
  mixer->_groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(mixer.get(), nullptr, "Master")));
  return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::masterGroup() {
  return std::shared_ptr<AudioMixerGroup>(shared_from_this(), _groups.front().get());
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name,
                                                      const std::shared_ptr<AudioMixerGroup>& parent) {
  // A null parent, or one from another mixer, falls back to Master.
  AudioMixerGroup* under = parent && &parent->audioMixer() == this ? parent.get() : _groups.front().get();
  _groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(this, under, std::move(name))));
  return std::shared_ptr<AudioMixerGroup>(shared_from_this(), _groups.back().get());
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) {
  std::vector<std::shared_ptr<AudioMixerGroup>> found;
  for (const auto& g : _groups) {
    // Matches any part of the full path, so "Music" also finds groups below "Master/Music".
    if (g->path().find(subPath) != std::string::npos) {
      found.emplace_back(shared_from_this(), g.get());
    }
  }
  return found;
}

const AudioMixer::Exposed* AudioMixer::Find(std::string_view parameter) const {
  const auto it = std::find_if(_exposed.begin(), _exposed.end(), [&](const Exposed& e) { return e.name == parameter; });
  return it == _exposed.end() ? nullptr : &*it;
}

bool AudioMixer::ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group) {
  // Names must be unique, and the group must be this mixer's own because only a plain pointer to
  // it is kept.
  if (!group || &group->audioMixer() != this || parameter.empty() || Find(parameter) != nullptr) return false;
  _exposed.push_back({std::move(parameter), group.get()});
  return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
  const Exposed* e = Find(parameter);
  // NaN is refused; out-of-range values are clamped by SetVolume and still return true.
  if (e == nullptr || std::isnan(value)) return false;
  e->group->SetVolume(value);
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
  const Exposed* e = Find(parameter);
  if (e == nullptr) return false;
  value = e->group->volume();
  return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
  const Exposed* e = Find(parameter);
  if (e == nullptr) return false;
  // 0 dB is a factor of 1, so the group passes sound unchanged.
  e->group->SetVolume(0.0f);
  return true;
}

}  // namespace engine
