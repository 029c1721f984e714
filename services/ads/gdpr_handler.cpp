/*
 * Waits frame by frame until the ad SDK wants consent and the save is loaded, then opens the
 * question unless an answer is stored. The dialog leads back to OnAccept, which tells the SDK,
 * saves the answer and closes, or to OnTerms, which opens the privacy page and stores nothing.
 */
#include "services/ads/gdpr_handler.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/services/ad_mediation_sdk.h"
#include "engine/services/link_opener.h"
#include "foundation/localization/text_localizer.h"
#include "foundation/save/save_manager.h"
#include "screens/popups/popup_manager.h"
#include "services/ads/ad_mediation_manager.h"

namespace shamble {

namespace {
constexpr int kNotAnswered = -1;
// Saved as the enum's number, so renumbering the SDK's states would change what existing saves
// mean.
constexpr int kConsentGiven = static_cast<int>(engine::AdGDPRState::CONSENT_GIVEN);
}  // namespace

std::string GDPRHandler::PrivacyPolicyUrl() {
  const auto* settings = engine::Resources::Json("settings");
  if (!settings || !settings->is_object()) return {};
  auto links = settings->find("links");
  if (links == settings->end() || !links->is_object()) return {};
  auto url = links->find("PrivacyPolicyUrl");
  return url != links->end() && url->is_string() ? url->get<std::string>() : std::string();
}

void GDPRHandler::Update() {
  if (displayed || !AdMediationManager::ShouldTriggerGDPRDialog()) return;
  // The saved answer is only known once the save has loaded.
  SaveManager* save = SaveManager::Instance();
  // Returning before displayed is set means the test is repeated on the next frame; after that
  // line the check is spent for this start.
  if (!save || !save->dataLoadedFlag()) return;
  displayed = true;
  if (save->GetIntSaveData("GDPRState", kNotAnswered) != kNotAnswered) return;
  PopupManager* popups = PopupManager::Instance();
  if (!popups) return;
  // The buttons hold a Ref instead of a bare this, so a press after the handler is destroyed finds
  // null and does nothing.
  const engine::Ref<GDPRHandler> self(this);
  dialog = popups->ShowTwoButtonDialog(
      TextLocalizer::GetLocalizedString("GDPR_TITLE"), TextLocalizer::GetLocalizedString("GDPR_DESC"),
      "GDPR_TERMS", "GDPR_ACCEPT",
      [self] {
        if (GDPRHandler* h = self.get()) h->OnAccept();
      },
      [self] {
        if (GDPRHandler* h = self.get()) h->OnTerms();
      },
      true);
}

void GDPRHandler::OnAccept() {
  engine::AdMediationSdk::getInstance()->SetGDPRState(engine::AdGDPRState::CONSENT_GIVEN);
  if (SaveManager* save = SaveManager::Instance()) {
    save->SetSaveData("GDPRState", kConsentGiven);
    save->SaveData();
  }
  if (Dialog* d = dialog.get()) d->Close();
  dialog.reset();
}

void GDPRHandler::OnTerms() {
  const std::string url = PrivacyPolicyUrl();
  if (url.empty()) {
    engine::Log::Error("[GDPRHandler] No privacy page is set (settings \"links\" / \"PrivacyPolicyUrl\")");
    return;
  }
  engine::LinkOpener::Open(url);
}

}  // namespace shamble
