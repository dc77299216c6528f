#pragma once
// A mixer: a tree of groups under "Master", each with a volume in decibels,
// and named exposed parameters that code sets and reads (a settings screen
// drives "MusicVolume" without knowing the tree). A source routed to a group
// plays at the product of the linear gains of that group and its parents.
//
//   auto mixer = AudioMixer::Create("Main");
//   auto music = mixer->AddGroup("Music");
//   mixer->ExposeVolume("MusicVolume", music);
//   mixer->SetFloat("MusicVolume", -12.0f);

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
 public:
  // Volumes are kept within these; at kSilentDb the group is silent.
  static constexpr float kSilentDb = -80.0f;
  static constexpr float kMaxDb = 20.0f;

  const std::string& name() const { return _name; }
  AudioMixer& audioMixer() const { return *_mixer; }
  AudioMixerGroup* parent() const { return _parent; }
  float volume() const { return _volumeDb; }
  void SetVolume(float decibels);
  // The gain a source in this group gets from the group and its parents.
  float effectiveGain() const;
  // "Master/SFX/Weapons".
  std::string path() const;

  static float DecibelsToLinear(float decibels);
  static float LinearToDecibels(float linear);

 private:
  friend class AudioMixer;
  AudioMixerGroup(AudioMixer* mixer, AudioMixerGroup* parent, std::string name)
      : _name(std::move(name)), _mixer(mixer), _parent(parent) {}
  std::string _name;
  AudioMixer* _mixer;
  AudioMixerGroup* _parent;
  float _volumeDb = 0.0f;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  static std::shared_ptr<AudioMixer> Create(std::string name);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  const std::string& name() const { return _name; }
  // Handles to groups keep the whole mixer alive.
  std::shared_ptr<AudioMixerGroup> masterGroup();
  // A new group under parent (the master group when null).
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, const std::shared_ptr<AudioMixerGroup>& parent = nullptr);
  // Groups whose path contains subPath ("" gives all), in creation order.
  std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath);

  // Makes a group's volume settable by name; false when the name is taken.
  bool ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group);
  // False (nothing changed) for a name that is not exposed or a value that is
  // not a number.
  bool SetFloat(std::string_view parameter, float value);
  bool GetFloat(std::string_view parameter, float& value) const;
  // Back to the group's own value (0 dB) for an exposed name.
  bool ClearFloat(std::string_view parameter);

 private:
  explicit AudioMixer(std::string name) : _name(std::move(name)) {}
  struct Exposed {
    std::string name;
    AudioMixerGroup* group;
  };
  const Exposed* Find(std::string_view parameter) const;

  std::string _name;
  std::vector<std::unique_ptr<AudioMixerGroup>> _groups;  // [0] is the master group
  std::vector<Exposed> _exposed;
};

}  // namespace engine
