#include "foundation/save/crypto_engine.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace shamble {

namespace {

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// Largest input handed to OpenSSL in one call (its lengths are ints).
constexpr std::size_t kMaxChunk = INT_MAX / 2;
// The cipher's block size.
constexpr std::size_t kBlock = 8;

bool IsBase64Char(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

int Base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  return c == '+' ? 62 : 63;
}

bool IsBlank(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Makes room for `size` bytes with half as much again to spare, so that a kept buffer does not grow
// with every few bytes the next text gains (a save's numbers grow a digit at a time).
void Reserve(std::string& out, std::size_t size) {
  if (out.capacity() < size) out.reserve(size + size / 2);
}

// Runs the cipher over `input` in one direction with a fresh context; nothing on any failure (bad
// final block included).
std::optional<std::string> RunCipherOnce(std::string_view input, std::string_view key, bool encrypt) {
  if (key.size() != CryptoEngine::kKeyLength || input.size() > kMaxChunk) return std::nullopt;
  CipherContext ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return std::nullopt;
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
  if (EVP_CipherInit_ex(ctx.get(), EVP_des_ede_ecb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
    return std::nullopt;
  EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
  std::string out(input.size() + 16, '\0');
  int written = 0;
  int tail = 0;
  auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1)
    return std::nullopt;
  if (EVP_CipherFinal_ex(ctx.get(), outBytes + written, &tail) != 1) return std::nullopt;
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(tail));
  return out;
}

}  // namespace

std::string CryptoEngine::Base64Encode(std::string_view bytes) {
  std::string out;
  Base64Encode(bytes, out);
  return out;
}

void CryptoEngine::Base64Encode(std::string_view bytes, std::string& out) {
  // EVP_EncodeBlock writes no line breaks (and a closing NUL, dropped); large inputs go in whole
  // groups of three bytes.
  constexpr std::size_t kGroup = 3 * 1024 * 1024;
  Reserve(out, 4 * ((bytes.size() + 2) / 3) + 1);
  out.resize(4 * ((bytes.size() + 2) / 3) + 1);
  std::size_t length = 0;
  for (std::size_t pos = 0; pos < bytes.size(); pos += kGroup) {
    const std::size_t n = std::min(kGroup, bytes.size() - pos);
    const int len =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + length),
                        reinterpret_cast<const unsigned char*>(bytes.data() + pos), static_cast<int>(n));
    length += static_cast<std::size_t>(len);
  }
  out.resize(length);
}

std::optional<std::string> CryptoEngine::Base64Decode(std::string_view text) {
  while (!text.empty() && IsBlank(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && IsBlank(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (text.size() % 4 != 0 || text.size() > kMaxChunk) return std::nullopt;
  if (text.empty()) return std::string();
  // OpenSSL's block decoder reads "=" as zero bits anywhere and counts padding as output bytes, so
  // check the shape here and drop the padding bytes from its result.
  std::size_t padding = 0;
  while (padding < 2 && text[text.size() - 1 - padding] == '=') ++padding;
  for (std::size_t i = 0; i < text.size() - padding; ++i)
    if (!IsBase64Char(static_cast<unsigned char>(text[i]))) return std::nullopt;
  // Only the canonical form: the bits of the last character that carry no data must be zero.
  if (padding > 0) {
    int last = Base64Value(static_cast<unsigned char>(text[text.size() - 1 - padding]));
    if ((last & (padding == 1 ? 0x03 : 0x0F)) != 0) return std::nullopt;
  }
  std::string out(text.size() / 4 * 3, '\0');
  int len =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (len < 0 || static_cast<std::size_t>(len) != out.size()) return std::nullopt;
  out.resize(out.size() - padding);
  return out;
}

std::optional<std::string> CryptoEngine::Encrypt(std::string_view plainText, std::string_view key) {
  auto cipher = RunCipherOnce(plainText, key, true);
  if (!cipher) return std::nullopt;
  return Base64Encode(*cipher);
}

std::optional<std::string> CryptoEngine::Decrypt(std::string_view base64Text, std::string_view key) {
  auto cipher = Base64Decode(base64Text);
  if (!cipher || cipher->empty() || cipher->size() % 8 != 0) return std::nullopt;
  return RunCipherOnce(*cipher, key, false);
}

CryptoEngine::Encryptor::~Encryptor() {
  EVP_CIPHER_CTX_free(ctx_);
}

bool CryptoEngine::Encryptor::Encrypt(std::string_view plainText, std::string_view key,
                                      std::string& base64Out) {
  base64Out.clear();
  if (key.size() != kKeyLength || plainText.size() > kMaxChunk) return false;
  if (!ctx_) ctx_ = EVP_CIPHER_CTX_new();
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
  if (!ctx_ ||
      EVP_CipherInit_ex(ctx_, cipherSet_ ? nullptr : EVP_des_ede_ecb(), nullptr, keyBytes, nullptr, 1) != 1) {
    plain_.clear();
    return false;
  }
  cipherSet_ = true;
  // The padding is added here (PKCS#7, as the cipher's own): the blocks are then enciphered apart.
  EVP_CIPHER_CTX_set_padding(ctx_, 0);
  const std::size_t pad = kBlock - plainText.size() % kBlock;
  Reserve(next_, plainText.size() + pad);
  next_.assign(plainText);
  next_.append(pad, static_cast<char>(pad));
  // ECB enciphers each block on its own: a block that the last text held at the same place, under
  // the same key, is left as it was enciphered then (a save changes a few values between writes).
  const bool sameKey = key.size() == key_.size() && std::equal(key.begin(), key.end(), key_.begin());
  std::copy(key.begin(), key.end(), key_.begin());
  const std::size_t kept = sameKey ? std::min(plain_.size(), next_.size()) : 0;
  Reserve(cipherBytes_, next_.size());
  cipherBytes_.resize(next_.size());
  auto* out = reinterpret_cast<unsigned char*>(cipherBytes_.data());
  const auto* in = reinterpret_cast<const unsigned char*>(next_.data());
  std::size_t pos = 0;
  while (pos < next_.size()) {
    if (pos + kBlock <= kept && std::memcmp(next_.data() + pos, plain_.data() + pos, kBlock) == 0) {
      pos += kBlock;
      continue;
    }
    std::size_t end = pos + kBlock;
    while (end < next_.size() &&
           !(end + kBlock <= kept && std::memcmp(next_.data() + end, plain_.data() + end, kBlock) == 0))
      end += kBlock;
    int written = 0;
    if (EVP_CipherUpdate(ctx_, out + pos, &written, in + pos, static_cast<int>(end - pos)) != 1 ||
        static_cast<std::size_t>(written) != end - pos) {
      plain_.clear();
      cipherBytes_.clear();
      return false;
    }
    pos = end;
  }
  Reserve(plain_, next_.size());
  plain_.assign(next_);
  Base64Encode(cipherBytes_, base64Out);
  return true;
}

}  // namespace shamble
