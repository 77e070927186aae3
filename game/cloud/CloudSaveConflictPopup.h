#pragma once

#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "game/cloud/CloudSaveConflictResolutionChoice.h"
#include "game/cloud/SaveInfos.h"
#include "game/cloud/ServerSave.h"

namespace Quorvanel::Zolto {

// Asks the player which copy to keep when both the device and the server changed: a panel per copy,
// a button to pick each and one to confirm. Answers the confirmed choice, or None when the popup is
// destroyed before a confirmation.
class CloudSaveConflictPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"CloudSaveConflictPopup"};

    Engine::WeakRef<SaveInfos> remoteSaveInfos;
    Engine::WeakRef<SaveInfos> localSaveInfos;
    Engine::WeakRef<Engine::Button> remoteButton;
    Engine::WeakRef<Engine::Button> localButton;
    Engine::WeakRef<Engine::Button> selectButton;

    PopupWaitMode WaitMode() const override { return PopupWaitMode::WAIT_UNTIL_CLOSED; }

    // Throws Engine::NotImplementedException: the popup needs the server copy.
    Engine::Task<bool> OpenAndWaitClose() override;
    // An unusable copy, or one without amounts, answers Local at once without opening.
    Engine::Task<CloudSaveConflictResolutionChoice> OpenAndWaitClose(const ServerSave& remoteSave);
    // Adds the popup under the UI root (registering its template when needed) and asks.
    static Engine::Task<CloudSaveConflictResolutionChoice> AddAndAsk(const ServerSave& remoteSave);

    CloudSaveConflictResolutionChoice SelectedSave() const { return selectedSave_; }
    void SetSelectedSave(CloudSaveConflictResolutionChoice choice);

    void Awake() override;
    void OnDestroy() override;

    static void RegisterTemplate();

private:
    void Confirm();
    void StopListening();

    Engine::TaskCompletionSource<CloudSaveConflictResolutionChoice> choice_;
    CloudSaveConflictResolutionChoice selectedSave_ = CloudSaveConflictResolutionChoice::None;
    Engine::Subscription remoteSubscription_;
    Engine::Subscription localSubscription_;
    Engine::Subscription selectSubscription_;
};

} // namespace Quorvanel::Zolto
