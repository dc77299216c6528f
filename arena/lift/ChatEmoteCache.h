#pragma once
// The chat client's emote pictures: a sprite for an emote id, handed over at
// once when it is cached or later through the load callback. The game asks
// the cache that is installed; the offline cache (installed when none is)
// never delivers, so an emote simply never shows.

#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/ui/Sprite.h"

// An emote a viewer attached to a message.
struct ChatEmoteData {
  std::string EmoteId;
};

enum class ChatEmoteSize { Small = 0, Standard = 1, Large = 2 };

class ChatEmoteCache {
 public:
  using SpriteCallback = engine::Delegate<void(const std::shared_ptr<engine::Sprite>&)>;
  virtual ~ChatEmoteCache() = default;

  // Calls `onLoaded` with the sprite, now or once it has been loaded.
  virtual void GetEmoteSprite(const std::string& emoteId, ChatEmoteSize size, const SpriteCallback& onLoaded) = 0;

  // What shows while a picture downloads.
  virtual std::shared_ptr<engine::Sprite> GetPlaceholderSprite() { return nullptr; }

  // The installed cache (the offline one when none was installed).
  static ChatEmoteCache& Get();
  // Installs a cache (none puts the offline one back); the caller keeps it alive.
  static void Install(ChatEmoteCache* cache);
};

// The cache without a chat connection: nothing is ever delivered.
class OfflineChatEmoteCache : public ChatEmoteCache {
 public:
  void GetEmoteSprite(const std::string&, ChatEmoteSize, const SpriteCallback&) override {}
};
