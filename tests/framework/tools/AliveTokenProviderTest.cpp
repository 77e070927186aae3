/*
 * Checks cancellation tokens tied to the life of a scene object. The first request adds a provider
 * component to the object, and later ones reuse it and its token; linked tokens also end with the
 * tokens passed in. A destroyed object counts as dead at once, but the tests let a frame or more
 * pass before they expect its tokens to be cancelled.
 */
#include "framework/tools/AliveTokenProvider.h"

#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "framework/tools/ApplicationPlayToken.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

using Quorvanel::Common::AliveTokenProvider;
using Quorvanel::Common::ApplicationPlayToken;

class AliveTokenProviderTest : public Engine::Testing::EngineTest {};

namespace {
class Marker : public Engine::Component {};
} // namespace

TEST_F(AliveTokenProviderTest, TokenOfAnObjectIsCancelledWhenItIsDestroyed) {
    auto* object = Engine::SceneObject::Create("Holder");
    const auto token = AliveTokenProvider::Get(object);
    EXPECT_FALSE(token.IsCancellationRequested());
    // Asking twice must give the same token from a single provider, not add a component per call.
    EXPECT_EQ(AliveTokenProvider::Get(object), token);
    EXPECT_EQ(object->GetComponents<AliveTokenProvider>().size(), 1u);

    auto* marker = object->AddComponent<Marker>();
    // A component leads to the object that holds it, so it shares that object's token.
    EXPECT_EQ(AliveTokenProvider::Get(marker), token);

    Engine::SceneObject::Destroy(object);
    AdvanceFrames(1);
    EXPECT_TRUE(token.IsCancellationRequested());
}

TEST_F(AliveTokenProviderTest, DeadOrAbsentObjectsGiveACancelledTokenAndNoProvider) {
    // The casts choose between the overloads for objects and components, since a bare nullptr fits
    // both.
    EXPECT_TRUE(
        AliveTokenProvider::Get(static_cast<Engine::SceneObject*>(nullptr)).IsCancellationRequested());
    EXPECT_TRUE(AliveTokenProvider::Get(static_cast<Engine::Component*>(nullptr)).IsCancellationRequested());

    auto* object = Engine::SceneObject::Create("Dying");
    auto* marker = object->AddComponent<Marker>();
    Engine::SceneObject::Destroy(object);
    // No frame has run since Destroy, so the pointers can still be used. Asking now must not add a
    // provider to the dying object, as the last check confirms.
    EXPECT_TRUE(AliveTokenProvider::Get(object).IsCancellationRequested());
    EXPECT_TRUE(AliveTokenProvider::Get(marker).IsCancellationRequested());
    EXPECT_TRUE(AliveTokenProvider::GetLinked(object, {}).IsCancellationRequested());
    EXPECT_TRUE(object->GetComponents<AliveTokenProvider>().empty());
}

TEST_F(AliveTokenProviderTest, LinkedTokensEndWithTheObjectOrWithTheirOwnTokens) {
    auto* object = Engine::SceneObject::Create("Linked");
    Engine::CancellationTokenSource never;
    Engine::CancellationTokenSource early;
    const auto first = AliveTokenProvider::GetLinked(object, {never.Token()});
    const auto second = AliveTokenProvider::GetLinked(object, {ApplicationPlayToken::Token()});
    const auto third = AliveTokenProvider::GetLinked(object, {early.Token()});
    // Cancels the third token alone: the first is linked to a source that stays uncancelled, so
    // just the object can end it.
    early.Cancel();
    EXPECT_TRUE(third.IsCancellationRequested());
    EXPECT_FALSE(first.IsCancellationRequested());

    std::vector<int> order;
    auto a = first.Register([&] { order.push_back(1); });
    auto b = second.Register([&] { order.push_back(2); });
    Engine::SceneObject::Destroy(object);
    AdvanceFrames(1);
    EXPECT_TRUE(first.IsCancellationRequested());
    EXPECT_TRUE(second.IsCancellationRequested());
    // The callbacks run in the order in which the links were made and registered.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Cancellation does not travel back from a linked token to the one it was linked to.
    EXPECT_FALSE(ApplicationPlayToken::Token().IsCancellationRequested());
}

TEST_F(AliveTokenProviderTest, AnObjectThatWasNeverActiveStillCancelsItsTokens) {
    auto* object = Engine::SceneObject::Create("Inactive");
    // Done before the provider is added, so that component is not active at any time and its
    // tokens cannot rely on activation to be cancelled later.
    object->SetActive(false);
    const auto token = AliveTokenProvider::Get(object);
    const auto linked = AliveTokenProvider::GetLinked(object, {});
    Engine::SceneObject::Destroy(object);
    AdvanceFrames(1);
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_TRUE(linked.IsCancellationRequested());
}

TEST_F(AliveTokenProviderTest, AwaitedWorkForTheObjectEndsWithIt) {
    auto* object = Engine::SceneObject::Create("Waiting");
    auto wait = Engine::Delay(10.0, AliveTokenProvider::Get(object));
    // One of the 10 seconds passes, so the wait can end just through the token and must report
    // itself cancelled, not finished.
    AdvanceSeconds(1.0);
    Engine::SceneObject::Destroy(object);
    AdvanceFrames(2);
    EXPECT_TRUE(wait.IsCanceled());
}
