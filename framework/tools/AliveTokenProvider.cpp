/*
 * Ties cancellation tokens to the life of a scene object through a component that owns their
 * sources. The static getters refuse dead objects, then find or add the provider and take the main
 * token or a new linked one from it. Destruction reaches CancelAll through OnDestroy or through
 * the component's own token, whichever comes first, and the later call finds nothing left to
 * cancel.
 */
#include "framework/tools/AliveTokenProvider.h"

#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Common {
namespace {

// One failing cancellation callback must not leave the other tokens of the object running.
void CancelQuietly(Engine::CancellationTokenSource& source) {
    try {
        source.Cancel();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

} // namespace

AliveTokenProvider::AliveTokenProvider() : main_(std::in_place) {
    // The engine cancels a component's own token on destruction even when OnDestroy is not
    // called (a provider on an object that was never active), so the tokens follow it too.
    onDestruction_ = AliveToken().Register([this] { CancelAll(); });
}

// Whatever is not a component is cast to SceneObject unchecked, so callers must pass only these
// two kinds.
bool AliveTokenProvider::IsAlive(const Engine::Object* object) {
    if (object == nullptr || object->IsDestroyed()) {
        return false;
    }
    if (const auto* component = dynamic_cast<const Engine::Component*>(object)) {
        return !component->IsDestroying();
    }
    return !static_cast<const Engine::SceneObject*>(object)->IsDestroying();
}

AliveTokenProvider& AliveTokenProvider::ProviderOf(Engine::SceneObject& object) {
    for (auto* provider : object.GetComponents<AliveTokenProvider>()) {
        // A provider that is being destroyed is passed over, as its tokens end with it; a fresh
        // one is added if no other is live.
        if (IsAlive(provider)) {
            return *provider;
        }
    }
    return *object.AddComponent<AliveTokenProvider>();
}

Engine::CancellationToken AliveTokenProvider::Get(Engine::Component* component) {
    return IsAlive(component) ? Get(&component->Owner()) : Engine::CancellationToken::Canceled();
}

Engine::CancellationToken AliveTokenProvider::Get(Engine::SceneObject* object) {
    return IsAlive(object) ? ProviderOf(*object).Token() : Engine::CancellationToken::Canceled();
}

Engine::CancellationToken AliveTokenProvider::GetLinked(
    Engine::Component* component, const std::vector<Engine::CancellationToken>& tokens) {
    return IsAlive(component) ? GetLinked(&component->Owner(), tokens)
                              : Engine::CancellationToken::Canceled();
}

Engine::CancellationToken AliveTokenProvider::GetLinked(
    Engine::SceneObject* object, const std::vector<Engine::CancellationToken>& tokens) {
    if (!IsAlive(object)) {
        return Engine::CancellationToken::Canceled();
    }
    auto& provider = ProviderOf(*object);
    // The provider owns the linked source, which stays in linked_ until CancelAll, even when one
    // of the given tokens is cancelled earlier.
    provider.linked_.push_back(Engine::CancellationTokenSource::CreateLinked(tokens));
    return provider.linked_.back().Token();
}

Engine::CancellationToken AliveTokenProvider::Token() const {
    return main_ && !IsDestroyed() ? main_->Token() : Engine::CancellationToken::Canceled();
}

void AliveTokenProvider::OnDestroy() { CancelAll(); }

void AliveTokenProvider::CancelAll() {
    if (main_) {
        // The source is taken out and main_ emptied before cancelling, so a callback that asks for
        // Token gets a cancelled one and a nested CancelAll does not cancel this source again.
        auto main = std::move(*main_);
        main_.reset();
        CancelQuietly(main);
    }
    // Goes from oldest to newest. Each source leaves the queue before its callbacks run, and
    // testing the queue again each round also catches sources added by a callback.
    while (!linked_.empty()) {
        auto oldest = std::move(linked_.front());
        linked_.pop_front();
        CancelQuietly(oldest);
    }
}

} // namespace Quorvanel::Common
