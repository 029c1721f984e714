// A fresh, empty folder under the system's temporary folder that is the data folder while this object
// lives, with the simulated store's and ad network's folders inside it (so no test shares a store
// account or an ad script with another); afterwards the default folders are back and the folder is
// gone with all it holds.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/services/ad_mediation_sdk.h"
#include "engine/services/billing_plugin.h"
#include "engine/services/paths.h"

namespace engine::test_support {

class TempDataDir {
 public:
  // The folder's name starts with `prefix`; a unique ending keeps parallel runs apart.
  explicit TempDataDir(const std::string& prefix = "shamble-test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a folder like " << pattern;
    path_ = pattern;
    Paths::SetDataDir(path_.string());
    BillingPlugin::SetStoreDir((path_ / "shamble-store").string());
    AdMediationSdk::SetNetworkDir((path_ / "shamble-ads").string());
  }
  ~TempDataDir() {
    Paths::SetDataDir("");
    BillingPlugin::SetStoreDir("");
    AdMediationSdk::SetNetworkDir("");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string string() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::test_support
