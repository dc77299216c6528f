#pragma once
// The protocol of the stream extension's backend (an authentication service,
// a realtime database and a few cloud functions): anonymous sign-up, token
// refresh, the streamer's registration, database writes and deletes with the
// id token in the query, event streams on database paths, and function
// calls. Addresses come from settings; a base address must be https, or
// plain http on this machine, so no token leaves the machine in the clear.
// Every request times out after 10 s and refuses answers over 1 MiB.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/extension/EventSourceClient.h"
#include "services/http/HttpClient.h"

namespace services::extension {

struct ExtensionBackendConfig {
  // The authentication service's sign-up and token hosts ("https://host").
  std::string AuthHost;
  std::string TokenHost;
  // The cloud functions' address without scheme ("host/prefix"); https is
  // used, or http for a loopback host.
  std::string FunctionsBaseURL;
  // The database root with "{db}" for the database id ("https://{db}.example.com/").
  std::string DatabaseRootTemplate;
  std::string DatabaseID;
  std::string APIKey;
  // A debugging proxy for the event streams (development builds only; the
  // web requests take the process's proxy); empty: none.
  std::string Proxy;
};

class ExtensionBackendClient {
 public:
  static constexpr long TimeoutSeconds = 10;
  static constexpr std::size_t MaxBodyBytes = 1 << 20;

  void Configure(const ExtensionBackendConfig& config) { _config = config; }
  const ExtensionBackendConfig& Config() const { return _config; }

  // Whether an address may carry tokens: https, or http to this machine.
  static bool IsSafeAddress(std::string_view url);
  // The address with the values of "auth", "firebaseJWT" and "key" cut out, for logs.
  static std::string Redacted(std::string_view url);
  // A database path's piece (a viewer name, a list name) percent-encoded.
  static std::string EncodePathPiece(std::string_view piece);

  std::string DatabaseRoot() const;
  std::string DatabaseAddress(std::string_view path, std::string_view idToken) const;
  std::string StreamAddress(std::string_view path, std::string_view idToken) const;
  std::string FunctionAddress(std::string_view pathStartingWithSlash, std::optional<std::string_view> idToken) const;

  // Each sends at once and answers the response to poll (a refused one fails at once with its reason).
  std::shared_ptr<HttpResponse> SignUp() const;
  std::shared_ptr<HttpResponse> RefreshToken(const std::string& refreshToken) const;
  std::shared_ptr<HttpResponse> RegisterStreamer(const std::string& oauthToken, const std::string& firebaseUid) const;
  std::shared_ptr<HttpResponse> CallFunction(std::string_view pathStartingWithSlash, const std::string& idToken,
                                             const std::optional<std::string>& jsonBody) const;
  std::shared_ptr<HttpResponse> Put(std::string_view path, const std::string& json, const std::string& idToken) const;
  std::shared_ptr<HttpResponse> Delete(std::string_view path, const std::string& idToken) const;
  // A stream on a database path, already opened.
  std::unique_ptr<EventSourceClient> OpenStream(std::string_view path, const std::string& idToken) const;

 private:
  std::shared_ptr<HttpResponse> send(HttpRequest request) const;
  std::string functionsBase() const;
  ExtensionBackendConfig _config;
};

}  // namespace services::extension
