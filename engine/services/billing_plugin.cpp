#include "engine/services/billing_plugin.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/services/billing_store_account.h"
#include "engine/services/device_clock.h"
#include "engine/services/paths.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kListingAsset = "billing_store";

// The store's own thread: runs one job at a time for the main thread, which waits for it, so answers
// come from another thread yet in a fixed order on the virtual clock.
class StoreThread {
 public:
  ~StoreThread() { Stop(); }
  void Run(const std::function<void()>& job) {
    std::unique_lock lock(m_);
    if (!thread_.joinable()) {
      stop_ = false;
      thread_ = std::thread([this] { Loop(); });
    }
    job_ = &job;
    cv_.notify_all();
    cv_.wait(lock, [this] { return job_ == nullptr; });
  }
  void Stop() {
    {
      std::lock_guard lock(m_);
      if (!thread_.joinable()) return;
      stop_ = true;
      cv_.notify_all();
    }
    thread_.join();
  }

 private:
  void Loop() {
    std::unique_lock lock(m_);
    for (;;) {
      cv_.wait(lock, [this] { return stop_ || job_ != nullptr; });
      if (stop_) return;
      const std::function<void()>* job = job_;
      lock.unlock();
      (*job)();
      lock.lock();
      job_ = nullptr;
      cv_.notify_all();
    }
  }
  std::mutex m_;
  std::condition_variable cv_;
  const std::function<void()>* job_ = nullptr;
  bool stop_ = false;
  std::thread thread_;
};

struct Answer {
  long long due;
  std::function<void()> send;
};

struct ListedProduct {
  std::string id, title, description, price, locale;
  float priceValue = 0;
};

struct State {
  BillingDelegates delegates;
  std::vector<std::string> calls;
  std::deque<Answer> answers;
  long long frame = 0;
  bool frameHooked = false;
  bool setUp = false;
  bool logging = false;
  // Product ids the game asked for as consumables / non-consumables.
  std::vector<std::string> consumables, nonConsumables;
  std::string storeDirOverride;
  std::function<void(const std::string&)> observer;
  StoreThread thread;
};

State& S() {
  static State state;
  return state;
}

void SimLog(const std::string& text) {
  if (S().logging) Log::Info("[BillingSimulator] " + text);
}

void Record(std::string call) {
  State& s = S();
  s.calls.push_back(std::move(call));
  if (s.observer) s.observer(s.calls.back());
}

std::string Joined(const std::vector<std::string>& v) {
  std::string s = "[";
  for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + v[i];
  return s + "]";
}

// A fresh engine (tests) is a restarted phone: answers not yet sent are gone, the store is not set up.
[[maybe_unused]] const bool kResetHook = [] {
  Engine::resetting().Add([] {
    State& s = S();
    s.answers.clear();
    s.frameHooked = false;
    s.setUp = false;
    s.consumables.clear();
    s.nonConsumables.clear();
  });
  return true;
}();

void Tick();

void Schedule(int frames, std::function<void()> send) {
  State& s = S();
  if (!s.frameHooked) {
    Engine::frameBegin().Add([] { Tick(); });
    s.frameHooked = true;
  }
  s.answers.push_back({s.frame + std::max(frames, 1), std::move(send)});
}

void RunDue(bool all) {
  State& s = S();
  // In the order they were scheduled; answers scheduled while these run wait for their own frame.
  std::vector<Answer> due;
  for (auto it = s.answers.begin(); it != s.answers.end();) {
    if (all || it->due <= s.frame) {
      due.push_back(std::move(*it));
      it = s.answers.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& a : due)
    if (a.send) a.send();
}

void Tick() {
  ++S().frame;
  RunDue(false);
}

// Calls a callback on the store's thread; the texts it gets are overwritten and freed once it returns.
void OnStoreThread(const std::function<void()>& call) {
  S().thread.Run(call);
}

void Scrub(std::string& s) {
  std::fill(s.begin(), s.end(), '#');
  s.clear();
  s.shrink_to_fit();
}

// --- scripts -------------------------------------------------------------------------------------

Json ReadScripts() {
  const std::string path = BillingPlugin::StoreDir() + "/" + BillingPlugin::kScriptsFile;
  if (!Paths::Exists(path)) return Json::object();
  std::string text, why;
  if (!Paths::ReadFile(path, text, 64 * 1024, &why)) {
    Log::Error("[BillingSimulator] The scripts file " + path + " cannot be read (" + why +
               "); the default script plays");
    return Json::object();
  }
  Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) {
    Log::Error("[BillingSimulator] The scripts file " + path +
               " is not a JSON object; the default script plays");
    return Json::object();
  }
  return j;
}

std::string ScriptText(const Json& j, const char* key, const std::string& fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

int AnswerFrames(const Json& j) {
  auto it = j.find("answerFrames");
  if (it == j.end() || !it->is_number_integer()) return 3;
  return static_cast<int>(std::clamp<std::int64_t>(it->get<std::int64_t>(), 1, 600));
}

std::string PurchaseScript(const Json& j, const std::string& productId) {
  if (auto p = j.find("purchases"); p != j.end() && p->is_object()) {
    auto it = p->find(productId);
    if (it != p->end() && it->is_string()) return it->get<std::string>();
  }
  return ScriptText(j, "purchase", "success");
}

// --- listing -------------------------------------------------------------------------------------

std::vector<ListedProduct> Listing() {
  std::vector<ListedProduct> out;
  const auto* j = Resources::Json(kListingAsset);
  if (!j || !j->is_object() || !j->contains("products") || !(*j)["products"].is_array()) return out;
  for (const auto& p : (*j)["products"]) {
    if (!p.is_object() || !p.contains("id") || !p["id"].is_string()) continue;
    ListedProduct lp;
    lp.id = p["id"].get<std::string>();
    lp.title = p.value("title", "");
    lp.description = p.value("description", "");
    lp.price = p.value("price", "");
    lp.locale = p.value("locale", "");
    lp.priceValue = p.value("priceValue", 0.0f);
    out.push_back(std::move(lp));
  }
  return out;
}

bool Listed(const std::string& id) {
  for (const auto& p : Listing())
    if (p.id == id) return true;
  return false;
}

// --- answers -------------------------------------------------------------------------------------

void SendTransaction(BillingTransactionCallback cb, const BillingPlugin::OwnedPurchase& o) {
  std::string pid = o.productId, tx = o.transactionId, first = o.data, second = o.signature;
  OnStoreThread([&] {
    if (cb) cb(pid.c_str(), tx.c_str(), first.c_str(), second.c_str());
    Scrub(pid), Scrub(tx), Scrub(first), Scrub(second);
  });
}

void SendFailure(const std::string& productId, int code) {
  std::string pid = productId, tx;
  auto cb = S().delegates.HandleTransactionFailed;
  OnStoreThread([&] {
    if (cb) cb(pid.c_str(), tx.c_str(), code);
    Scrub(pid);
  });
}

void SendMessage(BillingMessageCallback cb, std::string message) {
  OnStoreThread([&] {
    if (cb) cb(message.c_str());
    Scrub(message);
  });
}

void SendBasic(BillingBasicCallback cb) {
  OnStoreThread([&] {
    if (cb) cb();
  });
}

bool IsConsumable(const std::string& productId) {
  const State& s = S();
  return std::find(s.consumables.begin(), s.consumables.end(), productId) != s.consumables.end();
}

bool Ready(const char* call) {
  if (S().setUp) return true;
  Log::Warning(std::string("[BillingSimulator] \"") + call + "\" while the store is not set up: ignored");
  return false;
}

}  // namespace

void nSetDelegates(BillingBasicCallback initializationSucceeded, BillingMessageCallback initializationFailed,
                   BillingProductsCallback productReceived, BillingBasicCallback productFailed,
                   BillingTransactionCallback transactionPurchased,
                   BillingTransactionCallback transactionRestored,
                   BillingTransactionFailedCallback transactionFailed, BillingBasicCallback finishSucceeded,
                   BillingRestoreCallback restoreSucceeded, BillingMessageCallback restoreFailed) {
  S().delegates = {initializationSucceeded, initializationFailed, productReceived,   productFailed,
                   transactionPurchased,    transactionRestored,  transactionFailed, finishSucceeded,
                   restoreSucceeded,        restoreFailed};
}

BillingPlugin* BillingPlugin::getInstance() {
  static BillingPlugin plugin;
  return &plugin;
}

std::string BillingPlugin::StoreDir() {
  std::string dir = S().storeDirOverride;
  if (dir.empty()) {
    const char* env = std::getenv("SHAMBLE_STORE_DIR");
    if (env && *env) dir = env;
  }
  if (dir.empty()) {
    fs::path data = fs::path(Paths::DataDirPath()).lexically_normal();
    if (!data.has_filename()) data = data.parent_path();
    dir = (data.parent_path() / "shamble-store").string();
  }
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    fs::create_directories(dir, ec);
    if (ec) Log::Error("[BillingSimulator] Cannot create the store folder " + dir + ": " + ec.message());
  }
  return dir;
}

void BillingPlugin::SetStoreDir(std::string dir) {
  S().storeDirOverride = std::move(dir);
}

void BillingPlugin::setupBilling(void*, const std::string& publicKey, bool loggingEnabled) {
  State& s = S();
  Record("setupBilling");
  s.logging = loggingEnabled;
  (void)publicKey;  // the store checks nothing with it; the game does
  Json scripts = ReadScripts();
  const int frames = std::max(1, AnswerFrames(scripts) - 2);
  if (ScriptText(scripts, "setup", "success") == "failure") {
    s.setUp = false;
    std::string message = ScriptText(scripts, "setupError", "Billing service unavailable on device.");
    Schedule(frames, [message] { SendMessage(S().delegates.HandleInitializationFailed, message); });
    return;
  }
  const bool redeliver = !scripts.contains("redeliver") || scripts["redeliver"] != false;
  // Calls made from now on are answered after the set-up's own answer.
  s.setUp = true;
  Schedule(frames, [redeliver] {
    SendBasic(S().delegates.HandleInitializationSucceeded);
    if (!redeliver) return;
    // Purchases of the account not yet consumed come again: every consumable, and any purchase that
    // was charged but never answered.
    std::vector<OwnedPurchase> all;
    if (!BillingStoreAccount::Load(all)) return;
    std::vector<std::string> sent;
    for (const auto& o : all) {
      if (o.consumed || (!o.consumable && o.delivered)) continue;
      SimLog("Delivering again: " + o.transactionId);
      SendTransaction(S().delegates.HandleTransactionPurchased, o);
      sent.push_back(o.transactionId);
    }
    BillingStoreAccount::MarkDelivered(sent);
  });
}

void BillingPlugin::requestProducts(const std::vector<std::string>& consumables,
                                    const std::vector<std::string>& nonConsumables) {
  State& s = S();
  Record("requestProducts(" + Joined(consumables) + ", " + Joined(nonConsumables) + ")");
  if (!Ready("requestProducts")) return;
  for (const auto& id : consumables)
    if (!IsConsumable(id)) s.consumables.push_back(id);
  for (const auto& id : nonConsumables) s.nonConsumables.push_back(id);
  Json scripts = ReadScripts();
  const std::string script = ScriptText(scripts, "products", "success");
  if (script == "silence") return;
  if (script == "failure") {
    Schedule(AnswerFrames(scripts) - 1, [] { SendBasic(S().delegates.HandleProductFailed); });
    return;
  }
  std::vector<std::string> wanted = consumables;
  wanted.insert(wanted.end(), nonConsumables.begin(), nonConsumables.end());
  Schedule(AnswerFrames(scripts) - 1, [wanted] {
    std::vector<ListedProduct> listing = Listing();
    std::vector<ListedProduct> found;
    for (const auto& id : wanted)
      for (const auto& p : listing)
        if (p.id == id) found.push_back(p);
    auto cb = S().delegates.HandleProductReceived;
    OnStoreThread([&] {
      std::vector<MarketProductInternal> records;
      for (const auto& p : found)
        records.push_back({p.id.c_str(), p.title.c_str(), p.description.c_str(), p.price.c_str(),
                           p.priceValue, p.locale.c_str()});
      if (cb) cb(records.data(), static_cast<int>(records.size()));
      for (auto& p : found)
        Scrub(p.id), Scrub(p.title), Scrub(p.description), Scrub(p.price), Scrub(p.locale);
      std::fill(records.begin(), records.end(),
                MarketProductInternal{nullptr, nullptr, nullptr, nullptr, 0, nullptr});
    });
  });
}

void BillingPlugin::purchaseProduct(const std::string& productIdentifier) {
  Record("purchaseProduct(" + productIdentifier + ")");
  if (!Ready("purchaseProduct")) return;
  Json scripts = ReadScripts();
  const std::string script = PurchaseScript(scripts, productIdentifier);
  if (script == "silence") return;
  Schedule(AnswerFrames(scripts), [productIdentifier, script] {
    if (script == "cancel") return SendFailure(productIdentifier, kUserCanceled);
    if (script == "failure") return SendFailure(productIdentifier, kError);
    if (!Listed(productIdentifier)) return SendFailure(productIdentifier, kItemUnavailable);
    std::vector<OwnedPurchase> all;
    if (!BillingStoreAccount::Load(all)) return SendFailure(productIdentifier, kError);
    for (const auto& o : all)
      if (o.productId == productIdentifier && !o.consumed) {
        SimLog("Already owned: " + productIdentifier);
        return SendFailure(productIdentifier, kItemAlreadyOwned);
      }
    // The charge is kept, not yet answered, before the answer goes out: a game killed now finds it
    // at the next set-up, whatever its kind. It counts as answered once the answer has been handed over.
    const std::int64_t now = DeviceClock::UtcNowMicros() / 1000;
    OwnedPurchase o = MakeSignedPurchase(
        productIdentifier, BillingStoreAccount::NewTransactionId(all, productIdentifier, now), now);
    o.consumable = IsConsumable(productIdentifier);
    all.push_back(o);
    if (!BillingStoreAccount::Store(all)) return SendFailure(productIdentifier, kError);
    SimLog("Charged " + productIdentifier + ": " + o.transactionId);
    if (script == "pending") return;
    SendTransaction(S().delegates.HandleTransactionPurchased, o);
    BillingStoreAccount::MarkDelivered({o.transactionId});
  });
}

void BillingPlugin::consumeProduct(const std::string& productID) {
  Record("consumeProduct(" + productID + ")");
  if (!Ready("consumeProduct")) return;
  Json scripts = ReadScripts();
  if (ScriptText(scripts, "consume", "success") == "silence") return;
  Schedule(AnswerFrames(scripts) - 1, [productID] {
    std::vector<OwnedPurchase> all;
    if (!BillingStoreAccount::Load(all)) return;
    for (auto& o : all)
      if (o.productId == productID && !o.consumed) {
        o.consumed = true;
        if (!BillingStoreAccount::Store(all)) return;
        SimLog("Consumed " + o.transactionId);
        return SendBasic(S().delegates.FinishTransactionSucceeded);
      }
    SimLog("Nothing of " + productID + " to consume");
  });
}

void BillingPlugin::restorePurchases() {
  Record("restorePurchases");
  if (!Ready("restorePurchases")) return;
  Json scripts = ReadScripts();
  const std::string script = ScriptText(scripts, "restore", "success");
  if (script == "silence") return;
  if (script == "failure") {
    std::string message = ScriptText(scripts, "restoreError", "Restore failed.");
    Schedule(AnswerFrames(scripts) - 1, [message] { SendMessage(S().delegates.RestoreFailed, message); });
    return;
  }
  Schedule(AnswerFrames(scripts) - 1, [] {
    std::vector<OwnedPurchase> all;
    if (!BillingStoreAccount::Load(all))
      return SendMessage(S().delegates.RestoreFailed, "The store account cannot be read.");
    std::vector<std::string> sent;
    for (const auto& o : all) {
      if (o.consumed) continue;
      SendTransaction(S().delegates.HandleTransactionRestored, o);
      sent.push_back(o.transactionId);
    }
    BillingStoreAccount::MarkDelivered(sent);
    int count = static_cast<int>(sent.size());
    auto cb = S().delegates.RestoreSucceeded;
    OnStoreThread([&] {
      if (cb) cb(count);
    });
  });
}

void BillingPlugin::closeBilling() {
  State& s = S();
  Record("closeBilling");
  s.answers.clear();
  s.setUp = false;
}

std::vector<std::string> BillingPlugin::Calls() const {
  return S().calls;
}
void BillingPlugin::ClearCalls() {
  S().calls.clear();
}
void BillingPlugin::SetCallObserver(std::function<void(const std::string&)> observer) {
  S().observer = std::move(observer);
}
int BillingPlugin::PendingAnswers() const {
  return static_cast<int>(S().answers.size());
}

std::vector<BillingPlugin::OwnedPurchase> BillingPlugin::ReadPurchases() {
  std::vector<OwnedPurchase> all;
  BillingStoreAccount::Load(all);
  return all;
}

bool BillingPlugin::WritePurchases(const std::vector<OwnedPurchase>& purchases) {
  return BillingStoreAccount::Store(purchases);
}

BillingPlugin::OwnedPurchase BillingPlugin::MakeSignedPurchase(const std::string& productId,
                                                               const std::string& transactionId,
                                                               std::int64_t purchaseTime) {
  OwnedPurchase o;
  o.productId = productId;
  o.transactionId = transactionId;
  o.purchaseTime = purchaseTime;
  o.data =
      Json{{"productId", productId}, {"transactionId", transactionId}, {"purchaseTime", purchaseTime}}.dump();
  o.signature = BillingStoreAccount::Sign(o.data);
  return o;
}

void BillingPlugin::RunOnStoreThread(const std::function<void(const BillingDelegates&)>& call) {
  BillingDelegates d = S().delegates;
  OnStoreThread([&] { call(d); });
}

std::string BillingPlugin::SignWithTestKey(const std::string& data) {
  return BillingStoreAccount::Sign(data);
}

void BillingPlugin::FlushAnswers() {
  RunDue(true);
}

}  // namespace engine
