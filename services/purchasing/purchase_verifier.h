// Checks a purchase the store reports before anything is granted for it: the purchase record
// (firstData) must carry a valid RSA signature (secondData, Base64) under the billing public key, and
// the product and transaction ids inside it must be the ones the store's callback named.
#pragma once
#include <memory>
#include <string>
#include <string_view>

typedef struct evp_pkey_st EVP_PKEY;

namespace shamble {

class PurchaseVerifier {
 public:
  enum class Result {
    Ok,
    NoKey,                // the public key setting is missing, not an RSA public key, or under 2048 bits
    BadSignatureText,     // secondData is empty, too long or not Base64
    BadSignature,         // the signature does not hold for the record under the key
    BadRecord,            // firstData is empty, too long, too deeply nested or not the record's JSON
    ProductMismatch,      // the record names another product than the callback
    TransactionMismatch,  // the record names another transaction than the callback
  };

  // The largest record and signature texts looked at.
  static constexpr std::size_t kMaxRecordBytes = 4096;
  static constexpr std::size_t kMaxSignatureChars = 2048;

  // Reads the PEM public key; a missing or malformed one leaves the verifier without a key (every
  // check then fails with NoKey).
  explicit PurchaseVerifier(std::string_view publicKeyPem);
  ~PurchaseVerifier();
  PurchaseVerifier(const PurchaseVerifier&) = delete;
  PurchaseVerifier& operator=(const PurchaseVerifier&) = delete;

  bool HasKey() const { return key_ != nullptr; }
  Result Check(std::string_view productId, std::string_view transactionId, std::string_view firstData,
               std::string_view secondData) const;
  static const char* Describe(Result r);

  // Strict Base64 (the standard alphabet, padded, no blanks); false for anything else.
  static bool DecodeBase64(std::string_view text, std::string& out);

 private:
  EVP_PKEY* key_ = nullptr;
};

}  // namespace shamble
