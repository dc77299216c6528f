#pragma once
// A running network: one peer's role (server, client, or single-player local
// server), its connections, entities, event queue and tick. Everything runs on
// the main thread, one tick per fixed step (NetworkModule calls Tick from
// OnFixedStepBegin); packets go out every sendInterval ticks.
//
// The single-player local server runs the same code as a server and sends
// nothing. Generated types reach the active session through Network (the
// static facade) or NetSession::Active().

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/net/NetCommand.h"
#include "engine/net/NetConnection.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetEvent.h"
#include "engine/net/NetListener.h"
#include "engine/net/NetState.h"
#include "engine/net/Packet.h"
#include "engine/net/Transport.h"
#include "engine/net/TypeDescriptor.h"

namespace engine::net {

enum class NetRole : std::uint8_t { None, Server, Client, SinglePlayer };

struct NetConfig {
  int simulationRate = 60;  // ticks a second, one per fixed step
  int sendInterval = 3;     // a packet every this many ticks
  int maxConnections = 32;
  bool autoAccept = true;           // false: OnConnectRequest answers with Accept / Refuse
  float connectRetry = 0.25f;       // seconds between connect requests
  float connectTimeout = 5.0f;      // seconds before a connect attempt fails
  float connectionTimeout = 10.0f;  // seconds of silence before a link is dropped
  std::string bindAddress = "0.0.0.0";
};

class NetSession {
 public:
  // Builds what an entity of a template needs on this peer (its object,
  // listeners, transform bindings). Called on every peer when the entity is
  // created, before it is attached.
  using EntityBuilder = std::function<void(NetEntity&)>;
  // Registers the descriptors, token classes and templates at each start.
  using EnvironmentSetup = std::function<void(NetSession&)>;
  using SceneLoader = std::function<void(const std::string&)>;
  // Undoes what the builder made (destroys the entity's object), after detach.
  using EntityTeardown = std::function<void(NetEntity&)>;

  NetSession();
  ~NetSession();
  NetSession(const NetSession&) = delete;
  NetSession& operator=(const NetSession&) = delete;

  // The session game code talks to (the last started one, or the one ticking).
  static NetSession* Active();
  static void SetActive(NetSession* session);
  // Makes a session active for a scope (tests with several peers in one process).
  class Scope {
   public:
    explicit Scope(NetSession& session) : _previous(Active()) { SetActive(&session); }
    ~Scope() { SetActive(_previous); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    NetSession* _previous;
  };

  static void SetEnvironmentSetup(EnvironmentSetup setup);
  // Runs when a session shuts down, after its type tables were emptied.
  static void SetEnvironmentReset(std::function<void()> reset);

  // ---- roles
  bool StartServer(std::unique_ptr<ITransport> transport, std::uint16_t port, const NetConfig& config = {});
  bool StartClient(std::unique_ptr<ITransport> transport, const NetConfig& config = {});
  bool StartSinglePlayer(const NetConfig& config = {});
  // Client: reach a server, sending the connect token.
  void Connect(const std::string& host, std::uint16_t port, TokenPtr connectToken = nullptr);
  // Server: answer a pending connect request (see NetConfig::autoAccept).
  void Accept(const NetEndpoint& endpoint, TokenPtr acceptToken = nullptr);
  void Refuse(const NetEndpoint& endpoint, TokenPtr refusalToken = nullptr);
  void Disconnect(NetConnection& connection, TokenPtr reason = nullptr);
  // Disconnects everyone, then ends the session; `done` runs at the end.
  void Shutdown(std::function<void()> done = {});

  NetRole role() const { return _role; }
  bool IsRunning() const { return _role != NetRole::None; }
  bool IsServer() const { return _role == NetRole::Server || _role == NetRole::SinglePlayer; }
  bool IsClient() const { return _role == NetRole::Client; }
  bool IsSinglePlayer() const { return _role == NetRole::SinglePlayer; }
  // A server is connected while it runs; a client once accepted.
  bool IsConnected() const;
  const NetConfig& config() const { return _config; }
  std::uint16_t localPort() const;

  // ---- time
  // The server's frame: counted on the server, estimated on clients from the
  // server's packets.
  int ServerFrame() const { return _serverFrame; }
  float ServerTime() const { return static_cast<float>(_serverFrame) / static_cast<float>(_config.simulationRate); }
  int localFrame() const { return _localFrame; }
  double localTime() const { return _localTime; }
  // One network tick: receive, simulate, deliver events, send on send ticks.
  void Tick();

  // ---- types
  TypeRegistry& registry() { return _registry; }
  bool RegisterType(const TypeDescriptor& descriptor) { return _registry.Register(descriptor); }
  bool RegisterTemplate(int templateId, const TypeKey& stateKey, std::string name = {}, EntityBuilder builder = {});
  // A pooled event or command by type key (null when not registered).
  NetObject* CreateByKey(const TypeKey& key);
  NetCommand* CreateCommand(const TypeKey& key);

  // ---- entities
  // Server: a new entity of the template at the pose (NetException on a client;
  // null and logged when the template is unknown).
  NetEntity* Instantiate(int templateId, const Vector3& position = {},
                         const Quaternion& rotation = Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
  // The same, with `builder` making what the entity needs on this peer in
  // place of the template's own builder (clients still use theirs).
  NetEntity* InstantiateWith(int templateId, const Vector3& position, const Quaternion& rotation,
                             const EntityBuilder& builder);
  void Destroy(NetEntity* entity);
  // Takes the entity off the network on this peer and leaves its object to
  // the game: its listeners are told they are detached, no teardown runs. On
  // the server the clients lose their copies as on Destroy; a client forgets
  // only its own copy. During a tick the entity goes after the callbacks.
  void Detach(NetEntity* entity);
  NetEntity* FindEntity(NetworkId id) const;
  const std::vector<NetEntity*>& entities() const { return _entityList; }

  // ---- connections
  const std::vector<NetConnection*>& connections() const { return _connectionList; }
  NetConnection* FindConnection(std::uint32_t connectionId) const;
  // Client: the link to the server.
  NetConnection* server() const;

  // ---- listeners
  void AddGlobalListener(NetworkCallbacks& listener);
  void RemoveGlobalListener(NetworkCallbacks& listener);
  // Listeners of every session (the global callback behaviours of a scene).
  static void AddSceneListener(NetworkCallbacks& listener);
  static void RemoveSceneListener(NetworkCallbacks& listener);
  void SetEntityTeardown(EntityTeardown teardown);

  // ---- scenes
  // Server: loads the scene here and on every client.
  void LoadScene(const std::string& scene);
  void SetSceneLoader(SceneLoader loader) { _sceneLoader = std::move(loader); }
  const std::string& currentScene() const { return _scene; }

  // ---- session lists (hosted games reported by a matchmaker)
  void SetSessionList(std::vector<SessionInfo> sessions);
  const std::vector<SessionInfo>& sessionList() const { return _sessionList; }

  // ---- used by events, states and entities
  void QueueEvent(NetEvent& event);
  void ReleaseEvent(NetEvent& event);
  void ReleaseCommand(NetCommand* command);
  // Reads every packet from a buffer as if it came from the connection (tests
  // and fuzzing); false when it was rejected.
  bool ReceiveDatagram(NetConnection& connection, std::span<const std::uint8_t> datagram);

 public:
  // Internal state (defined in NetSession.cpp).
  friend class NetEntity;
  friend class NetConnection;
  friend struct NetSessionDetail;
  struct Impl;

 private:
  bool Start(NetRole role, std::unique_ptr<ITransport> transport, std::uint16_t port, const NetConfig& config);
  void Remove(NetEntity* entity, bool keepObject);
  NetEntity* InstantiateWith(int templateId, const Vector3& position, const Quaternion& rotation,
                             const EntityBuilder* builder);

  std::unique_ptr<Impl> _impl;

  NetRole _role = NetRole::None;
  NetConfig _config;
  int _serverFrame = 0;
  int _localFrame = 0;
  double _localTime = 0;
  TypeRegistry _registry;
  std::vector<NetEntity*> _entityList;
  std::vector<NetConnection*> _connectionList;
  std::vector<SessionInfo> _sessionList;
  std::string _scene;
  SceneLoader _sceneLoader;
};

// Static facade over the active session, as game code calls it.
class Network {
 public:
  static NetSession* session() { return NetSession::Active(); }
  static bool IsRunning() { return session() && session()->IsRunning(); }
  static bool IsServer() { return session() && session()->IsServer(); }
  static bool IsClient() { return session() && session()->IsClient(); }
  static bool IsConnected() { return session() && session()->IsConnected(); }
  static bool IsSinglePlayer() { return session() && session()->IsSinglePlayer(); }
  static int ServerFrame() { return session() ? session()->ServerFrame() : 0; }
  static float ServerTime() { return session() ? session()->ServerTime() : 0.0f; }
  static NetEntity* Instantiate(int templateId, const Vector3& position,
                                const Quaternion& rotation = Quaternion(0.0f, 0.0f, 0.0f, 1.0f)) {
    return session() ? session()->Instantiate(templateId, position, rotation) : nullptr;
  }
  static void Destroy(NetEntity* entity) {
    if (session()) session()->Destroy(entity);
  }
  static NetEntity* FindEntity(NetworkId id) { return session() ? session()->FindEntity(id) : nullptr; }
};

}  // namespace engine::net
