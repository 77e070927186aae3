#pragma once

#include "game/home/screen/BaseHomeScreen.h"

#include <functional>

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

class BaseAsyncHomeScreenPage;

// The content of the home pages that features above the home screen provide. The home screen asks when
// its template is built, so a builder installed at start-up shows in every home screen opened after.
// A page without a builder shows its frame and loads nothing.
class HomePageContents {
public:
    // Builds the page's content under `page` (the page's own full-size object) and answers its page
    // component, added to `page`.
    using Builder = std::function<BaseAsyncHomeScreenPage*(Engine::SceneObject* page)>;

    // Installs the builder of a page, replacing any earlier one.
    static void Install(BaseHomeScreen::Page page, Builder builder);

    // The builder of a page, null without one.
    static const Builder* Find(BaseHomeScreen::Page page);
};

} // namespace Quorvanel::Zolto
