/*
 * Puts a purchase question on screen and turns a click, or the popup going away, into one awaited
 * result. Open creates the popup from its template, so RegisterTemplate has to run first, then
 * fills it and awaits the task of the popup's completion source. A click only records the answer
 * and starts the closing; OnDestroy is what completes the task. Nothing is charged here, the
 * result only reports the choice.
 */
#include "game/collection/views/ConfirmPurchasePopup.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizedFormat.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/collection/CosmeticNames.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

namespace {

Engine::SceneObject* Build(Engine::SceneObject* parent) {
    auto* popup = Common::UITemplates::BeginElement<ConfirmPurchasePopup>(
        ConfirmPurchasePopup::TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
    popup->layout = CollectionItemPopupLayout::Build(
        &popup->Owner(), {"Collection/Unlock", "UNLOCK"}, "BuyButton", {"Collection/Buy", "BUY"},
        {"Collection/UnlockForCoins", ConfirmPurchasePopup::PRICE_TEMPLATE});
    return Common::UITemplates::Finish(popup);
}

// The question with the item's name and price; a translation of an older question, with the price
// alone, still fills.
std::string Question(const Engine::Text* text, const CollectionItemModel& item) {
    // The label's own text serves as the format, and PRICE_TEMPLATE stands in when there is no
    // label. For a cost of 500 and a display name of Gold Fox, PRICE_TEMPLATE gives "Unlock Gold
    // Fox for 500 coins?".
    const std::string format = text != nullptr ? text->GetText() : ConfirmPurchasePopup::PRICE_TEMPLATE;
    return Common::LocalizedFormat::Fill(
        format, ConfirmPurchasePopup::PRICE_TEMPLATE,
        Common::TemplateValues{{"0", std::to_string(item.unlockCost)},
                               {"itemName", CosmeticNames::DisplayName(item.name)}});
}

} // namespace

void ConfirmPurchasePopup::RegisterTemplate() { Engine::Resources::RegisterTemplate(TEMPLATE_PATH, Build); }

Engine::Task<ConfirmPurchasePopup::PurchaseResult> ConfirmPurchasePopup::Open(std::string kind,
                                                                              CollectionItemPtr item) {
    ConfirmPurchasePopup* popup = nullptr;
    try {
        popup = Common::UIManager::AddPopup<ConfirmPurchasePopup>(TEMPLATE_PATH);
    } catch (...) {
        // A failed creation is logged and leaves popup null, so the awaiting code gets Canceled
        // and not an exception.
        Common::Log::Exception(std::current_exception());
    }
    if (popup == nullptr || !item)
        co_return PurchaseResult::Canceled;
    co_return co_await popup->OpenAndWaitClose(kind, *item);
}

Engine::Task<ConfirmPurchasePopup::PurchaseResult> ConfirmPurchasePopup::OpenAndWaitClose(
    const std::string& kind, const CollectionItemModel& item) {
    item.DisableRedDot();
    // Any kind other than DICE_SKIN takes the avatar label, even one that Show goes on to refuse.
    const Engine::Text* format =
        (kind == "DICE_SKIN" ? layout.diceDescription : layout.avatarDescription).Get();
    // Question reads the label while the arguments are built, so before Show runs. A refused kind
    // is only logged: the popup still opens and can be answered.
    if (!layout.Show(kind, item, Question(format, item)))
        Common::Log::Error(
            "Type " + kind +
                " not handled, Only avatars and dice skins have a preview in the Confirm Purchase popup",
            this);
    if (auto* button = layout.closeButton.Get())
        closeClicked_ = button->OnClick().Subscribe([this] { Answer(PurchaseResult::Canceled); });
    if (auto* button = layout.actionButton.Get())
        buyClicked_ = button->OnClick().Subscribe([this] { Answer(PurchaseResult::Accepted); });
    // Not awaited, because the task handed back is the one that carries the answer.
    BasePopup::OpenAndWaitClose().Forget();
    return purchaseCompletionSource_.Task();
}

void ConfirmPurchasePopup::Answer(PurchaseResult result) {
    // The first answer wins; a second click during the closing cannot change it.
    if (answered_)
        return;
    answered_ = true;
    answer_ = result;
    closeClicked_.Reset();
    buyClicked_.Reset();
    Close();
}

void ConfirmPurchasePopup::OnDestroy() {
    closeClicked_.Reset();
    buyClicked_.Reset();
    // answer_ starts as Canceled, so a popup destroyed without a click still releases whoever
    // awaits it.
    purchaseCompletionSource_.TrySetResult(answer_);
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
