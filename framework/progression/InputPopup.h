#pragma once

#include "engine/core/TaskCompletionSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"

#include <string>

namespace Quorvanel::Common {

// A popup that asks one line of text: validating or submitting answers the text, cancelling cancels.
class InputPopup : public BasePopup {
public:
    static inline const TemplateKey TEMPLATE_PATH{"InputPopup"};

    Engine::Text* titleText = nullptr;
    Engine::InputField* inputField = nullptr;
    Engine::Button* validateButton = nullptr;
    Engine::Button* cancelButton = nullptr;

    // Throws Engine::NotImplementedException: the popup needs its question.
    Engine::Task<bool> OpenAndWaitClose() override;
    Engine::Task<std::string> OpenAndWaitClose(const std::string& title,
                                               Engine::InputField::ContentType contentType,
                                               const std::string& validateButtonText,
                                               const std::string& defaultValue,
                                               const std::string& placeholderText,
                                               const std::string& cancelButtonText);

    void Start() override;
    void OnDestroy() override;

    // The plain look: title, input, Validate and Cancel buttons.
    static void RegisterTemplate();

private:
    void StopListening();
    void Answer(const std::string& text);
    void Cancel();

    Engine::TaskCompletionSource<std::string> answer_;
    Engine::Subscription submitSubscription_;
    Engine::Subscription validateSubscription_;
    Engine::Subscription cancelSubscription_;
};

} // namespace Quorvanel::Common
