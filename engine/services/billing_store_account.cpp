#include "engine/services/billing_store_account.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/services/paths.h"

namespace engine {

namespace {
using Json = nlohmann::json;
constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
constexpr const char* kKeyAsset = "billing_simulator_test_key.pem";
}  // namespace

// --- the account's purchases ---------------------------------------------------------------------

std::string BillingStoreAccount::Path() {
  return BillingPlugin::StoreDir() + "/" + BillingPlugin::kPurchasesFile;
}

// False when the file is there but damaged: the store then sells nothing and writes nothing, so the
// account is never overwritten.
bool BillingStoreAccount::Load(std::vector<BillingPlugin::OwnedPurchase>& out) {
  out.clear();
  const std::string path = Path();
  if (!Paths::Exists(path)) return true;
  std::string text, why;
  if (!Paths::ReadFile(path, text, kMaxFileBytes, &why)) {
    Log::Error("[BillingSimulator] The store file " + path + " cannot be read (" + why + ")");
    return false;
  }
  Json j = Json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("purchases") || !j["purchases"].is_array()) {
    Log::Error("[BillingSimulator] The store file " + path + " is damaged");
    return false;
  }
  for (const auto& p : j["purchases"]) {
    auto text_of = [&](const char* k) { return p.is_object() && p.contains(k) && p[k].is_string(); };
    auto flag_of = [&](const char* k) { return !p.contains(k) || p[k].is_boolean(); };
    if (!text_of("productId") || !text_of("transactionId") || !text_of("data") || !text_of("signature") ||
        !flag_of("consumable") || !flag_of("consumed") || !flag_of("delivered") ||
        (p.contains("purchaseTime") && !p["purchaseTime"].is_number_integer())) {
      Log::Error("[BillingSimulator] The store file " + path + " holds a malformed purchase");
      out.clear();
      return false;
    }
    BillingPlugin::OwnedPurchase o;
    o.productId = p["productId"];
    o.transactionId = p["transactionId"];
    o.data = p["data"];
    o.signature = p["signature"];
    o.purchaseTime = p.value("purchaseTime", std::int64_t{0});
    o.consumable = p.value("consumable", false);
    o.consumed = p.value("consumed", false);
    o.delivered = p.value("delivered", false);
    out.push_back(std::move(o));
  }
  return true;
}

bool BillingStoreAccount::Store(const std::vector<BillingPlugin::OwnedPurchase>& purchases) {
  Json list = Json::array();
  for (const auto& o : purchases)
    list.push_back({{"productId", o.productId},
                    {"transactionId", o.transactionId},
                    {"purchaseTime", o.purchaseTime},
                    {"data", o.data},
                    {"signature", o.signature},
                    {"consumable", o.consumable},
                    {"consumed", o.consumed},
                    {"delivered", o.delivered}});
  Json j = {{"purchases", list}};
  return Paths::WriteFileAtomic(Path(), j.dump(2) + "\n");
}

// Marks the purchases with these transaction ids as answered.
void BillingStoreAccount::MarkDelivered(const std::vector<std::string>& transactionIds) {
  std::vector<BillingPlugin::OwnedPurchase> all;
  if (!Load(all)) return;
  bool changed = false;
  for (auto& o : all)
    if (!o.delivered &&
        std::find(transactionIds.begin(), transactionIds.end(), o.transactionId) != transactionIds.end())
      o.delivered = changed = true;
  if (changed) Store(all);
}

// --- signing -------------------------------------------------------------------------------------

namespace {

std::string Base64(const unsigned char* bytes, std::size_t n) {
  std::string out(4 * ((n + 2) / 3) + 1, '\0');
  int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes, static_cast<int>(n));
  out.resize(len > 0 ? static_cast<std::size_t>(len) : 0);
  return out;
}

}  // namespace

std::string BillingStoreAccount::Sign(const std::string& data) {
  static std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key = [] {
    std::string pem;
    std::string why;
    if (!Paths::ReadFile(Resources::AssetDir() + "/" + kKeyAsset, pem, 64 * 1024, &why))
      Log::Error(std::string("[BillingSimulator] The test key ") + kKeyAsset + " cannot be read: " + why);
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    EVP_PKEY* k = bio ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr;
    if (bio) BIO_free(bio);
    if (!k) Log::Error("[BillingSimulator] The test key is not a private key; purchases go unsigned");
    return std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>(k, &EVP_PKEY_free);
  }();
  if (!key) return {};
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  std::string sig;
  std::size_t len = 0;
  if (ctx && EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key.get()) == 1 &&
      EVP_DigestSign(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(data.data()), data.size()) ==
          1) {
    std::vector<unsigned char> raw(len);
    if (EVP_DigestSign(ctx, raw.data(), &len, reinterpret_cast<const unsigned char*>(data.data()),
                       data.size()) == 1)
      sig = Base64(raw.data(), len);
  }
  EVP_MD_CTX_free(ctx);
  return sig;
}

std::string BillingStoreAccount::NewTransactionId(const std::vector<BillingPlugin::OwnedPurchase>& account,
                                                  const std::string& productId, std::int64_t purchaseTimeMs) {
  const std::uint64_t sale = account.size() + 1;
  // FNV-1a over the product, the sale's number and its moment.
  std::uint64_t mix = 0xcbf29ce484222325ull;
  auto add = [&mix](const void* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      mix ^= static_cast<const unsigned char*>(bytes)[i];
      mix *= 0x100000001b3ull;
    }
  };
  add(productId.data(), productId.size());
  add(&sale, sizeof sale);
  add(&purchaseTimeMs, sizeof purchaseTimeMs);
  char buf[48];
  std::snprintf(buf, sizeof buf, "SIM.%04llu-%012llx", static_cast<unsigned long long>(sale % 10000),
                static_cast<unsigned long long>(mix & 0xffffffffffffull));
  return buf;
}

}  // namespace engine
