// Keeps a test off the network: while an OfflineHttp lives, every HTTP request gets the same canned
// answer at once (by default the trusted-time server's empty 204), and the network is back when it
// goes.
#pragma once

#include <string>
#include <utility>

#include "engine/services/http.h"

namespace engine::test_support {

class OfflineHttp {
 public:
  // The date the tests' time server gives when they want one.
  static constexpr const char* kServerDate = "Tue, 29 Dec 2026 08:00:00 GMT";

  // The time server's answer: 204 with no body, with a "date" header when one is given.
  static HttpResponse NoContent(std::string date = "") {
    HttpResponse r;
    r.status = 204;
    if (!date.empty()) r.headers["date"] = std::move(date);
    return r;
  }
  // The same with kServerDate.
  static HttpResponse DatedNoContent() { return NoContent(kServerDate); }
  // No answer at all (as when the server cannot be reached).
  static HttpResponse Unreachable() {
    HttpResponse r;
    r.error = true;
    return r;
  }

  explicit OfflineHttp(HttpResponse answer = NoContent()) { Install(std::move(answer)); }
  ~OfflineHttp() { Http::ResetTransport(); }
  OfflineHttp(const OfflineHttp&) = delete;
  OfflineHttp& operator=(const OfflineHttp&) = delete;

  // The same without a scope, for fixtures that put the network back themselves.
  static void Install(HttpResponse answer = NoContent()) {
    // The answer is kept here and the transport holds only its address, so that the copy of the
    // transport made for each request allocates nothing (an answer without headers or body is then
    // given without allocating too).
    HttpResponse& kept = Kept();
    kept = std::move(answer);
    Http::SetTransport([&kept](const std::string&, const HttpOptions&) { return kept; });
  }

 private:
  static HttpResponse& Kept() {
    static HttpResponse answer;
    return answer;
  }
};

}  // namespace engine::test_support
