#pragma once

namespace Quorvanel::Zolto {

// The league screens' templates and their places in the home screen and the end-of-match popup.
class LeagueViews {
public:
    static void RegisterAll();
};

} // namespace Quorvanel::Zolto
