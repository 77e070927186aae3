/*
 * Holds the installed league views and hands out a shared set that does nothing while none, or a
 * null one, is installed.
 */
#include "game/matchflow/EndGameLeagueViews.h"

namespace Quorvanel::Zolto {
namespace {

std::shared_ptr<IEndGameLeagueViews>& Installed() {
    static std::shared_ptr<IEndGameLeagueViews> views;
    return views;
}

} // namespace

void EndGameLeagueViews::Install(std::shared_ptr<IEndGameLeagueViews> views) {
    Installed() = std::move(views);
}

IEndGameLeagueViews& EndGameLeagueViews::Current() {
    static IEndGameLeagueViews off;
    return Installed() ? *Installed() : off;
}

} // namespace Quorvanel::Zolto
