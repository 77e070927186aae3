/*
 * Runs the opening and closing steps the theme popups share. Bind subscribes the buttons once, and
 * either button drops the subscriptions before it calls Close, so a second tap finds no handler.
 * The banner's state is read in Bind, and OnClosed uses it to decide whether to bring the banner
 * back.
 */
#include "game/collection/views/CollectionThemePopupBase.h"

#include "framework/ads/AdsManager.h"
#include "game/collection/views/CollectionScrollTools.h"

namespace Quorvanel::Zolto {

void CollectionThemePopupBase::Bind() {
    if (bound_)
        return;
    bound_ = true;
    // Has to be read before OnOpening hides the banner; read afterwards, it would no longer tell
    // whether one was showing earlier.
    displayBannerOnClose_ = Common::AdsManager::BannerIsShown();
    if (auto* button = closeButton.Get())
        closeClicked_ = button->OnClick().Subscribe([this] { CloseFromButtons(); });
    if (auto* button = nextButton.Get())
        continued_ = button->OnContinue().Subscribe([this](Common::ContinueButton&) { CloseFromButtons(); });
    BindExtras();
}

void CollectionThemePopupBase::Start() { Bind(); }

void CollectionThemePopupBase::JoinToggleGroups(Engine::SceneObject& card) const {
    CollectionScrollTools::JoinGroups(card, avatarsToggleGroup.Get(), diceSkinsToggleGroup.Get());
}

void CollectionThemePopupBase::OnOpening() {
    BasePopup::OnOpening();
    Common::AdsManager::HideBanner();
}

void CollectionThemePopupBase::OnClosed() {
    BasePopup::OnClosed();
    if (displayBannerOnClose_)
        Common::AdsManager::TryShowBanner();
}

void CollectionThemePopupBase::Unbind() {
    closeClicked_.Reset();
    continued_.Reset();
    UnbindExtras();
}

void CollectionThemePopupBase::CloseFromButtons() {
    Unbind();
    Close();
}

void CollectionThemePopupBase::OnDestroy() {
    Unbind();
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
