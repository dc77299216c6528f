#pragma once
// The emotes viewers trigger over the robots they spawned: the name tags of
// each viewer, by user name, while the streaming mode runs.
// What is here so far: the tag lists (kept only while the dictionary exists)
// and the streamer game's start opening them, once; showing the emotes comes
// with the emote code.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"

class EnemyNameTag;

class TwitchAudienceEmoteManager : public Singleton<TwitchAudienceEmoteManager> {
 public:
  void Initialize() {
    if (_isListening) return;
    _isListening = true;
    SetTrackingTags(true);
  }
  bool IsListening() const { return _isListening; }
  // Opens or drops the tag lists (the streaming mode's start and end).
  void SetTrackingTags(bool tracking) {
    _tracking = tracking;
    if (!tracking) _tagsByUser.clear();
  }
  void OnEnemyNameTagCreated(const std::string& userName, EnemyNameTag* tag) {
    if (!_tracking) return;
    std::vector<EnemyNameTag*>& tags = _tagsByUser[userName];
    if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
  }
  void OnEnemyNameTagDestroyed(const std::string& userName, EnemyNameTag* tag) {
    const auto found = _tagsByUser.find(userName);
    if (found == _tagsByUser.end()) return;
    std::erase(found->second, tag);
    if (found->second.empty()) _tagsByUser.erase(found);
  }
  const std::vector<EnemyNameTag*>* TagsOf(const std::string& userName) const {
    const auto found = _tagsByUser.find(userName);
    return found == _tagsByUser.end() ? nullptr : &found->second;
  }

 private:
  bool _isListening = false;
  bool _tracking = false;
  std::map<std::string, std::vector<EnemyNameTag*>> _tagsByUser;
};
