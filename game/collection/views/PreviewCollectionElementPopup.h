#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "game/collection/views/CollectionItemPopupLayout.h"

#include <string>

namespace Quorvanel::Zolto {

// Shows a locked item that is not sold for coins, with a sentence on how to obtain it and a button to
// where it is won. The answer comes once the popup has closed: Accepted by the play button, Canceled by
// the close button or when the popup goes without either.
class PreviewCollectionElementPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"PreviewCollectionElementPopup"};
    // The action's words, in capitals like every main button of the game.
    static constexpr const char* PLAY_LABEL = "PLAY";
    static constexpr const char* BUY_LABEL = "BUY";

    enum class PlayResult { Canceled = 0, Accepted = 1 };

    static void RegisterTemplate();
    static Engine::Task<PlayResult> Open(std::string kind, CollectionItemPtr item);

    // The display name is the part after the first "_", with a blank before every capital.
    static std::string GetDescription(const CollectionItemModel& item);
    static std::string AddSpacesBeforeCapitals(const std::string& word);

    CollectionItemPopupLayout layout;

    PopupWaitMode WaitMode() const override { return PopupWaitMode::WAIT_UNTIL_CLOSED; }
    Engine::Task<PlayResult> OpenAndWaitClose(const std::string& kind, const CollectionItemModel& item);
    void OnDestroy() override;

private:
    void Answer(PlayResult result);

    Engine::TaskCompletionSource<PlayResult> playCompletionSource_;
    PlayResult answer_ = PlayResult::Canceled;
    bool answered_ = false;
    Engine::Subscription closeClicked_;
    Engine::Subscription playClicked_;
};

} // namespace Quorvanel::Zolto
