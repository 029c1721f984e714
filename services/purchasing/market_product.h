// One product as the store reports it (identifier, store title trimmed of its "(...)" suffix,
// description, formatted and numeric price, price locale); set once at creation.
#pragma once
#include <string>
#include <string_view>

namespace shamble {

class MarketProduct {
 public:
  MarketProduct(std::string productIdentifier, std::string_view localizedTitle,
                std::string localizedDescription, std::string localizedPrice, float price,
                std::string priceLocale)
      : ProductIdentifier_(std::move(productIdentifier)),
        LocalizedTitle_(TrimTitle(localizedTitle)),
        LocalizedDescription_(std::move(localizedDescription)),
        LocalizedPrice_(std::move(localizedPrice)),
        Price_(price),
        PriceLocale_(std::move(priceLocale)) {}

  const std::string& ProductIdentifier() const { return ProductIdentifier_; }
  const std::string& LocalizedTitle() const { return LocalizedTitle_; }
  const std::string& LocalizedDescription() const { return LocalizedDescription_; }
  const std::string& LocalizedPrice() const { return LocalizedPrice_; }
  float Price() const { return Price_; }
  const std::string& PriceLocale() const { return PriceLocale_; }
  // "<identifier> : <localized price>".
  std::string ToString() const { return ProductIdentifier_ + " : " + LocalizedPrice_; }

  // The text before the first "(" less the one character in front of it ("500 Coins (Game)" gives
  // "500 Coins", "Coins(Big)" gives "Coin"); a title without "(" or starting with one stays whole. The
  // character dropped is a whole UTF-8 character.
  static std::string TrimTitle(std::string_view title) {
    const auto i = title.find('(');
    if (i == std::string_view::npos || i == 0) return std::string(title);
    std::size_t end = i - 1;
    while (end > 0 && (static_cast<unsigned char>(title[end]) & 0xC0) == 0x80) --end;
    return std::string(title.substr(0, end));
  }

 private:
  std::string ProductIdentifier_, LocalizedTitle_, LocalizedDescription_, LocalizedPrice_;
  float Price_ = 0;
  std::string PriceLocale_;
};

}  // namespace shamble
