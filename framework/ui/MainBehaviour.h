/*
 * Tracks the main instance of each T in a static weak reference. Awake claims the role when
 * isMainAtCreation is set, SetIsMain settles a conflict by the claimant's own mainMode, and
 * OnDestroy gives the role up.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"

namespace Quorvanel::Common {

enum class MainBehaviourMode {
    ReplaceExisting = 0,
    DestroySelfIfAlreadyExists = 1,
    SetSelfAsNoMainIfAlreadyExists = 2,
    SetOtherAsNoMainIfAlreadyExists = 3
};

// One main instance per type T (T derives from MainBehaviour<T>).
template <class T>
class MainBehaviour : public Engine::Component {
public:
    bool isMainAtCreation = false;
    MainBehaviourMode mainMode = MainBehaviourMode::ReplaceExisting;
    bool keepAcrossScenes = false;

    static T* Main() { return main_.Get(); }
    bool IsMain() const { return main_.Get() == static_cast<const T*>(this); }

    void SetIsMain(bool value) {
        // Passing false does not release the role; it changes nothing.
        if (!value)
            return;
        T* existing = main_.Get();
        T* self = static_cast<T*>(this);
        if (existing && existing != self) {
            switch (mainMode) {
                case MainBehaviourMode::ReplaceExisting:
                    Engine::SceneObject::Destroy(&existing->Owner());
                    break;
                case MainBehaviourMode::DestroySelfIfAlreadyExists:
                    Engine::SceneObject::Destroy(&Owner());
                    return;
                case MainBehaviourMode::SetSelfAsNoMainIfAlreadyExists:
                    return;
                case MainBehaviourMode::SetOtherAsNoMainIfAlreadyExists:
                    // The earlier instance stays alive and merely loses the role when the
                    // reference moves below.
                    break;
            }
        }
        main_ = self;
    }

    void Awake() override {
        SetIsMain(isMainAtCreation);
        if (keepAcrossScenes)
            Owner().DontDestroyOnLoad();
    }

    void OnDestroy() override {
        // A replaced instance may be destroyed after the reference has moved on, and it must not
        // clear its successor's role.
        if (IsMain())
            main_.Reset();
    }

private:
    static inline Engine::WeakRef<T> main_;
};

} // namespace Quorvanel::Common
