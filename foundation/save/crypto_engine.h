// The save file's cipher: Triple DES (two-key, ECB, PKCS#7 padding) over UTF-8 text, carried as
// standard Base64 without line breaks. The static functions are stateless; an Encryptor keeps its
// cipher context and buffers for repeated writes.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

struct evp_cipher_ctx_st;

namespace shamble {

class CryptoEngine {
 public:
  // Length of the key text in bytes: bytes 0-7 are the first and third DES key, 8-15 the second.
  static constexpr std::size_t kKeyLength = 16;

  // Base64 of the ciphertext of `plainText`; nothing when the key is not 16 bytes or the cipher fails.
  static std::optional<std::string> Encrypt(std::string_view plainText, std::string_view key);
  // The plain bytes of `base64Text` (surrounding blanks and line breaks ignored); nothing when the
  // text is not Base64, the key is not 16 bytes, or the ciphertext or its padding is malformed.
  static std::optional<std::string> Decrypt(std::string_view base64Text, std::string_view key);

  // Standard Base64 ("=" padding, no line breaks).
  static std::string Base64Encode(std::string_view bytes);
  // The same into `out` (replaced; its storage reused).
  static void Base64Encode(std::string_view bytes, std::string& out);
  // Strict standard Base64: length a multiple of 4, at most two "=" and only at the end, unused bits
  // of the last character zero; surrounding ASCII whitespace is ignored. Nothing for anything else.
  static std::optional<std::string> Base64Decode(std::string_view text);

  // Encrypt's output for writes that repeat (the save): the cipher context, the last text and its
  // ciphertext stay from call to call, so that once its buffers have grown to the text's size an
  // encryption allocates nothing, and only the blocks that changed since the last text go through
  // the cipher.
  class Encryptor {
   public:
    Encryptor() = default;
    ~Encryptor();
    Encryptor(const Encryptor&) = delete;
    Encryptor& operator=(const Encryptor&) = delete;

    // The Base64 of the ciphertext of `plainText` into `base64Out` (replaced; its storage reused),
    // the same text as Encrypt gives; false (and `base64Out` empty) when the key is not 16 bytes or
    // the cipher fails.
    bool Encrypt(std::string_view plainText, std::string_view key, std::string& base64Out);

   private:
    evp_cipher_ctx_st* ctx_ = nullptr;
    // The context holds the cipher after its first set-up, which later ones keep.
    bool cipherSet_ = false;
    // The last text padded, the key it was enciphered with and its ciphertext; the next padded text.
    std::string plain_;
    std::array<char, kKeyLength> key_{};
    std::string cipherBytes_;
    std::string next_;
  };
};

}  // namespace shamble
