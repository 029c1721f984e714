// Hostile answers from the store, fed through the simulator's thread into the running client: each
// grants what one genuine delivery would, or nothing, and nothing crashes.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "engine/core/resources.h"
#include "services/purchasing/purchase_verifier.h"
#include "tests/services/purchasing_fixture.h"

namespace shamble {
namespace {

using test_support::PurchasingTest;

// A signature by a key that is not the store's.
std::string SignWithOtherKey(const std::string& data) {
  // Made once and kept for the whole process, since generating an RSA key is slow and the tests
  // here call this repeatedly.
  static EVP_PKEY* key = EVP_RSA_gen(2048);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  std::size_t len = 0;
  EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key);
  // With a null buffer this call only reports the largest signature length. The second call writes
  // the signature and sets len to the bytes really used.
  EVP_DigestSign(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  std::vector<unsigned char> raw(len);
  EVP_DigestSign(ctx, raw.data(), &len, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  EVP_MD_CTX_free(ctx);
  // Base64 turns every 3 bytes, rounded up, into 4 characters, and EVP_EncodeBlock also writes a
  // closing zero byte. A 256 byte signature needs 4 * 86 + 1 = 345 bytes, and the returned 344
  // cuts the zero off again.
  std::string b64(4 * ((len + 2) / 3) + 1, '\0');
  b64.resize(
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()), raw.data(), static_cast<int>(len)));
  return b64;
}

// One call of the store's purchase callback. The flags exist because a null pointer and an empty
// text are different inputs, which the strings alone could not express.
struct Delivery {
  const char* name;
  std::string pid, tx, first, second;
  bool nullFirst = false, nullSecond = false, nullIds = false;
};

class PurchaseCheckTest : public PurchasingTest {
 protected:
  // A genuine coin pack record, not yet delivered.
  engine::BillingPlugin::OwnedPurchase Genuine(const std::string& tx = "SIM.test-1") {
    return engine::BillingPlugin::MakeSignedPurchase("com.shamble.coins.small", tx, 1700000000000);
  }
  void Deliver(const Delivery& d, bool restore = false) {
    // The lambda borrows d and hands out pointers into its strings, so the delivery has to outlive
    // the call on the store's thread.
    Store()->RunOnStoreThread([&](const engine::BillingDelegates& cb) {
      auto fn = restore ? cb.HandleTransactionRestored : cb.HandleTransactionPurchased;
      fn(d.nullIds ? nullptr : d.pid.c_str(), d.nullIds ? nullptr : d.tx.c_str(),
         d.nullFirst ? nullptr : d.first.c_str(), d.nullSecond ? nullptr : d.second.c_str());
    });
    // The callback arrives on another thread, so the main loop needs frames to take the answer
    // over before a test looks at its effects.
    Frames(2);
  }
};

TEST_F(PurchaseCheckTest, ForgedOrDamagedPurchasesGrantAndConsumeNothing) {
  const auto g = Genuine();
  // Works on a copy and always changes the character: an A becomes B, anything else becomes A. The
  // result still uses Base64 letters, so a flipped signature decodes and fails only as a
  // signature.
  auto flip = [](std::string s, std::size_t i) {
    s[i] = s[i] == 'A' ? 'B' : 'A';
    return s;
  };
  // Ten thousand brackets, signed with the test key below, so the signature holds and the text
  // gets as far as the JSON parser.
  const std::string nested = std::string(5000, '[') + std::string(5000, ']');
  // Every expected field has a matching value, so only the depth can get this record refused: the
  // object plus six arrays makes seven levels.
  const std::string deep =
      R"({"productId":"com.shamble.coins.small","transactionId":"SIM.test-1","purchaseTime":1,"x":[[[[[[1]]]]]]})";
  // Carries the same transaction id as the genuine record, which leaves the product as the only
  // mismatch.
  const std::string otherRecord =
      engine::BillingPlugin::MakeSignedPurchase("com.shamble.coins.large", "SIM.test-1", 1).data;
  // Each entry departs from the genuine purchase in one respect, so a grant points at the check
  // that let it through. Entries whose record text is replaced are signed again when the test is
  // about the content and not the signature.
  const std::vector<Delivery> cases = {
      {"another key", g.productId, g.transactionId, g.data, SignWithOtherKey(g.data)},
      {"a byte of the record", g.productId, g.transactionId, flip(g.data, 20), g.signature},
      {"a byte of the signature", g.productId, g.transactionId, g.data, flip(g.signature, 10)},
      {"bad Base64", g.productId, g.transactionId, g.data, "!!!not base64!!!"},
      {"Base64 with blanks", g.productId, g.transactionId, g.data,
       g.signature.substr(0, 8) + " " + g.signature.substr(9)},
      {"null texts", g.productId, g.transactionId, "", "", true, true},
      {"null ids", "", "", g.data, g.signature, false, false, true},
      {"deeply nested record, signed", g.productId, g.transactionId, nested,
       engine::BillingPlugin::SignWithTestKey(nested)},
      {"nested past the limit, signed", g.productId, g.transactionId, deep,
       engine::BillingPlugin::SignWithTestKey(deep)},
      {"not JSON, signed", g.productId, g.transactionId, "coins!",
       engine::BillingPlugin::SignWithTestKey("coins!")},
      {"callback names another product", "com.shamble.coins.large", g.transactionId, g.data, g.signature},
      {"record names another product", g.productId, g.transactionId, otherRecord,
       engine::BillingPlugin::SignWithTestKey(otherRecord)},
      {"callback names another transaction", g.productId, "SIM.other", g.data, g.signature},
      {"huge record", g.productId, g.transactionId, std::string(1 << 20, 'x'), g.signature},
  };
  Start();
  // The restore callback must apply the same checks as the purchase callback. All 28 deliveries go
  // to one running client, so anything left over from an earlier one would show up in a later one.
  for (bool restore : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (restore ? " (restore)" : ""));
      // A fresh capture for each delivery, so the error count of 1 belongs to this case alone.
      engine::LogCapture log;
      Store()->ClearCalls();
      Deliver(c, restore);
      EXPECT_EQ(Coins(), 0);
      EXPECT_TRUE(Granted().empty());
      EXPECT_EQ(ConsumeCalls(), 0);
      EXPECT_EQ(tutorial.purchases, 0);
      EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
      // The transaction is named, never the purchase data.
      if (!c.nullIds) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Identifier: " + c.tx + "]"));
      }
      for (const auto& line : log.lines()) {
        // Short texts are left out because they would match by accident: an empty string is found
        // in every line, and "coins!" could be part of ordinary wording.
        if (c.first.size() > 8) {
          EXPECT_EQ(line.text.find(c.first), std::string::npos);
        }
        if (c.second.size() > 8) {
          EXPECT_EQ(line.text.find(c.second), std::string::npos);
        }
      }
    }
  }
  // No purchase was under way: no dialog either.
  EXPECT_EQ(screens.Count("dialog PURCHASE_FAILED/NO_CHARGE below"), 0);
  // The genuine one afterwards is granted once.
  Deliver({"genuine", g.productId, g.transactionId, g.data, g.signature});
  // Uses the transaction id that most of the refused deliveries carried, so it also shows that a
  // refusal does not record the id as granted.
  EXPECT_EQ(Coins(), 1000);
}

TEST_F(PurchaseCheckTest, AForgedPurchaseEndsThePurchaseUnderWayAsFailed) {
  Start();
  // The store takes the order and never answers, which keeps the purchase under way until the
  // forged delivery arrives.
  Scripts({{"purchase", "silence"}});
  Buy("CoinsSmall");
  const auto g = Genuine();
  Deliver({"forged", g.productId, g.transactionId, g.data, SignWithOtherKey(g.data)});
  // The dialog is raised while the indicator is still on, and the indicator is switched off last.
  EXPECT_EQ(screens.seen, (std::vector<std::string>{"indicator on", "dialog PURCHASE_FAILED/NO_CHARGE below",
                                                    "indicator off"}));
  EXPECT_EQ(Coins(), 0);
}

TEST_F(PurchaseCheckTest, AProductNotInTheCatalogueGrantsAndConsumesNothing) {
  Start();
  // The signature is valid here, so the purchase gets past the verifier and is stopped only by the
  // missing catalogue entry.
  const auto o = engine::BillingPlugin::MakeSignedPurchase("com.other.game.gems", "SIM.x", 1);
  Deliver({"unknown", o.productId, o.transactionId, o.data, o.signature});
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(Granted().empty());
  EXPECT_EQ(ConsumeCalls(), 0);
}

TEST_F(PurchaseCheckTest, AForgedPurchaseInTheStoreFileStaysUnconsumedAndGrantsNothing) {
  auto forged = Genuine("SIM.forged");
  // Marked consumable so that the unconsumed state checked at the end comes from the refusal and
  // not from the kind of product.
  forged.consumable = true;
  forged.signature = SignWithOtherKey(forged.data);
  // Written before the start, because the client is handed the store's undelivered purchases while
  // it starts.
  ASSERT_TRUE(engine::BillingPlugin::WritePurchases({forged}));
  engine::LogCapture log;
  Start();
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SIM.forged"));
  EXPECT_FALSE(engine::BillingPlugin::ReadPurchases()[0].consumed);
  EXPECT_TRUE(screens.seen.empty() || screens.Count("dialog PURCHASE_FAILED/NO_CHARGE below") == 0);
}

TEST_F(PurchaseCheckTest, ProductAnswersWithNoRecordsOrANullPointerAreEmpty) {
  // Starts without asking for products, so the answers counted below are the four sent by this
  // test.
  Start(false);
  PurchasingManager* m = PurchasingManager::Instance();
  int answers = 0;
  // A value no answer here can produce, so reading 0 proves that the handler ran.
  std::size_t received = 99;
  m->OnProductsReceived.Add([&](const std::vector<MarketProduct>& p) {
    ++answers;
    received = p.size();
  });
  engine::MarketProductInternal one{"com.shamble.coins.small", "t", "d", "$1", 1, "USD"};
  engine::MarketProductInternal nulls{nullptr, nullptr, nullptr, nullptr, 0, nullptr};
  engine::LogCapture log;
  // A null pointer with a count of 3, a count of 0 and a negative count must each arrive as an
  // empty list, without the pointer being read.
  for (const auto& answer : std::vector<std::pair<const engine::MarketProductInternal*, int>>{
           {nullptr, 3}, {&one, 0}, {&one, -5}}) {
    Store()->RunOnStoreThread(
        [&](const engine::BillingDelegates& d) { d.HandleProductReceived(answer.first, answer.second); });
    Frames(1);
    EXPECT_EQ(received, 0u);
  }
  // A record made of null texts still counts as one product, and none of its fields may be treated
  // as a string without a check.
  Store()->RunOnStoreThread([&](const engine::BillingDelegates& d) { d.HandleProductReceived(&nulls, 1); });
  Frames(1);
  EXPECT_EQ(answers, 4);
  EXPECT_EQ(received, 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_TRUE(log.Contains("Products Received: [Count: 0]."));
}

TEST_F(PurchaseCheckTest, AMissingOrMalformedPublicKeyIsOneErrorAtStartAndGrantsNothing) {
  // One key is empty and the other has the PEM frame around text that is no key, so both the
  // absent and the unparsable setting are covered.
  for (const char* key : {"", "-----BEGIN PUBLIC KEY-----\nnot a key\n-----END PUBLIC KEY-----\n"}) {
    SCOPED_TRACE(key);
    // The shipped assets with the setting changed.
    const std::string assets = data.string() + "/assets";
    std::filesystem::remove_all(assets);
    std::filesystem::copy(engine::Resources::AssetDir(), assets, std::filesystem::copy_options::recursive);
    auto settings = nlohmann::json::parse(std::ifstream(assets + "/settings.json"));
    settings["billing"]["AndroidBillingPublicKey"] = key;
    std::ofstream(assets + "/settings.json") << settings.dump();
    // Remembered because the next pass copies from the current asset folder. Without the restore
    // at the end of the loop it would copy the altered folder onto itself.
    const std::string shipped = engine::Resources::AssetDir();
    engine::Resources::SetAssetDir(assets);
    std::filesystem::remove_all(StoreDir());
    std::filesystem::create_directories(StoreDir());
    engine::LogCapture log;
    // The engine is reset after the asset folder is switched, so the start below reads the changed
    // settings.
    engine::Engine::Reset();
    LanguageData::Initialize();
    Start();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AndroidBillingPublicKey"));
    log.Clear();
    Buy("CoinsSmall");
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(ConsumeCalls(), 0);
    // The store has charged and keeps the purchase unconsumed, so it is not lost by the missing
    // key.
    EXPECT_FALSE(engine::BillingPlugin::ReadPurchases()[0].consumed);
    engine::Resources::SetAssetDir(shipped);
    engine::Engine::Reset();
  }
}

// Four characters give three bytes, and each closing = takes one byte away.
TEST(PurchaseVerifierTest, StrictBase64) {
  std::string out;
  EXPECT_TRUE(PurchaseVerifier::DecodeBase64("TWFu", out));
  EXPECT_EQ(out, "Man");
  EXPECT_TRUE(PurchaseVerifier::DecodeBase64("TWE=", out));
  EXPECT_EQ(out, "Ma");
  EXPECT_TRUE(PurchaseVerifier::DecodeBase64("TQ==", out));
  EXPECT_EQ(out, "M");
  // Refused are an empty text, a length that is no multiple of four, padding that is too long or
  // not at the end, a line break and the URL alphabet's minus. TR== and TWF= look well formed but
  // have non-zero bits left over: R is 010001, of which only the first two bits belong to the
  // byte, while Q in TQ== is 010000.
  for (const char* bad : {"", "TWF", "TW=u", "T===", "TWE=TWFu", "TR==", "TWF=", "TW\nFu", "TWF-"})
    EXPECT_FALSE(PurchaseVerifier::DecodeBase64(bad, out)) << bad;
}

}  // namespace
}  // namespace shamble
