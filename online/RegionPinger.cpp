/*
 * Runs one latency request at a time and moves it forward from Update. On the fetched path a
 * request waits for addresses, then moves them in batches from _gameyeTargets to _gameyePings, and
 * ends in finishGameye or failGameye, which clear up through cancelGameye. On the legacy path
 * endpoints go from a queue to _activePings, and _waitingForPings counts down to the completion.
 * Both write into the caller's list through _collectedRegionPings. _requestGeneration grows with
 * each cancel, so that an answer to an earlier request can be recognised.
 */
#include "online/RegionPinger.h"

#include <algorithm>
#include <exception>

#include "core/GameVersionManager.h"
#include "core/persistence/FeatureFlag.h"
#include "core/persistence/FeatureFlagManager.h"
#include "engine/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "online/CustomPing.h"
#include "online/LegacyRegionPing.h"
#include "online/OnlineDeploymentSettings.h"

namespace {

constexpr const char* NoConnection = "connectionErrorNoConnection";

void sortByPingTime(std::vector<RegionPing>& pings) {
  std::stable_sort(pings.begin(), pings.end(),
                   [](const RegionPing& a, const RegionPing& b) { return a.PingTime < b.PingTime; });
}

}  // namespace

const std::vector<std::pair<CustomRegion, std::string>>& RegionPinger::_regionsToAwsPingHosts() {
  // Built on the first call and kept, so later changes to the settings are not seen.
  static const std::vector<std::pair<CustomRegion, std::string>> table = [] {
    constexpr CustomRegion order[] = {CustomRegion::USEast, CustomRegion::USWest,  CustomRegion::Australia,
                                      CustomRegion::Brazil, CustomRegion::EUWest,  CustomRegion::EUEast,
                                      CustomRegion::Japan,  CustomRegion::AsiaEast};
    const std::vector<std::string>& urls = OnlineDeploymentSettings::Get().LegacyRegionPingUrls;
    std::vector<std::pair<CustomRegion, std::string>> out;
    // Regions and urls are matched by position alone. A short list leaves the rest without one:
    // with five urls the last three regions get an empty string.
    for (std::size_t i = 0; i < std::size(order); ++i) out.emplace_back(order[i], i < urls.size() ? urls[i] : "");
    return out;
  }();
  return table;
}

bool RegionPinger::UseGameyeIps() const {
  const FeatureFlag& flag = FeatureFlag::UseGameyeProvidedIpsForRegionPings();
  const FeatureFlagManager* flags = FeatureFlagManager::Instance();
  return flags != nullptr ? flags->IsFeatureEnabled(flag) : flag.DefaultValue();
}

float RegionPinger::CurrentTime() const { return engine::Time::realtimeSinceStartup(); }

int RegionPinger::MaxPingsPerBatch() const { return GameVersionManager::IsSwitchBuild() ? 4 : 8; }

std::unique_ptr<IRegionLatencyPing> RegionPinger::createPing(const std::string& address) {
  return std::make_unique<CustomPing>(address);
}

void RegionPinger::fetchIps(GameRequestType gameType, RegionPingIpsClient::SuccessCallback onSuccess,
                            RegionPingIpsClient::ErrorCallback onError) {
  RegionPingIpsClient::GetRegionPingIps(gameType, std::move(onSuccess), std::move(onError));
}

void RegionPinger::GetRegionPings(const std::vector<CustomRegion>& regions, std::vector<RegionPing>& regionPings,
                                  GameRequestType gameType, CompleteCallback onComplete, ErrorCallback onError) {
  // Drops the former request without running its callbacks, and must come before the new state is
  // set because it resets the same fields.
  stopAll();
  _usingGameye = UseGameyeIps();
  _onComplete = std::move(onComplete);
  _onError = std::move(onError);
  // The list is not cleared here: results are merged into or added to whatever it holds.
  _collectedRegionPings = &regionPings;
  if (!_usingGameye) {
    beginLegacyPings();
    return;
  }
  _requestedRegions = regions;
  // Set before fetchIps, which may answer before it returns; onIpsFetched ignores an answer while
  // these flags are off.
  _gameyePending = true;
  _fetchingIps = true;
  _pingStartTime = CurrentTime();
  const int generation = _requestGeneration;
  // The answer may come after the pinger is gone, so the callbacks test this reference before they
  // touch a member.
  const engine::Ref<RegionPinger> self(this);
  try {
    fetchIps(
        gameType,
        [self, generation](const GetRegionPingIpsResponse& response) {
          if (self) self->onIpsFetched(generation, response);
        },
        [self, generation](const std::string& message) {
          if (self && self->_gameyePending && self->_fetchingIps && self->_requestGeneration == generation)
            self->failGameye(message);
        });
  } catch (const std::exception& e) {
    // Tested again, since a callback may have ended the request before the exception; the caller
    // must not hear of it twice.
    if (_gameyePending && _requestGeneration == generation) failGameye(e.what());
  }
}

void RegionPinger::onIpsFetched(int generation, const GetRegionPingIpsResponse& response) {
  // Lets in only the first answer to the current request. If the request with generation 1 times
  // out, cancelGameye raises the generation to 2 and an answer carrying 1 is dropped.
  if (!_gameyePending || !_fetchingIps || generation != _requestGeneration) return;
  std::vector<RegionPingTarget> targets = RegionPingIpsClient::GetTargets(response, _requestedRegions);
  if (targets.empty()) {
    failGameye("No valid IPs found for the requested regions.");
    return;
  }
  _gameyeTargets.assign(std::make_move_iterator(targets.begin()), std::make_move_iterator(targets.end()));
  _fetchingIps = false;
  // The clock starts anew, so the time spent fetching does not shorten the wait for pings; the
  // first batch is due at once.
  _pingStartTime = CurrentTime();
  _nextPingBatchTime = _pingStartTime;
}

void RegionPinger::Update() {
  if (_usingGameye) {
    updateGameye();
  } else {
    updateLegacy();
  }
}

void RegionPinger::updateGameye() {
  if (!_gameyePending) return;
  const float now = CurrentTime();
  if (_fetchingIps) {
    // _fetchingIps is still set here, so finishGameye goes on to the failure.
    if (now - _pingStartTime >= FetchIpsTimeout) finishGameye();
    return;
  }
  if (now - _pingStartTime >= WaitForPingsTimeout) {
    finishGameye();
    return;
  }
  if (!_gameyeTargets.empty() && now >= _nextPingBatchTime) {
    // With 20 targets and a batch of 8, 8 start at once, 8 about a second later and the last 4 a
    // second after that.
    for (int i = 0, batch = MaxPingsPerBatch(); i < batch && !_gameyeTargets.empty(); ++i) {
      const RegionPingTarget target = std::move(_gameyeTargets.front());
      _gameyeTargets.pop_front();
      _gameyePings.push_back(GameyeActivePing{target.Region, createPing(target.Ip)});
    }
    _nextPingBatchTime = now + 1.0f;
  }
  // Walks backwards, so erasing an entry does not shift those still to be visited.
  for (std::size_t i = _gameyePings.size(); i-- > 0;) {
    GameyeActivePing& active = _gameyePings[i];
    if (active.Ping && !active.Ping->IsDone()) continue;
    if (active.Ping && active.Ping->Succeeded() && _collectedRegionPings != nullptr)
      RegionPingIpsClient::AddLatency(*_collectedRegionPings, active.Region, active.Ping->TimeMs());
    if (active.Ping) active.Ping->Dispose();
    _gameyePings.erase(_gameyePings.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (_gameyeTargets.empty() && _gameyePings.empty()) finishGameye();
}

void RegionPinger::finishGameye() {
  // Partial results are enough: on a timeout with one region measured the request still completes.
  if (!_fetchingIps && _collectedRegionPings != nullptr && !_collectedRegionPings->empty()) {
    sortByPingTime(*_collectedRegionPings);
    // Taken out before cancelGameye clears it and run last, so a new request started from the
    // callback is not wiped by the cleanup.
    const CompleteCallback onComplete = std::move(_onComplete);
    cancelGameye();
    if (onComplete) onComplete();
    return;
  }
  failGameye("No region ping results were available before the timeout.");
}

void RegionPinger::failGameye(const std::string& reason) {
  // The reason goes to the log only; the caller gets the fixed key.
  engine::Debug::LogWarning("RegionPinger: {}", reason);
  const ErrorCallback onError = std::move(_onError);
  cancelGameye();
  if (onError) onError(NoConnection);
}

void RegionPinger::cancelGameye() {
  _gameyePending = false;
  _fetchingIps = false;
  ++_requestGeneration;
  for (GameyeActivePing& active : _gameyePings)
    if (active.Ping) active.Ping->Dispose();
  _gameyePings.clear();
  _gameyeTargets.clear();
  _onComplete = nullptr;
  _onError = nullptr;
  _collectedRegionPings = nullptr;
}

void RegionPinger::beginLegacyPings() {
  disposeLegacy();
  _waitingForPings = 0;
  _pingStartTime = CurrentTime();
  std::lock_guard<std::mutex> guard(_hostLookupLock);
  _multithreadedHostsToIPs.clear();
  for (const auto& [region, url] : _regionsToAwsPingHosts()) {
    std::string host = url;
    if (const auto scheme = host.find("://"); scheme != std::string::npos) host.erase(0, scheme + 3);
    if (const auto slash = host.find('/'); slash != std::string::npos) host.erase(slash);
    _multithreadedHostsToIPs.push_back(RegionHostURL{::RegionHost{region, host}, url});
  }
  _waitingForPings += static_cast<int>(_regionsToAwsPingHosts().size());
}

void RegionPinger::updateLegacy() {
  if (!_onComplete) return;
  const auto complete = [this] {
    const CompleteCallback onComplete = std::move(_onComplete);
    _onComplete = nullptr;
    _onError = nullptr;
    _collectedRegionPings = nullptr;
    if (onComplete) onComplete();
  };
  if (CurrentTime() - _pingStartTime > WaitForPingsTimeout) {
    disposeLegacy();
    _waitingForPings = 0;
    // Pings still running are dropped, and the list may be empty when the completion runs.
    complete();
    return;
  }
  std::lock_guard<std::mutex> guard(_hostLookupLock);
  if (!_multithreadedHostsToIPs.empty()) {
    const RegionHostURL next = std::move(_multithreadedHostsToIPs.front());
    _multithreadedHostsToIPs.pop_front();
    _activePings.push_back(ActiveRegionPing{next.RegionHost.Region, std::make_unique<LegacyRegionPing>(next.url)});
  }
  for (std::size_t i = 0; i < _activePings.size(); ++i) {
    ActiveRegionPing& active = _activePings[i];
    if (!active.Ping->IsDone()) continue;
    // An endpoint that gave no answer at all measured nothing.
    if (active.Ping->Succeeded() && _collectedRegionPings != nullptr) {
      _collectedRegionPings->push_back(RegionPing{active.Ping->TimeMs(), active.Region, false});
      // Sorted after each result, so the list is in order whenever the timeout strikes.
      sortByPingTime(*_collectedRegionPings);
    }
    active.Ping->Dispose();
    _activePings.erase(_activePings.begin() + static_cast<std::ptrdiff_t>(i));
    // A failed ping counts down too, or one dead endpoint would hold the request until the
    // timeout.
    if (--_waitingForPings <= 0) complete();
    // One finished ping per frame; going on would also skip the entry that moved into the erased
    // place.
    break;
  }
}

void RegionPinger::disposeLegacy() {
  for (ActiveRegionPing& active : _activePings)
    if (active.Ping) active.Ping->Dispose();
  _activePings.clear();
}

void RegionPinger::stopAll() {
  cancelGameye();
  disposeLegacy();
  {
    std::lock_guard<std::mutex> guard(_hostLookupLock);
    _multithreadedHostsToIPs.clear();
  }
  _waitingForPings = 0;
  _onComplete = nullptr;
  _onError = nullptr;
  _collectedRegionPings = nullptr;
}

// A pending request ends silently: neither callback runs.
void RegionPinger::OnDestroy() { stopAll(); }
