/*
 * Shows a timed message telling the player that joining an event failed, using one instance kept
 * between calls. Display creates that instance from the registered template when there is none,
 * brings it to the front and lets its TemporaryMessage child open and close itself. The static
 * reference is weak, so it doesn't keep the object alive, and a later call builds a new one once
 * the old is destroyed.
 */
#include "game/events/views/FailToJoinEventFeedback.h"

#include "engine/core/Exceptions.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/popups/TemporaryMessage.h"
#include "framework/tools/Log.h"
#include "framework/tools/ResourcesTools.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/events/views/EventViewKit.h"

namespace Quorvanel::Zolto {

void FailToJoinEventFeedback::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_NAME, [](Engine::SceneObject* parent) {
        auto* root = Engine::UIFactory::CreateStretched(TEMPLATE_NAME, parent);
        root->AddComponent<FailToJoinEventFeedback>();
        Common::TemporaryMessage::BuildBanner(root, EventViewKit::Deep());
        return root;
    });
}

Common::TemporaryMessage* FailToJoinEventFeedback::GetTemporaryMessage() {
    // The child is searched for on first use and then remembered; the search runs again if the
    // remembered one has been destroyed.
    if (!temporaryMessage_.Get())
        temporaryMessage_ =
            Engine::WeakRef<Common::TemporaryMessage>(GetComponentInChildren<Common::TemporaryMessage>(true));
    return temporaryMessage_.Get();
}

void FailToJoinEventFeedback::Display() {
    try {
        if (!instance_.Get()) {
            auto* created = Common::ResourcesTools::CreateInstanceFromPrefabOrThrow<FailToJoinEventFeedback>(
                TEMPLATE_NAME);
            instance_ = Engine::WeakRef<FailToJoinEventFeedback>(created);
            // The instance is created without a parent and moved under the UI root when there is
            // one.
            if (auto* root = Common::UIManager::Root())
                created->Owner().SetParent(&root->Owner(), false);
        }
    } catch (...) {
        // The original exception is wrapped as the cause, so the log keeps both what was attempted
        // and why it failed. Returning here also keeps the code below from using an instance that
        // was not made.
        Common::Log::Exception(
            Engine::Exception("Fail to create the event join feedback", std::current_exception()));
        return;
    }
    auto* feedback = instance_.Get();
    // Repeated on each call, since siblings added after the last message would otherwise be drawn
    // over a reused instance.
    feedback->Owner().SetAsLastSibling();
    const std::string text = Common::LocalizationConfigManager::Instance().GetLocalizedValue(
        "Events/FailToJoin", "An error as occured while trying to join the event. Retry later");
    if (auto* message = feedback->GetTemporaryMessage())
        message->OpenWaitAndClose(text, DISPLAY_SECONDS);
    else
        Common::Log::Exception(
            Engine::Exception("The template \"" + std::string(TEMPLATE_NAME) + "\" has no TemporaryMessage"));
}

void FailToJoinEventFeedback::OnDestroy() {
    // Only the instance currently remembered clears the reference, so destroying another copy
    // leaves the live one in use.
    if (instance_.Get() == this)
        instance_ = {};
}

} // namespace Quorvanel::Zolto
