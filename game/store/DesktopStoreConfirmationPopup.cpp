/*
 * Asks the player to confirm a desktop store purchase and turns the pressed button into a
 * Task<bool>. RegisterTemplate makes Build available under TEMPLATE_PATH, and Install hands Ask to
 * the store, so the template has to be registered before the first purchase is asked about.
 * OpenAndWaitClose fills in the texts and connects the buttons; Answer or OnDestroy then completes
 * result_, whichever comes first.
 */
#include "game/store/DesktopStoreConfirmationPopup.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/presentation/UiTheme.h"
#include "platform/store/DesktopStore.h"

namespace Quorvanel::Zolto {

namespace {

Engine::SceneObject* Build(Engine::SceneObject* parent) {
    using Engine::UIFactory;
    auto* popup = Common::UITemplates::BeginElement<DesktopStoreConfirmationPopup>(
        DesktopStoreConfirmationPopup::TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
    Engine::SceneObject* root = &popup->Owner();
    UIFactory::AddImage(root, UiTheme::Veil());
    auto* panel = UIFactory::CreateObject("Panel", root);
    UIFactory::PlaceCentered(UIFactory::AddImage(panel, UiTheme::Charcoal(), 40), {0, 0}, {820, 760});
    auto* banner = UIFactory::CreateObject("StandInBanner", panel);
    UIFactory::PlaceCentered(UIFactory::AddImage(banner, UiTheme::Gold(), 20), {0, 300}, {760, 90});
    UIFactory::PlaceCentered(
        UIFactory::AddText(banner, "Notice", DesktopStoreConfirmationPopup::STAND_IN_NOTICE, 34,
                           Engine::Color(0.15f, 0.1f, 0, 1)),
        {0, 0}, {740, 80});
    // Product and price start empty and are filled by OpenAndWaitClose, which reaches them through
    // the WeakRefs set here. It skips a text or button whose reference is empty, so a link
    // forgotten here shows up as a blank text or a dead button, not as an error.
    auto* product = UIFactory::AddText(panel, "Product", "", 56, Engine::Color::White());
    UIFactory::PlaceCentered(product, {0, 150}, {740, 110});
    popup->productText = Engine::WeakRef<Engine::Text>(product);
    auto* price = UIFactory::AddText(panel, "Price", "", 72, Engine::Color(0.55f, 0.9f, 0.55f, 1));
    UIFactory::PlaceCentered(price, {0, 20}, {740, 110});
    popup->priceText = Engine::WeakRef<Engine::Text>(price);
    auto* buy = UIFactory::CreateButton(panel, "BuyButton", "Buy (test)", UiTheme::Success(),
                                        Engine::Color::White(), 52);
    UIFactory::PlaceCentered(buy, {0, -150}, {560, 130});
    popup->buyButton = Engine::WeakRef<Engine::Button>(buy);
    auto* cancel = UIFactory::CreateButton(panel, "CancelButton", "Cancel",
                                           Engine::Color(0.3f, 0.34f, 0.46f, 1), Engine::Color::White(), 44);
    UIFactory::PlaceCentered(cancel, {0, -300}, {420, 100});
    popup->cancelButton = Engine::WeakRef<Engine::Button>(cancel);
    return Common::UITemplates::Finish(popup);
}

} // namespace

void DesktopStoreConfirmationPopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, Build);
}

void DesktopStoreConfirmationPopup::Install() {
    Platform::DesktopStore::SetConfirmation(
        [](const Platform::StoreProduct& product) { return Ask(product); });
}

// When no popup can be opened the answer is an immediate false, so the purchase is declined
// instead of waiting for a press that cannot come.
Engine::Task<bool> DesktopStoreConfirmationPopup::Ask(const Platform::StoreProduct& product) {
    auto* popup = Common::UIManager::AddPopup<DesktopStoreConfirmationPopup>(TEMPLATE_PATH);
    if (popup == nullptr)
        return Engine::Task<bool>::FromResult(false);
    return popup->OpenAndWaitClose(product);
}

Engine::Task<bool> DesktopStoreConfirmationPopup::OpenAndWaitClose(const Platform::StoreProduct& product) {
    if (auto* text = productText.Get())
        text->SetText(product.localizedTitle.empty() ? product.id : product.localizedTitle);
    if (auto* text = priceText.Get())
        text->SetText(product.localizedPriceString);
    if (auto* button = buyButton.Get())
        buySubscription_ = button->OnClick().Subscribe([this] { Answer(true); });
    if (auto* button = cancelButton.Get())
        cancelSubscription_ = button->OnClick().Subscribe([this] { Answer(false); });
    // The base class's own task is dropped because the caller waits for the choice held in
    // result_, not for the popup to close.
    BasePopup::OpenAndWaitClose().Forget();
    return result_.Task();
}

void DesktopStoreConfirmationPopup::Answer(bool buy) {
    // The first press decides; a later one finds result_ completed and changes nothing.
    if (result_.IsCompleted())
        return;
    buySubscription_.Reset();
    cancelSubscription_.Reset();
    Close();
    result_.TrySetResult(buy);
}

void DesktopStoreConfirmationPopup::OnDestroy() {
    buySubscription_.Reset();
    cancelSubscription_.Reset();
    // After a press this has no effect, because result_ is already set. Without a press it ends
    // the wait of Ask's caller, which would otherwise never finish.
    result_.TrySetResult(false);
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
