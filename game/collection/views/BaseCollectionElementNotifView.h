#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"

#include <string>

namespace Quorvanel::Zolto {

// A red-dot badge over the collection's items: active while one of its items carries a red dot, from
// the level "redDotsMinLevel" on. It updates when it starts and whenever the unlocked set, a wallet
// amount or the save store changes.
class BaseCollectionElementNotifView : public Engine::Component {
public:
    static constexpr const char* MIN_LEVEL_REMOTE_KEY = "redDotsMinLevel";

    Engine::WeakRef<Engine::Text> text;

    // Shows the count even for a single item; otherwise one item reads "!".
    virtual bool DisplayOneAsNumber() const { return true; }
    virtual bool InternalMustBeDisplayed(int& elementWithRedDotAmount) const = 0;

    void UpdateView();
    void Start() override;
    void OnDestroy() override;

    // The player's level has reached "redDotsMinLevel".
    static bool LevelAllowsRedDots();
    // A badge of kind `Badge` named `name` at the top right corner of `parent`: a red disc with its count.
    template <class Badge>
    static Badge* AddTo(Engine::SceneObject& parent, const std::string& name);

private:
    Engine::Subscription unlockedUpdated_;
    Engine::Subscription coinsUpdated_;
    Engine::Subscription saved_;
};

// The badge of the avatars.
class AvatarNotifView : public BaseCollectionElementNotifView {
public:
    static constexpr const char* OBJECT_NAME = "AvatarNotif";
    static bool MustBeDisplayed(int& count);
    bool InternalMustBeDisplayed(int& count) const override { return MustBeDisplayed(count); }
};

// The badge of the dice skins.
class DiceSkinNotifView : public BaseCollectionElementNotifView {
public:
    static constexpr const char* OBJECT_NAME = "DiceSkinNotif";
    static bool MustBeDisplayed(int& count);
    bool InternalMustBeDisplayed(int& count) const override { return MustBeDisplayed(count); }
};

// The badge of the whole collection (the home's collection button): "!" for a single item.
class CollectionNotifView : public BaseCollectionElementNotifView {
public:
    static constexpr const char* OBJECT_NAME = "CollectionNotif";

    // The badge at the top right corner of `parent` (the home's collection tab).
    static CollectionNotifView* AddTo(Engine::SceneObject& parent);
    static bool MustBeDisplayed(int& elementWithRedDotAmount);
    bool DisplayOneAsNumber() const override { return false; }
    bool InternalMustBeDisplayed(int& count) const override { return MustBeDisplayed(count); }
};

} // namespace Quorvanel::Zolto
