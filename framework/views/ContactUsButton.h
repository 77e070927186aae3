#pragma once

#include "framework/views/OpenLinkButton.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quorvanel::Common {

// A link button that opens a pre-filled mail to the URL (a "mailto:" address) with the product, the platform
// and the debug information that the start-up's provider gives.
class ContactUsButton : public OpenLinkButton {
public:
    using DebugInformation = std::vector<std::pair<std::string, std::string>>;
    static inline std::function<std::optional<DebugInformation>()> GetInfoFunc;

    // The address the click opens.
    std::string MailAddress() const;

protected:
    void Button_OnClick() override;
};

} // namespace Quorvanel::Common
