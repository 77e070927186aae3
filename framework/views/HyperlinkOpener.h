#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

#include <string>

namespace Quorvanel::Common {

// Opens the links of the rich text on its object when they are clicked. A link id that is a web link
// ("http://" or "https://") opens directly; any other id names a URL asset of the "Urls" folder.
class HyperlinkOpener : public Engine::Component, public Engine::IPointerClickHandler {
public:
    void Awake() override;
    void OnPointerClick(Engine::PointerEventData& data) override;

    // A link id naming no URL asset raises Engine::Exception saying how to fix it.
    static void OpenLink(const std::string& linkId);
};

} // namespace Quorvanel::Common
