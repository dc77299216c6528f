#pragma once
// Viewers' chat emotes in the arena: a message's first emote shows over the
// name tag of every robot its viewer spawned, or, for a viewer without one,
// as a sprite popping up among the audience, with a short sound (audience
// sounds no closer together than a set gap). It also keeps the name tags of
// viewers' robots and answers whether a word is a known emote code, from the
// global emote list fetched when the streamer game starts.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/PooledTemplate.h"
#include "core/Singleton.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "services/chat/ChatMessage.h"
#include "services/http/HttpClient.h"

class EnemyNameTag;

// One emote picture that grows in and then wobbles between two scales.
class TwitchAudienceEmoteSprite : public engine::Behaviour {
 public:
  engine::Vector3 Speed{0.0f, 0.5f, 0.0f};
  bool MovePosition = false;
  float TargetScale = 1.0f;
  float TargetScale2 = 1.1f;
  float StartScale = 0.2f;
  float TimeToScaleUp = 0.5f;
  float WobbleTime = 0.4f;

  void OnSpriteLoaded(const std::shared_ptr<engine::Sprite>& sprite);
  void StartAnimating();
  void Update() override;

 private:
  void setScale(float scale);
  float _startScaleTime = 0.0f;
  float _startWobbleTime = 0.0f;
  bool _isWobblingToFirst = false;
  bool _isAnimating = false;
};

struct TwitchEmoteIDCodeInfo {
  std::string code;
  int id = 0;
};

class TwitchAudienceEmoteManager : public Singleton<TwitchAudienceEmoteManager> {
 public:
  static constexpr const char* EmoteListPath = "/api_cache/v3/global.json";
  static constexpr std::size_t MaxEmoteListBytes = 1 << 20;

  PooledTemplate AudienceEmoteSpritePool;
  engine::Vector3 EmoteSpawnOffset{0.0f, 2.0f, 0.0f};
  float MinSecondsBetweenEmotes = 2.0f;
  float ForwardOffset = 1.5f;
  float EmoteTimeToLive = 3.0f;

  static engine::Template MakeTemplate();

  // Once, with the chat client: hears the chat, keeps tags and asks for the emote list.
  void Initialize();
  bool IsListening() const { return _hasAddedChatListener; }

  bool HasEmoteID(const std::string& emoteCode) const;
  int GetEmoteID(const std::string& emoteCode) const;
  // Reads an emote list ({"Kappa": {"code": "Kappa", "id": 25}, ...}); false when the text is no such list.
  bool ReadEmoteList(const std::string& body);
  void StartEmoteForUser(const services::chat::ChatEmote& emote, const std::string& userName);

  void OnEnemyNameTagCreated(const std::string& userName, EnemyNameTag* tag);
  void OnEnemyNameTagDestroyed(const std::string& userName, EnemyNameTag* tag);
  const std::vector<EnemyNameTag*>* TagsOf(const std::string& userName) const;
  float GetLastEmoteTime() const { return _lastEmoteTime; }
  // The emote sounds played so far (for the tests and the headless run).
  int GetNumEmoteSoundsPlayed() const { return _numEmoteSoundsPlayed; }

  void Update() override;

 private:
  void onTwitchChatMessage(const services::chat::ChatMessage& message);
  void playAudioForEmote(const services::chat::ChatEmote& emote, engine::Transform* place);

  bool _hasAddedChatListener = false;
  std::optional<std::map<std::string, std::vector<EnemyNameTag*>>> _enemyNameTagDictionary;
  std::optional<std::map<std::string, int>> _emoteNamesToIDDictionary;
  float _lastEmoteTime = -1.0e9f;
  int _numEmoteSoundsPlayed = 0;
  std::shared_ptr<services::HttpResponse> _emoteListRequest;
};
