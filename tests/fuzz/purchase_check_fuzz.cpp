// Fuzzes the check every store purchase passes before anything is granted: the strict Base64 of the
// signature, the RSA signature under the billing public key, and the purchase record's JSON with the
// ids it must name.
//
// The input is four texts split at NUL bytes: product id, transaction id, record, signature. The first
// byte picks the mode: even bytes hand the four over as they are; odd bytes sign the record with the
// simulated store's test key first, so the record reader sees inputs that pass the signature.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/services/billing_plugin.h"
#include "services/purchasing/purchase_verifier.h"

namespace {

const shamble::PurchaseVerifier& Verifier() {
  static const shamble::PurchaseVerifier verifier = [] {
    engine::Log::SetPrintToStderr(false);
    const auto* settings = engine::Resources::Json("settings");
    std::string key;
    if (settings && settings->contains("billing"))
      key = (*settings)["billing"].value("AndroidBillingPublicKey", "");
    return shamble::PurchaseVerifier(key);
  }();
  return verifier;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool sign = data[0] & 1;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<std::string> parts;
  while (parts.size() < 3) {
    const auto nul = rest.find('\0');
    if (nul == std::string_view::npos) break;
    parts.emplace_back(rest.substr(0, nul));
    rest.remove_prefix(nul + 1);
  }
  parts.emplace_back(rest);
  parts.resize(4);
  if (sign) parts[3] = engine::BillingPlugin::SignWithTestKey(parts[2]);

  const shamble::PurchaseVerifier& v = Verifier();
  if (!v.HasKey()) std::abort();
  const auto result = v.Check(parts[0], parts[1], parts[2], parts[3]);
  if (result == shamble::PurchaseVerifier::Result::Ok) {
    // A record that passes names exactly the callback's ids.
    const auto record = nlohmann::json::parse(parts[2], nullptr, false);
    if (!record.is_object() || record.value("productId", "\x01") != parts[0] ||
        record.value("transactionId", "\x01") != parts[1])
      std::abort();
  }
  std::string out;
  shamble::PurchaseVerifier::DecodeBase64(parts[3], out);
  return 0;
}
