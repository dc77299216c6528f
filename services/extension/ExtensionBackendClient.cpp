/*
 * Builds the addresses and requests for the extension's backend from the stored configuration. The
 * request methods fill in an HttpRequest and hand it to send, which checks the address, applies
 * the time and size limits and passes it to the shared HttpClient. Database calls build their URL
 * from the database root, function calls from the functions base, and both carry the id token as a
 * query parameter. Event streams bypass send, so OpenStream makes the address check itself.
 * Nothing here waits for an answer: callers poll the returned response or stream.
 */
#include "services/extension/ExtensionBackendClient.h"

#include <nlohmann/json.hpp>

namespace services::extension {

namespace {

bool IsLoopbackHost(std::string_view host) {
  // Drops the port before comparing, so "localhost:8080" is compared as "localhost". Without a
  // colon the whole text is kept.
  const std::size_t colon = host.find(':');
  host = host.substr(0, colon);
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// A fresh connection, closed afterwards, and no cached answer.
void NoKeepAlive(HttpRequest& request) {
  request.headers.emplace_back("Connection", "close");
  request.headers.emplace_back("Cache-Control", "no-cache");
}

std::shared_ptr<HttpResponse> Refused(const std::string& why) {
  auto response = std::make_shared<HttpResponse>();
  response->error = why;
  // The response is completed before it is returned, so a caller polling it sees a finished
  // request with an error and needs no separate path for refusals.
  response->Complete();
  return response;
}

}  // namespace

bool ExtensionBackendClient::IsSafeAddress(std::string_view url) {
  if (url.starts_with("https://")) return true;
  if (!url.starts_with("http://")) return false;
  std::string_view rest = url.substr(7);
  return IsLoopbackHost(rest.substr(0, rest.find('/')));
}

std::string ExtensionBackendClient::Redacted(std::string_view url) {
  const std::size_t query = url.find('?');
  if (query == std::string_view::npos) return std::string(url);
  std::string out(url.substr(0, query + 1));
  std::string_view rest = url.substr(query + 1);
  bool first = true;
  while (true) {
    // Walks the query pair by pair. "?print=pretty&auth=abc" comes out as
    // "?print=pretty&auth=...", with order and other parameters unchanged.
    const std::size_t amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    const std::string_view key = pair.substr(0, pair.find('='));
    // A flag rather than a look at the output decides on the separator, so empty pairs keep their
    // "&" and the logged address retains its shape.
    if (!first) out += '&';
    first = false;
    if (key == "auth" || key == "firebaseJWT" || key == "key") {
      out.append(key);
      out += "=...";
    } else {
      out.append(pair);
    }
    if (amp == std::string_view::npos) break;
    rest = rest.substr(amp + 1);
  }
  return out;
}

std::string ExtensionBackendClient::EncodePathPiece(std::string_view piece) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : piece) {
    // char may be signed, and a byte above 127 would then give a negative index into kHex. As
    // unsigned, 0xC3 splits into 12 and 3 and becomes "%C3".
    const auto byte = static_cast<unsigned char>(c);
    // Everything outside this set is escaped, including "." as "%2E" and "/" as "%2F", so a piece
    // cannot add a level to the path. Encode pieces one at a time, not a joined path, or its
    // separators are escaped too.
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-' ||
        byte == '_') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

std::string ExtensionBackendClient::DatabaseRoot() const {
  std::string root = _config.DatabaseRootTemplate;
  const std::size_t slot = root.find("{db}");
  if (slot != std::string::npos) root.replace(slot, 4, _config.DatabaseID);
  // Callers append their path directly, so the root must end in a slash. An empty template yields
  // just "/", which the address check refuses.
  if (root.empty() || root.back() != '/') root += '/';
  return root;
}

std::string ExtensionBackendClient::DatabaseAddress(std::string_view path, std::string_view idToken) const {
  // The path is inserted unchanged: it must come without a leading slash and with its pieces
  // already encoded. The token is encoded here.
  return DatabaseRoot() + std::string(path) + ".json?auth=" + HttpClient::FormEncode(idToken);
}

std::string ExtensionBackendClient::StreamAddress(std::string_view path, std::string_view idToken) const {
  return DatabaseRoot() + std::string(path) + ".json?print=pretty&auth=" + HttpClient::FormEncode(idToken);
}

std::string ExtensionBackendClient::functionsBase() const {
  const std::string& base = _config.FunctionsBaseURL;
  if (base.starts_with("http://") || base.starts_with("https://")) return base;
  // A scheme is added only when the setting has none: "localhost:5001/app" gets http,
  // "example.com/app" gets https.
  return (IsLoopbackHost(base.substr(0, base.find('/'))) ? "http://" : "https://") + base;
}

std::string ExtensionBackendClient::FunctionAddress(std::string_view pathStartingWithSlash,
                                                    std::optional<std::string_view> idToken) const {
  std::string url = functionsBase() + std::string(pathStartingWithSlash);
  // No token leaves the parameter out, while an empty one still adds "?firebaseJWT=". The path
  // must not bring a query of its own, since the "?" is added here.
  if (idToken.has_value()) url += "?firebaseJWT=" + HttpClient::FormEncode(*idToken);
  return url;
}

std::shared_ptr<HttpResponse> ExtensionBackendClient::send(HttpRequest request) const {
  // The check comes before anything is sent, so a refused request does not reach the network. New
  // request methods should go through here too.
  if (!IsSafeAddress(request.url)) return Refused("the address is neither https nor on this machine");
  // Both limits are set here, replacing whatever the request held.
  request.timeoutSeconds = TimeoutSeconds;
  request.maxBodyBytes = MaxBodyBytes;
  return HttpClient::Default().Send(std::move(request));
}

std::shared_ptr<HttpResponse> ExtensionBackendClient::SignUp() const {
  HttpRequest request;
  request.method = "POST";
  request.url =
      _config.AuthHost + "/identitytoolkit/v3/relyingparty/signupNewUser?key=" + HttpClient::FormEncode(_config.APIKey);
  request.contentType = "application/json";
  request.body = R"({"returnSecureToken":true})";
  return send(std::move(request));
}

std::shared_ptr<HttpResponse> ExtensionBackendClient::RefreshToken(const std::string& refreshToken) const {
  HttpRequest request;
  request.method = "POST";
  request.url = _config.TokenHost + "/v1/token?key=" + HttpClient::FormEncode(_config.APIKey);
  request.contentType = "application/x-www-form-urlencoded";
  // The field-list form encodes names and values, so characters such as "&" or "+" in a token
  // cannot break the form.
  request.body = HttpClient::FormEncode(HttpFields{{"grant_type", "refresh_token"}, {"refresh_token", refreshToken}});
  return send(std::move(request));
}

std::shared_ptr<HttpResponse> ExtensionBackendClient::RegisterStreamer(const std::string& oauthToken,
                                                                       const std::string& firebaseUid) const {
  HttpRequest request;
  request.method = "POST";
  // No token goes into the query; the values travel in the JSON body.
  request.url = FunctionAddress("/registerTwitchUsername", std::nullopt);
  request.contentType = "application/json";
  // ordered_json keeps the keys in the order they are added; the plain json type would sort them.
  nlohmann::ordered_json body;
  body["oauthToken"] = oauthToken;
  body["firebaseIdToken"] = firebaseUid;
  // Writes compact JSON with non-ASCII characters escaped. dump throws if a string is not valid
  // UTF-8.
  request.body = body.dump(-1, ' ', true);
  return send(std::move(request));
}

std::shared_ptr<HttpResponse> ExtensionBackendClient::CallFunction(std::string_view pathStartingWithSlash,
                                                                   const std::string& idToken,
                                                                   const std::optional<std::string>& jsonBody) const {
  HttpRequest request;
  request.method = "POST";
  request.url = FunctionAddress(pathStartingWithSlash, idToken);
  NoKeepAlive(request);
  // Without a value the POST has neither body nor content type; an empty string still sets the
  // content type.
  if (jsonBody.has_value()) {
    request.contentType = "application/json";
    request.body = *jsonBody;
  }
  return send(std::move(request));
}

std::shared_ptr<HttpResponse> ExtensionBackendClient::Put(std::string_view path, const std::string& json,
                                                          const std::string& idToken) const {
  HttpRequest request;
  request.method = "PUT";
  request.url = DatabaseAddress(path, idToken);
  request.contentType = "application/json";
  // The text is sent as given, so the caller must pass a complete JSON value: a string needs its
  // quotes.
  request.body = json;
  NoKeepAlive(request);
  return send(std::move(request));
}

std::shared_ptr<HttpResponse> ExtensionBackendClient::Delete(std::string_view path, const std::string& idToken) const {
  HttpRequest request;
  request.method = "DELETE";
  request.url = DatabaseAddress(path, idToken);
  NoKeepAlive(request);
  return send(std::move(request));
}

std::unique_ptr<EventSourceClient> ExtensionBackendClient::OpenStream(std::string_view path,
                                                                      const std::string& idToken) const {
  auto stream = std::make_unique<EventSourceClient>();
  const std::string url = StreamAddress(path, idToken);
  // A refused address leaves the stream unopened: IsOpen is false and Poll delivers nothing, not
  // even an error event, so callers should test IsOpen.
  if (IsSafeAddress(url)) stream->Open(url, _config.Proxy);
  return stream;
}

}  // namespace services::extension
