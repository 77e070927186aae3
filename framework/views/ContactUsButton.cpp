/*
 * Composes a mail address with subject and body from the product, the platform and optional debug
 * details, and opens it on click.
 */
#include "framework/views/ContactUsButton.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/views/LinkOpening.h"
#include "platform/AppInfo.h"

#include <fmt/format.h>

namespace Quorvanel::Common {

std::string ContactUsButton::MailAddress() const {
    const std::string product = Platform::AppInfo::ProductName();
    const std::string platform = Platform::AppInfo::PlatformName();
    const std::string subject = fmt::format("{0} ({1}) - I have a problem", product, platform);
    std::string body = fmt::format(
        "Hi {0} ({1}) team,\n\nI have a problem with the game, can you help me ?\nHere is my problem "
        ":\n\n\n\n",
        product, platform);
    // An unset provider and one returning nullopt both leave out the whole debug block, version
    // included. An empty list still adds the heading and the version.
    if (GetInfoFunc) {
        if (const auto information = GetInfoFunc()) {
            body += "Debug informations (please do not erase):\n";
            body += "Version: " + Platform::AppInfo::Version() + "\n";
            for (const auto& [name, value] : *information)
                body += name + ": " + value + "\n";
        }
    }
    // Escaping keeps spaces, line breaks and ampersands inside their field; a raw & in the product
    // name would end the subject early.
    return Url() + "?subject=" + LinkOpening::EscapeDataString(subject) +
           "&body=" + LinkOpening::EscapeDataString(body);
}

void ContactUsButton::Button_OnClick() {
    // Built before tracking, so if the provider throws, no interaction is recorded.
    const std::string address = MailAddress();
    AnalyticsManager::TrackUIInteraction("contactUsButton");
    LinkOpening::Open(address);
}

} // namespace Quorvanel::Common
