#pragma once

#include "framework/tools/Slot.h"
#include "game/app/HomeScreenRoute.h"

#include <functional>
#include <memory>
#include <utility>

namespace ZoltoTest {

// A way home that runs the test's body in place of the start-up's.
class FakeHomeScreenRoute final : public Quorvanel::Zolto::HomeScreenRoute {
public:
    using Body =
        std::function<Engine::Task<void>(Quorvanel::Zolto::HomeScreenTargetParams, bool customRedirection)>;

    explicit FakeHomeScreenRoute(Body body) : body_(std::move(body)) {}

    Engine::Task<void> Open(Quorvanel::Zolto::HomeScreenTargetParams targetParams,
                            bool customRedirection) override {
        return body_(std::move(targetParams), customRedirection);
    }

    // Fills the seam with the body until the test resets.
    static void Install(Body body) {
        Quorvanel::Common::Slot<Quorvanel::Zolto::HomeScreenRoute>::Fill(
            std::make_shared<FakeHomeScreenRoute>(std::move(body)));
    }

private:
    Body body_;
};

} // namespace ZoltoTest
