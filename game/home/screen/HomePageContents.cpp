#include "game/home/screen/HomePageContents.h"

#include "engine/core/ServiceResets.h"

#include <map>

namespace Quorvanel::Zolto {

namespace {

std::map<BaseHomeScreen::Page, HomePageContents::Builder>& Builders() {
    static std::map<BaseHomeScreen::Page, HomePageContents::Builder> builders;
    return builders;
}

void ResetBuilders() { Builders().clear(); }

} // namespace

void HomePageContents::Install(BaseHomeScreen::Page page, Builder builder) {
    [[maybe_unused]] static const bool registered = Engine::ServiceResets::Register(&ResetBuilders);
    Builders()[page] = std::move(builder);
}

const HomePageContents::Builder* HomePageContents::Find(BaseHomeScreen::Page page) {
    const auto found = Builders().find(page);
    return found == Builders().end() ? nullptr : &found->second;
}

} // namespace Quorvanel::Zolto
