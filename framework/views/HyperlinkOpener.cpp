/*
 * Turns a click on the object's text into a link id and opens what that id stands for.
 * OnPointerClick asks the text which link lies under the pointer, and OpenLink, static so that it
 * also works without a component, resolves the id.
 */
#include "framework/views/HyperlinkOpener.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/views/LinkOpening.h"
#include "framework/views/UrlFromRemoteConfig.h"

namespace Quorvanel::Common {

void HyperlinkOpener::Awake() {
    // The text must take the pointer for its links to be clicked.
    if (auto* text = Owner().GetComponent<Engine::Text>())
        text->raycastTarget = true;
}

void HyperlinkOpener::OnPointerClick(Engine::PointerEventData& data) {
    const auto* text = Owner().GetComponent<Engine::Text>();
    if (text == nullptr)
        return;
    const std::string linkId = text->GetLinkAt(data.position);
    // An empty id means the click hit no link, so it is ignored.
    if (!linkId.empty())
        OpenLink(linkId);
}

void HyperlinkOpener::OpenLink(const std::string& linkId) {
    if (LinkOpening::IsWebLink(linkId)) {
        LinkOpening::Open(linkId);
        return;
    }
    // Reached only by ids that are not web links. The name must match exactly, letter case
    // included, and the first match wins.
    for (const auto& link : UrlFromRemoteConfig::LoadAllLinks()) {
        if (link.name == linkId) {
            LinkOpening::Open(link.Url());
            return;
        }
    }
    throw Engine::Exception("No url found for link with ID \"" + linkId +
                            "\". Action: add a url asset named \"" + linkId +
                            "\" to the resources folder \"" + UrlFromRemoteConfig::LINKS_FOLDER +
                            "\", or write a direct web link (\"https://...\") in the text, or remove the "
                            "HyperlinkOpener");
}

} // namespace Quorvanel::Common
