#pragma once
// Measures the client's latency to each server region before a match is
// asked for. Two ways, chosen per request by the feature flag
// UseGameyeProvidedIpsForRegionPings: the hosting provider's addresses
// (fetched from the backend, then timed as TCP connects, at most a batch a
// second, for at most 10 s after they arrive; a region's result is its
// fastest address), or the legacy web endpoints (one GET per region, one
// started and one taken per frame, at most 10 s). Exactly one of the
// completion and the error ("connectionErrorNoConnection") runs per request;
// the legacy way never fails. The matchmaking manager adds one to its object
// for a measurement and destroys it afterwards.
//
// The flag, the clock, the batch size, the measurement of one address and the
// address fetch are virtual, so that a derived pinger can replace them.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "online/CustomRegion.h"
#include "online/GameRequestType.h"
#include "online/IRegionLatencyPing.h"
#include "online/RegionPing.h"
#include "online/RegionPingIpsClient.h"

struct ActiveRegionPing {
  CustomRegion Region = CustomRegion::USEast;
  std::unique_ptr<IRegionLatencyPing> Ping;
};

struct RegionHost {
  CustomRegion Region = CustomRegion::USEast;
  std::string Host;
};

struct RegionHostURL {
  ::RegionHost RegionHost;
  std::string url;
};

class RegionPinger : public engine::Behaviour {
 public:
  using CompleteCallback = std::function<void()>;
  using ErrorCallback = std::function<void(const std::string&)>;

  static constexpr float FetchIpsTimeout = 15.0f;
  static constexpr float WaitForPingsTimeout = 10.0f;
  static constexpr int TcpPort = 443;

  struct GameyeActivePing {
    CustomRegion Region = CustomRegion::USEast;
    std::unique_ptr<IRegionLatencyPing> Ping;
  };

  // Stops whatever this pinger was doing and starts measuring `regions` (the
  // legacy way measures all eight) into `regionPings`, which the caller keeps
  // alive until a callback ran or the pinger is gone.
  void GetRegionPings(const std::vector<CustomRegion>& regions, std::vector<RegionPing>& regionPings,
                      GameRequestType gameType, CompleteCallback onComplete, ErrorCallback onError);

  // The legacy endpoints by region, in table order (from the deployment settings).
  static const std::vector<std::pair<CustomRegion, std::string>>& _regionsToAwsPingHosts();

  bool IsPending() const { return _gameyePending || (!_usingGameye && _onComplete != nullptr); }
  bool IsFetchingIps() const { return _fetchingIps; }
  int RequestGeneration() const { return _requestGeneration; }
  std::size_t QueuedTargets() const { return _gameyeTargets.size(); }
  std::size_t RunningPings() const { return _usingGameye ? _gameyePings.size() : _activePings.size(); }

 protected:
  virtual bool UseGameyeIps() const;
  // Real time since start, seconds.
  virtual float CurrentTime() const;
  virtual int MaxPingsPerBatch() const;
  virtual std::unique_ptr<IRegionLatencyPing> createPing(const std::string& address);
  virtual void fetchIps(GameRequestType gameType, RegionPingIpsClient::SuccessCallback onSuccess,
                        RegionPingIpsClient::ErrorCallback onError);
  virtual void beginLegacyPings();
  // The measurement's step, every frame.
  void Update() override;
  void OnDestroy() override;

 private:
  void stopAll();
  void onIpsFetched(int generation, const GetRegionPingIpsResponse& response);
  void updateGameye();
  void updateLegacy();
  void finishGameye();
  void failGameye(const std::string& reason);
  void cancelGameye();
  void disposeLegacy();

  CompleteCallback _onComplete;
  ErrorCallback _onError;
  std::vector<RegionPing>* _collectedRegionPings = nullptr;
  std::vector<ActiveRegionPing> _activePings;
  int _waitingForPings = 0;
  float _pingStartTime = 0.0f;
  std::deque<RegionHostURL> _multithreadedHostsToIPs;
  std::mutex _hostLookupLock;
  bool _usingGameye = false;
  bool _gameyePending = false;
  bool _fetchingIps = false;
  int _requestGeneration = 0;
  std::deque<RegionPingTarget> _gameyeTargets;
  std::vector<GameyeActivePing> _gameyePings;
  std::optional<std::vector<CustomRegion>> _requestedRegions;
  float _nextPingBatchTime = 0.0f;
};
