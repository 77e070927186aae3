#pragma once

#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/ui/BasePopup.h"

#include <string>
#include <string_view>

namespace Quorvanel::Common {

// Announces that a feature has been unlocked, with a view button, a later button or both, and
// remembers under its template's name that it has been shown.
class UnlockPopup : public BasePopup {
public:
    enum class Mode { OnlyViewButton = 0, OnlyCloseButton = 1, ViewAndCloseButtons = 2 };
    enum class Result { View = 0, Close = 1 };

    Engine::WeakRef<Engine::Button> viewButton;
    Engine::WeakRef<Engine::Button> closeButton;

    // The object's name without "(Clone)": the template's name.
    virtual std::string HasBeenDisplaySaveKey() const;
    // Opens at the next late pass in the mode (close button only when the template has no view button).
    virtual Engine::Task<Result> OpenAndWaitClose(Mode mode);
    // Not available: the popup needs a mode. Throws Engine::NotImplementedException.
    Engine::Task<bool> OpenAndWaitClose() override;

    static bool HasBeenDisplayed(std::string_view id);
    static void SetHasBeenDisplayed(std::string_view id, bool value);
    static void ClearHasBeenDisplayed(std::string_view id) { SetHasBeenDisplayed(id, false); }

    void Start() override;
    void OnDestroy() override;

private:
    void OnView();
    void OnLater();
    void Unbind();

    Engine::TaskCompletionSource<Result> taskCompletionSource_;
    Engine::Subscription viewSubscription_;
    Engine::Subscription closeSubscription_;
    bool bound_ = false;
};

const char* ToString(UnlockPopup::Mode mode);

} // namespace Quorvanel::Common
