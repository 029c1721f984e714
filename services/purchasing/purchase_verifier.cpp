/*
 * Checks that a purchase record carries the store's RSA signature and names the expected product
 * and transaction. The constructor loads the public key once and keeps it until destruction.
 * Check() then decodes the signature, verifies it over the record's raw bytes, and only afterwards
 * parses the record and compares its fields. The first check that fails decides the Result, which
 * Describe() puts into words.
 */
#include "services/purchasing/purchase_verifier.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"

namespace shamble {

namespace {

constexpr int kMaxRecordDepth = 4;

// Gives the 6-bit value of a Base64 character, or -1 for anything else. '=' is also -1, so padding
// outside its place at the end makes decoding fail.
int Sextet(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

PurchaseVerifier::PurchaseVerifier(std::string_view publicKeyPem) {
  if (publicKeyPem.empty() || publicKeyPem.size() > 16 * 1024) return;
  // The BIO reads straight from the caller's text without copying it, so it is used up and freed
  // before the constructor returns.
  BIO* bio = BIO_new_mem_buf(publicKeyPem.data(), static_cast<int>(publicKeyPem.size()));
  if (!bio) return;
  EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  // Keys of another type or below 2048 bits are dropped. key_ then stays null and Check() answers
  // NoKey.
  if (key && (EVP_PKEY_base_id(key) != EVP_PKEY_RSA || EVP_PKEY_bits(key) < 2048)) {
    EVP_PKEY_free(key);
    key = nullptr;
  }
  key_ = key;
}

PurchaseVerifier::~PurchaseVerifier() {
  if (key_) EVP_PKEY_free(key_);
}

// Strict decoding: whitespace, line breaks and missing padding are refused. "TWE=" has the values
// 19, 22 and 4 plus one pad, giving the two bytes "Ma"; "TWF=" is refused because its 5 leaves an
// unused bit set. After a false return, out may hold the bytes decoded so far.
bool PurchaseVerifier::DecodeBase64(std::string_view text, std::string& out) {
  out.clear();
  if (text.empty() || text.size() % 4 != 0) return false;
  std::size_t pad = 0;
  // The length is a multiple of four and not zero here, so the second-last character exists.
  if (text.back() == '=') pad = text[text.size() - 2] == '=' ? 2 : 1;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int v[4];
    for (int k = 0; k < 4; ++k) {
      const bool padded = last && k >= 4 - static_cast<int>(pad);
      v[k] = padded ? 0 : Sextet(static_cast<unsigned char>(text[i + k]));
      if (v[k] < 0) return false;
    }
    const unsigned triple = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    out.push_back(static_cast<char>(triple >> 16));
    if (!(last && pad == 2)) out.push_back(static_cast<char>((triple >> 8) & 0xff));
    if (!(last && pad >= 1)) out.push_back(static_cast<char>(triple & 0xff));
    // Unused bits of the last group must be zero: one text per byte string.
    if (last && pad == 2 && (v[1] & 0x0f)) return false;
    if (last && pad == 1 && (v[2] & 0x03)) return false;
  }
  return true;
}

// firstData is the signed record as JSON text and secondData its Base64 signature. The record must
// arrive byte for byte as it was signed: even reordered fields or changed spacing break the
// signature.
PurchaseVerifier::Result PurchaseVerifier::Check(std::string_view productId, std::string_view transactionId,
                                                 std::string_view firstData,
                                                 std::string_view secondData) const {
  if (!key_) return Result::NoKey;
  std::string signature;
  if (secondData.size() > kMaxSignatureChars || !DecodeBase64(secondData, signature))
    return Result::BadSignatureText;
  if (firstData.empty() || firstData.size() > kMaxRecordBytes) return Result::BadRecord;

  // The signature first: nothing of the record is read before it is known to be the store's.
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  // EVP_DigestVerify returns 1 only for a match; 0 and negative values both count as invalid, as
  // does a failed context allocation.
  bool valid =
      ctx && EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, key_) == 1 &&
      EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                       reinterpret_cast<const unsigned char*>(firstData.data()), firstData.size()) == 1;
  EVP_MD_CTX_free(ctx);
  if (!valid) return Result::BadSignature;

  // The nesting limit is applied to the text, before the parser builds anything from it.
  if (!engine::JsonText::WithinDepth(firstData, kMaxRecordDepth)) return Result::BadRecord;
  // With exceptions turned off, malformed text yields a discarded value. That is no object, so the
  // next line reports BadRecord.
  const auto record = nlohmann::json::parse(firstData.begin(), firstData.end(), nullptr, false);
  if (!record.is_object()) return Result::BadRecord;
  const auto pid = record.find("productId");
  const auto tx = record.find("transactionId");
  const auto time = record.find("purchaseTime");
  if (pid == record.end() || !pid->is_string() || tx == record.end() || !tx->is_string() ||
      time == record.end() || !time->is_number_integer())
    return Result::BadRecord;
  // A genuine signature alone is not enough: without these comparisons a valid record of one
  // purchase would also pass for another.
  if (pid->get_ref<const std::string&>() != productId) return Result::ProductMismatch;
  if (tx->get_ref<const std::string&>() != transactionId) return Result::TransactionMismatch;
  return Result::Ok;
}

// The switch has no default case, so compilers can warn when a new Result lacks a text.
const char* PurchaseVerifier::Describe(Result r) {
  switch (r) {
    case Result::Ok:
      return "valid";
    case Result::NoKey:
      return "no usable billing public key";
    case Result::BadSignatureText:
      return "the signature is not Base64";
    case Result::BadSignature:
      return "the signature does not hold";
    case Result::BadRecord:
      return "the purchase record is malformed";
    case Result::ProductMismatch:
      return "the purchase record names another product";
    case Result::TransactionMismatch:
      return "the purchase record names another transaction";
  }
  return "unknown";
}

}  // namespace shamble
