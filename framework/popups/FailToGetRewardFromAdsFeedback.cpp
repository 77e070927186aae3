/*
 * Shows a short banner explaining why a rewarded ad gave no reward. Display creates the object
 * from its registered template on first use, keeps it in a static weak reference and reuses it for
 * later messages, so RegisterTemplate has to run before the first Display. The banner itself is a
 * TemporaryMessage among the children, which handles the opening, the wait and the closing.
 */
#include "framework/popups/FailToGetRewardFromAdsFeedback.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "framework/tools/Log.h"
#include "framework/tools/ResourcesTools.h"
#include "framework/ui/UIManager.h"

namespace Quorvanel::Common {

namespace {

// The game's navy, as its other banners draw it.
constexpr Engine::Color BANNER{0.07f, 0.16f, 0.3f, 1};

} // namespace

void FailToGetRewardFromAdsFeedback::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_NAME, [](Engine::SceneObject* parent) {
        auto* root = Engine::UIFactory::CreateStretched(TEMPLATE_NAME, parent);
        root->AddComponent<FailToGetRewardFromAdsFeedback>();
        TemporaryMessage::BuildBanner(root, BANNER);
        return root;
    });
}

TemporaryMessage* FailToGetRewardFromAdsFeedback::GetTemporaryMessage() {
    // Looked up once and then cached; the search runs again if the weak reference has become
    // empty.
    if (!temporaryMessage_.Get())
        temporaryMessage_ = Engine::WeakRef<TemporaryMessage>(GetComponentInChildren<TemporaryMessage>(true));
    return temporaryMessage_.Get();
}

void FailToGetRewardFromAdsFeedback::Display(bool cancelledByUser) {
    try {
        if (!instance_.Get()) {
            auto* created = ResourcesTools::CreateInstanceFromPrefabOrThrow<FailToGetRewardFromAdsFeedback>(
                TEMPLATE_NAME);
            instance_ = Engine::WeakRef<FailToGetRewardFromAdsFeedback>(created);
            // Without a UI root the new object simply stays where it was created.
            if (auto* root = UIManager::Root())
                created->Owner().SetParent(&root->Owner(), false);
        }
    } catch (...) {
        // The original exception is wrapped as the inner one, so the log keeps the cause, and the
        // message is given up.
        Log::Exception(
            Engine::Exception("Fail to create the rewarded ads feedback", std::current_exception()));
        return;
    }
    auto* feedback = instance_.Get();
    // Done on each display, not just at creation, because siblings added since then would
    // otherwise come after it and cover it.
    feedback->Owner().SetAsLastSibling();
    const std::string text =
        cancelledByUser ? LocalizedText::Translate("RewardedAds/CancellingAdsCancelReward",
                                                   "Need to watch the ads until the end to get reward")
                        : LocalizedText::Translate("RewardedAds/FailToDisplay",
                                                   "An error as occured while loading your ads. Retry later");
    if (auto* message = feedback->GetTemporaryMessage())
        message->OpenWaitAndClose(text, DISPLAY_SECONDS);
    else
        Log::Exception("The template \"" + std::string(TEMPLATE_NAME) + "\" has no TemporaryMessage");
}

void FailToGetRewardFromAdsFeedback::OnDestroy() {
    // Another copy being destroyed must not clear the reference to the one in use.
    if (instance_.Get() == this)
        instance_ = {};
}

} // namespace Quorvanel::Common
