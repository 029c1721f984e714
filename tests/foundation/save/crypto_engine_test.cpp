#include "foundation/save/crypto_engine.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace shamble {
namespace {

constexpr const char* kKey = "t3qh-w5kd-r9cx2m";

// Reference values made with the OpenSSL command-line tool (des-ede-ecb, the key's 16 bytes).
struct KnownAnswer {
  const char* plain;
  const char* base64;
};
constexpr KnownAnswer kKnownAnswers[] = {
    {"", "ijeMleK266I="},
    {"12345678", "jtUTqUkX6IqKN4yV4rbrog=="},  // a whole block: a full block of padding follows
    {"{\"a\":1}", "WVF4Bc8HWUk="},
    {"{\"SessionCount\": 1}", "TOmGqzahbq/rpmHMjhaHFGe0jQOufsjm"},
};

TEST(CryptoEngine, MatchesKnownAnswersBothWays) {
  for (const auto& ka : kKnownAnswers) {
    SCOPED_TRACE(ka.plain);
    auto encrypted = CryptoEngine::Encrypt(ka.plain, kKey);
    ASSERT_TRUE(encrypted);
    EXPECT_EQ(*encrypted, ka.base64);
    auto decrypted = CryptoEngine::Decrypt(ka.base64, kKey);
    ASSERT_TRUE(decrypted);
    EXPECT_EQ(*decrypted, ka.plain);
  }
}

TEST(CryptoEngine, RoundTripsEveryLengthAroundTheBlockSize) {
  std::string text;
  for (int n = 0; n <= 40; ++n) {
    auto encrypted = CryptoEngine::Encrypt(text, kKey);
    ASSERT_TRUE(encrypted);
    EXPECT_EQ(encrypted->find('\n'), std::string::npos);
    EXPECT_EQ(encrypted->size() % 4, 0u);
    auto decrypted = CryptoEngine::Decrypt(*encrypted, kKey);
    ASSERT_TRUE(decrypted) << n;
    EXPECT_EQ(*decrypted, text);
    text += static_cast<char>('a' + n % 26);
  }
}

TEST(CryptoEngine, RefusesKeysThatAreNotSixteenBytes) {
  EXPECT_FALSE(CryptoEngine::Encrypt("x", "t3qh-w5kd-r9cx2"));
  EXPECT_FALSE(CryptoEngine::Encrypt("x", "t3qh-w5kd-r9cx2mm"));
  EXPECT_FALSE(CryptoEngine::Decrypt("ijeMleK266I=", ""));
}

TEST(CryptoEngine, RejectsDamagedCiphertext) {
  // Wrong key: the padding check of the last block fails.
  EXPECT_FALSE(CryptoEngine::Decrypt("jtUTqUkX6IqKN4yV4rbrog==", "aaaa-bbbb-cccccc"));
  // Not a whole number of blocks (4 bytes), and no block at all.
  EXPECT_FALSE(CryptoEngine::Decrypt("AAAAAA==", kKey));
  EXPECT_FALSE(CryptoEngine::Decrypt("", kKey));
}

TEST(CryptoEngine, Base64DecodeIsStrict) {
  struct Case {
    const char* text;
    bool ok;
    std::string bytes;
  };
  const Case cases[] = {
      {"", true, ""},
      {"TWFu", true, "Man"},
      {"TWE=", true, "Ma"},
      {"TQ==", true, "M"},
      {"  TQ==\r\n", true, "M"},  // surrounding blanks and a line break are ignored
      {"TQ=", false, ""},         // not a multiple of 4
      {"T===", false, ""},        // three padding characters
      {"T=Q=", false, ""},        // padding inside
      {"TW E", false, ""},        // blank inside
      {"TW-_", false, ""},        // URL alphabet is not standard Base64
      {"====", false, ""},
      {"TR==", false, ""},  // "R" carries bits that "M" does not have: not the canonical
                            // form
      {"TWF=", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto bytes = CryptoEngine::Base64Decode(c.text);
    ASSERT_EQ(bytes.has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ(*bytes, c.bytes);
    }
  }
}

TEST(CryptoEngine, Base64EncodesAllByteValues) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string encoded = CryptoEngine::Base64Encode(all);
  EXPECT_EQ(encoded.find_first_of("\r\n"), std::string::npos);
  auto decoded = CryptoEngine::Base64Decode(encoded);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, all);
  EXPECT_EQ(CryptoEngine::Base64Encode("Ma"), "TWE=");
}

// A kept Encryptor gives Encrypt's text for every text of a series, whatever changed since the last
// one: a byte in place, bytes added or taken away (the blocks after them shift), a new key, nothing.
TEST(CryptoEngine, AKeptEncryptorGivesEncryptsTextForEveryTextInTurn) {
  std::mt19937 random(7);
  const std::string otherKey = "aaaa-bbbb-cccccc";
  std::string text = "{\n    \"Coins\": 250,\n    \"Name\": \"Alien\"\n}";
  CryptoEngine::Encryptor kept;
  std::string out;
  for (int i = 0; i < 400; ++i) {
    const std::string& key = i % 50 == 49 ? otherKey : std::string(kKey);
    switch (random() % 5) {
      case 0:
        if (!text.empty()) text[random() % text.size()] = static_cast<char>('a' + random() % 26);
        break;
      case 1:
        text.insert(random() % (text.size() + 1), std::string(1 + random() % 20, 'x'));
        break;
      case 2:
        if (!text.empty()) text.erase(random() % text.size(), 1 + random() % 9);
        break;
      case 3:
        text.append(std::string(random() % 17, 'y'));
        break;
      default:
        break;  // the same text again
    }
    ASSERT_TRUE(kept.Encrypt(text, key, out));
    ASSERT_EQ(out, *CryptoEngine::Encrypt(text, key)) << "text " << i << " of length " << text.size();
  }
  EXPECT_FALSE(kept.Encrypt(text, "short", out));
  EXPECT_TRUE(out.empty());
  ASSERT_TRUE(kept.Encrypt(text, kKey, out));
  EXPECT_EQ(out, *CryptoEngine::Encrypt(text, kKey));
  ASSERT_TRUE(kept.Encrypt("", kKey, out));
  EXPECT_EQ(out, *CryptoEngine::Encrypt("", kKey));
}

}  // namespace
}  // namespace shamble
