#pragma once

#include "framework/tools/Slot.h"
#include "game/news/NewsPopupPresenter.h"

#include <functional>
#include <memory>
#include <utility>

namespace ZoltoTest {

// A news presenter that runs the test's body in place of the news popup.
class FakeNewsPopupPresenter final : public Quorvanel::Zolto::NewsPopupPresenter {
public:
    using Body = std::function<Engine::Task<void>(const Quorvanel::Zolto::News&)>;

    explicit FakeNewsPopupPresenter(Body body) : body_(std::move(body)) {}

    Engine::Task<void> Present(const Quorvanel::Zolto::News& news) override { return body_(news); }

    // Fills the seam with the body until the test resets.
    static void Install(Body body) {
        Quorvanel::Common::Slot<Quorvanel::Zolto::NewsPopupPresenter>::Fill(
            std::make_shared<FakeNewsPopupPresenter>(std::move(body)));
    }

private:
    Body body_;
};

} // namespace ZoltoTest
