/*
 * Resolves the current emote cache on each Get, so references that callers kept do not follow
 * Install.
 */
#include "arena/lift/ChatEmoteCache.h"

namespace {

OfflineChatEmoteCache g_offlineCache;
ChatEmoteCache* g_installedCache = nullptr;

}  // namespace

ChatEmoteCache& ChatEmoteCache::Get() { return g_installedCache != nullptr ? *g_installedCache : g_offlineCache; }

void ChatEmoteCache::Install(ChatEmoteCache* cache) { g_installedCache = cache; }
