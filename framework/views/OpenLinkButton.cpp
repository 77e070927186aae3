/*
 * Connects a button's click to a tracked opening of the container's URL. Start picks the button
 * and subscribes; the URL is read at click time, so a container set or replaced after Start still
 * takes effect.
 */
#include "framework/views/OpenLinkButton.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/views/LinkOpening.h"

namespace Quorvanel::Common {

void OpenLinkButton::SetUrlContainer(std::shared_ptr<IUrlContainer> container) {
    if (!container)
        throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'UrlContainer')");
    _urlContainer = std::move(container);
}

std::string OpenLinkButton::Url() const { return _urlContainer ? _urlContainer->Url() : std::string(); }

void OpenLinkButton::Start() {
    subscribed_ = button ? button.Get() : Owner().GetComponent<Engine::Button>();
    if (subscribed_)
        click_ = subscribed_->OnClick().Subscribe([this] { Button_OnClick(); });
}

void OpenLinkButton::Button_OnClick() {
    const std::string elementName = subscribed_ ? subscribed_->Owner().Name() : Owner().Name();
    // Tracked before opening, so a click is recorded even when the launcher refuses the link.
    AnalyticsManager::TrackUIInteraction(elementName);
    LinkOpening::Open(Url());
}

} // namespace Quorvanel::Common
