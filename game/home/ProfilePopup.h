#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"

#include <cstddef>

namespace Quorvanel::Zolto {

// The player's display name and a way to the avatar collection. Its task completes through its two
// buttons, or as Continue without saving the typed text when the popup goes away otherwise.
class ProfilePopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"ProfilePopup"};
    static constexpr const char* HAS_BEEN_DISPLAYED_KEY = "profilePopupShown";
    enum class Result { Continue = 0, Avatar = 1 };

    static void RegisterTemplate();
    static bool HasBeenDisplayed();

    Engine::WeakRef<Engine::InputField> inputField;
    Engine::WeakRef<Engine::Image> localUserAvatar;
    Engine::WeakRef<Engine::Button> continueButton;
    Engine::WeakRef<Engine::Button> avatarButton;
    // The longest display name kept, in characters.
    std::size_t maxNameLength = 20;

    [[nodiscard]] Engine::Task<Result> OpenAndWaitResult();

    void Start() override;
    void OnDestroy() override;

private:
    void Submit(const std::string& text);
    void Continue();
    void ChooseAvatar();
    void SetResult(Result result);
    // Sets the cleaned name when it differs from the current one; an empty one keeps the old name.
    void SaveName(const std::string& typed);

    Engine::TaskCompletionSource<Result> completion_;
    Engine::Subscription submitSubscription_;
    Engine::Subscription continueSubscription_;
    Engine::Subscription avatarSubscription_;
};

} // namespace Quorvanel::Zolto
