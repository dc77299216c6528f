#pragma once
// Streams workshop levels between clients and the match server: the host of a
// private last-bot-standing game uploads its chosen levels, a client asks the
// server for a streamed level it does not have. A level travels gzip-packed,
// cut into 600-byte chunks, one SendLevelDataEvent each, and is rebuilt on the
// other side.
//
// What a peer accepts is bounded: every chunk must declare the fixed chunk
// size and fit inside a total no larger than MaxTransferBytes(); the level
// inflates only up to the text unpacker's cap; each sending connection has its
// own transfer; a transfer that stops arriving, an upload the server never
// acknowledges and a download it never answers all end after
// TransferTimeoutSeconds(), so no side waits for ever. The server takes
// uploads only from the custom match's host, and stores a level only once it
// is known to be a last-bot-standing level whose id the host announced (the
// host is the player whose record MultiplayerPlayerInfoManager names host).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/NetGlobalEventListenerSingleton.h"
#include "core/persistence/JsonMapping.h"
#include "core/persistence/records/LevelEditorLevelData.h"
#include "core/util/StringUtils.h"
#include "engine/Log.h"
#include "engine/core/Time.h"
#include "engine/net/NetConnection.h"
#include "engine/net/NetSession.h"
#include "flow/levels/LevelDescription.h"
#include "net/schema/events/ClientRequestStreamingLevelDownload.h"
#include "net/schema/events/SendLevelDataEvent.h"
#include "net/schema/events/ServerReceivedLevelFromClient.h"
#include "online/ByteArrayProtocolToken.h"
#include "online/ByteChunkifier.h"
#include "online/MultiplayerPlayerInfoManager.h"

class MultiplayerLevelStreamingManager : public NetGlobalEventListenerSingleton<MultiplayerLevelStreamingManager> {
 public:
  static constexpr int kChunkSize = 600;
  static constexpr std::size_t kDefaultMaxTransferBytes = 16u * 1024u * 1024u;
  static constexpr float kDefaultTransferTimeoutSeconds = 30.0f;
  static constexpr const char* kWrongLevelTypeMessage = "Only LastBotStanding levels can be streamed right now!";
  static constexpr int kLastBotStandingLevelType = 1;

  // ---- settings
  static std::size_t MaxTransferBytes() { return _maxTransferBytes; }
  static void SetMaxTransferBytes(std::size_t bytes) { _maxTransferBytes = bytes; }
  static float TransferTimeoutSeconds() { return _transferTimeoutSeconds; }
  static void SetTransferTimeoutSeconds(float seconds) { _transferTimeoutSeconds = seconds; }
  // One SendLevelDataEvent's worth of a level.
  struct Chunk {
    std::int32_t ChunkSize = kChunkSize;
    std::int32_t ChunkIndex = 0;
    std::int32_t TotalSize = 0;
    bool Complete = false;
    std::vector<std::uint8_t> Bytes;
  };
  // The chunks of a byte array in sending order (none for an empty array).
  static std::vector<Chunk> Chunkify(const std::vector<std::uint8_t>& data);

  // ---- sending
  // Raises one SendLevelDataEvent per chunk to the connection, or to only the
  // server when none is given.
  void sendBytes(const std::vector<std::uint8_t>& data, engine::net::NetConnection* connection);
  // Client: zips the level text, marks an upload unanswered and streams it.
  void SendLevelToServer(std::string_view levelJSON);
  // Client: keeps the completion, marks a download waiting and asks the server.
  void RequestDownloadFromServer(const std::string& levelID, std::function<void()> callback,
                                 std::function<void(const std::string&)> timedOut = nullptr);
  bool IsSendingLevelToServer() const { return _isSendingLevelToServer; }
  bool IsWaitingForServerToSendLevel() const { return _isWaitingForServerToSendLevel; }

  // Server: the workshop ids the host announced for its custom game; uploads
  // of other levels are refused.
  void SetAnnouncedUploadIDs(const std::vector<std::uint64_t>& ids) {
    _announcedUploadIDs = std::set<std::uint64_t>(ids.begin(), ids.end());
  }

  // ---- held levels
  bool HasLevelData(std::uint64_t workshopID) const { return _workshopIDToLevelDataDictionary.count(workshopID) != 0; }
  // The unpacked level text; throws std::runtime_error "MultiplayerLevelStreamingManager
  // can't find level: <id>" for a level not held or an id that is not a number.
  std::string GetLevelJSON(const std::string& levelID) const;
  // The streamed levels described so far, in arrival order (the last-bot-standing list takes them).
  const std::vector<LevelDescription>& StreamedLevels() const { return _streamedLevels; }
  // Told each streamed level that joins the last-bot-standing level list.
  std::function<void(const LevelDescription&)> LevelAdded;

  // ---- receiving
  enum class ChunkResult { Accepted, LevelReceived, Refused };
  // One received chunk from a connection (null when it came from this peer or
  // from the server on a client). Refused input leaves every held level as it
  // was and drops only that connection's transfer; the reason is in LastError().
  ChunkResult ReceiveChunk(engine::net::NetConnection* from, std::int32_t chunkSize, std::int32_t chunkIndex,
                           std::int32_t totalSize, bool complete, const std::vector<std::uint8_t>* bytes);
  // Server: answers a download request when the id is a number and the level is held.
  bool AnswerDownloadRequest(const std::string& levelID, engine::net::NetConnection* from);
  void OnEvent(SendLevelDataEvent& evnt) override;
  void OnEvent(ClientRequestStreamingLevelDownload& evnt) override;
  void OnEvent(ServerReceivedLevelFromClient& evnt) override;

  // Advances the transfer timeouts (called every frame with the frame's time).
  void AdvanceTime(float seconds);
  void Update() override;
  const std::string& LastError() const { return _lastError; }
  int OpenTransferCount() const { return static_cast<int>(_transfers.size()); }

  // A workshop id as decimal text; false for anything else (signs, blanks, overflow).
  static bool TryParseWorkshopID(std::string_view text, std::uint64_t& id);

 private:
  struct Transfer {
    ByteChunkifier chunkifier;
    std::int32_t totalSize = 0;
    float idleSeconds = 0.0f;
  };
  ChunkResult Refuse(engine::net::NetConnection* from, std::string reason);
  ChunkResult HandleWholeLevel(engine::net::NetConnection* from, const std::vector<std::uint8_t>& zipped);

  std::map<std::uint64_t, std::vector<std::uint8_t>> _workshopIDToLevelDataDictionary;
  std::function<void()> _downloadCompleteCallback;
  std::function<void(const std::string&)> _downloadTimedOutCallback;
  std::string _requestedLevelID;
  bool _isSendingLevelToServer = false;
  bool _isWaitingForServerToSendLevel = false;
  float _sendingSeconds = 0.0f;
  float _waitingSeconds = 0.0f;
  std::map<std::uint32_t, Transfer> _transfers;  // by sending connection id, 0 for the server or this peer
  std::set<std::uint64_t> _announcedUploadIDs;
  std::vector<LevelDescription> _streamedLevels;
  std::string _lastError;

  static inline std::size_t _maxTransferBytes = kDefaultMaxTransferBytes;
  static inline float _transferTimeoutSeconds = kDefaultTransferTimeoutSeconds;
};

// ---- definitions (kept in the header: the folder's library does not link the
// game services they use, so only code that uses the manager pulls them in)

namespace level_streaming_detail {

inline std::uint32_t ConnectionKey(const engine::net::NetConnection* connection) {
  return connection ? connection->connectionId() : 0u;
}

}  // namespace level_streaming_detail

inline std::vector<MultiplayerLevelStreamingManager::Chunk> MultiplayerLevelStreamingManager::Chunkify(
    const std::vector<std::uint8_t>& data) {
  std::vector<Chunk> chunks;
  ByteChunkifier chunkifier(data, kChunkSize);
  std::vector<std::uint8_t> buffer;
  for (std::int32_t index = 0; chunkifier.ReadChunk(buffer); ++index) {
    Chunk chunk;
    chunk.ChunkIndex = index;
    chunk.TotalSize = static_cast<std::int32_t>(data.size());
    chunk.Complete = !chunkifier.HasBytesLeft();
    chunk.Bytes = std::move(buffer);
    chunks.push_back(std::move(chunk));
  }
  return chunks;
}

inline void MultiplayerLevelStreamingManager::sendBytes(const std::vector<std::uint8_t>& data,
                                                        engine::net::NetConnection* connection) {
  for (auto& chunk : Chunkify(data)) {
    auto token = std::make_shared<ByteArrayProtocolToken>(std::move(chunk.Bytes));
    if (connection) {
      SendLevelDataEvent::Post(connection, engine::net::Delivery::ReliableOrdered, chunk.ChunkSize, chunk.ChunkIndex,
                               chunk.TotalSize, chunk.Complete, std::move(token));
    } else {
      SendLevelDataEvent::Post(engine::net::GlobalTargets::OnlyServer, engine::net::Delivery::ReliableOrdered,
                               chunk.ChunkSize, chunk.ChunkIndex, chunk.TotalSize, chunk.Complete, std::move(token));
    }
  }
}

inline void MultiplayerLevelStreamingManager::SendLevelToServer(std::string_view levelJSON) {
  _isSendingLevelToServer = true;
  _sendingSeconds = 0.0f;
  sendBytes(StringUtils::Zip(levelJSON), nullptr);
}

inline void MultiplayerLevelStreamingManager::RequestDownloadFromServer(
    const std::string& levelID, std::function<void()> callback, std::function<void(const std::string&)> timedOut) {
  _downloadCompleteCallback = std::move(callback);
  _downloadTimedOutCallback = std::move(timedOut);
  _requestedLevelID = levelID;
  _isWaitingForServerToSendLevel = true;
  _waitingSeconds = 0.0f;
  if (!engine::net::Network::IsClient()) return;
  ClientRequestStreamingLevelDownload::Post(engine::net::GlobalTargets::OnlyServer,
                                            engine::net::Delivery::ReliableOrdered, levelID);
}

inline bool MultiplayerLevelStreamingManager::TryParseWorkshopID(std::string_view text, std::uint64_t& id) {
  if (text.empty() || text.size() > 20) return false;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (UINT64_MAX - digit) / 10) return false;
    value = value * 10 + digit;
  }
  id = value;
  return true;
}

inline std::string MultiplayerLevelStreamingManager::GetLevelJSON(const std::string& levelID) const {
  std::uint64_t id = 0;
  const auto found = TryParseWorkshopID(levelID, id) ? _workshopIDToLevelDataDictionary.find(id)
                                                     : _workshopIDToLevelDataDictionary.end();
  if (found == _workshopIDToLevelDataDictionary.end())
    throw std::runtime_error("MultiplayerLevelStreamingManager can't find level: " + levelID);
  return StringUtils::Unzip(found->second);
}

inline MultiplayerLevelStreamingManager::ChunkResult MultiplayerLevelStreamingManager::Refuse(
    engine::net::NetConnection* from, std::string reason) {
  _transfers.erase(level_streaming_detail::ConnectionKey(from));
  _lastError = std::move(reason);
  engine::Debug::LogWarning("Level stream refused: " + _lastError);
  return ChunkResult::Refused;
}

inline MultiplayerLevelStreamingManager::ChunkResult MultiplayerLevelStreamingManager::ReceiveChunk(
    engine::net::NetConnection* from, std::int32_t chunkSize, std::int32_t chunkIndex, std::int32_t totalSize,
    bool complete, const std::vector<std::uint8_t>* bytes) {
  const bool onServer = engine::net::Network::IsServer();
  if (onServer && !MultiplayerPlayerInfoManager::IsHostConnection(from))
    return Refuse(from, "level upload from a player who is not the host");
  if (!bytes) return Refuse(from, "chunk without level data");
  if (chunkSize != kChunkSize) return Refuse(from, "chunk size " + std::to_string(chunkSize));
  if (totalSize <= 0 || static_cast<std::size_t>(totalSize) > _maxTransferBytes)
    return Refuse(from, "total size " + std::to_string(totalSize));
  if (chunkIndex < 0 || bytes->size() > static_cast<std::size_t>(kChunkSize) ||
      static_cast<std::int64_t>(chunkIndex) * kChunkSize + static_cast<std::int64_t>(bytes->size()) > totalSize)
    return Refuse(from, "chunk " + std::to_string(chunkIndex) + " outside the level");

  const std::uint32_t key = level_streaming_detail::ConnectionKey(from);
  auto found = _transfers.find(key);
  if (found == _transfers.end()) {
    found = _transfers.emplace(key, Transfer{ByteChunkifier(totalSize, kChunkSize), totalSize, 0.0f}).first;
  } else if (found->second.totalSize != totalSize) {
    return Refuse(from, "chunk of another transfer");
  }
  Transfer& transfer = found->second;
  transfer.idleSeconds = 0.0f;
  if (!transfer.chunkifier.WriteChunk(*bytes, chunkIndex)) return Refuse(from, "chunk does not fit");
  if (!complete) return ChunkResult::Accepted;

  // Taken out of the table before the level is handled: no copy of the whole level.
  const Transfer done = std::move(transfer);
  _transfers.erase(found);
  return HandleWholeLevel(from, done.chunkifier.FullArray());
}

inline MultiplayerLevelStreamingManager::ChunkResult MultiplayerLevelStreamingManager::HandleWholeLevel(
    engine::net::NetConnection* from, const std::vector<std::uint8_t>& zipped) {
  LevelEditorLevelData level;
  try {
    level = JsonMapping::Deserialize<LevelEditorLevelData>(StringUtils::Unzip(zipped), JsonSettings::Untyped());
  } catch (const std::exception& e) {
    return Refuse(from, std::string("unreadable level: ") + e.what());
  }
  const std::uint64_t uploadID = level.WorkshopUploadID;
  if (uploadID == 0) return Refuse(from, "level without a workshop id");
  if (level.LevelType != static_cast<LevelType>(kLastBotStandingLevelType)) {
    _lastError = kWrongLevelTypeMessage;
    engine::Debug::LogError(_lastError);
    return ChunkResult::Refused;
  }
  const bool onServer = engine::net::Network::IsServer();
  if (onServer && _announcedUploadIDs.count(uploadID) == 0)
    return Refuse(from, "level " + std::to_string(uploadID) + " was not announced by the host");

  _workshopIDToLevelDataDictionary[uploadID] = zipped;
  LevelDescription description;
  description.LevelID = std::to_string(uploadID);
  description.IsStreamedMultiplayerLevel = true;
  description.GeneratedUniqueID = level.GeneratedUniqueID.value_or("");
  description.LevelEditorDifficultyIndex = 0;
  _streamedLevels.push_back(description);
  if (LevelAdded) LevelAdded(description);
  _downloadTimedOutCallback = nullptr;
  if (auto callback = std::move(_downloadCompleteCallback)) {
    _downloadCompleteCallback = nullptr;
    callback();
  }
  if (onServer) {
    if (from) ServerReceivedLevelFromClient::Post(from, engine::net::Delivery::ReliableOrdered);
  } else {
    _isWaitingForServerToSendLevel = false;
  }
  _lastError.clear();
  return ChunkResult::LevelReceived;
}

inline bool MultiplayerLevelStreamingManager::AnswerDownloadRequest(const std::string& levelID,
                                                                    engine::net::NetConnection* from) {
  std::uint64_t id = 0;
  if (!from || !TryParseWorkshopID(levelID, id)) return false;
  const auto found = _workshopIDToLevelDataDictionary.find(id);
  if (found == _workshopIDToLevelDataDictionary.end()) return false;
  sendBytes(found->second, from);
  return true;
}

inline void MultiplayerLevelStreamingManager::OnEvent(SendLevelDataEvent& evnt) {
  const auto* token = dynamic_cast<const ByteArrayProtocolToken*>(evnt.BinaryLevelData());
  ReceiveChunk(evnt.raisedBy(), evnt.ChunkSize(), evnt.ChunkIndex(), evnt.TotalSize(), evnt.Complete(),
               token ? &token->ByteArray : nullptr);
}

inline void MultiplayerLevelStreamingManager::OnEvent(ClientRequestStreamingLevelDownload& evnt) {
  if (engine::net::Network::IsServer()) AnswerDownloadRequest(evnt.LevelID(), evnt.raisedBy());
}

inline void MultiplayerLevelStreamingManager::OnEvent(ServerReceivedLevelFromClient&) {
  _isSendingLevelToServer = false;
}

inline void MultiplayerLevelStreamingManager::AdvanceTime(float seconds) {
  for (auto it = _transfers.begin(); it != _transfers.end();) {
    it->second.idleSeconds += seconds;
    if (it->second.idleSeconds >= _transferTimeoutSeconds) {
      engine::Debug::LogWarning("Level stream timed out before its last chunk");
      it = _transfers.erase(it);
    } else {
      ++it;
    }
  }
  if (_isSendingLevelToServer && (_sendingSeconds += seconds) >= _transferTimeoutSeconds) {
    engine::Debug::LogWarning("Level upload was not acknowledged by the server");
    _isSendingLevelToServer = false;
  }
  if (_isWaitingForServerToSendLevel && (_waitingSeconds += seconds) >= _transferTimeoutSeconds) {
    engine::Debug::LogWarning("Server did not send the requested level " + _requestedLevelID);
    _isWaitingForServerToSendLevel = false;
    _downloadCompleteCallback = nullptr;
    if (auto timedOut = std::move(_downloadTimedOutCallback)) {
      _downloadTimedOutCallback = nullptr;
      timedOut(_requestedLevelID);
    }
  }
}

inline void MultiplayerLevelStreamingManager::Update() { AdvanceTime(engine::Time::unscaledDeltaTime()); }
