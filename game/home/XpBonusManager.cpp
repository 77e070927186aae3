#include "game/home/XpBonusManager.h"

#include "framework/tools/Log.h"

#include <charconv>

namespace Quorvanel::Zolto {

namespace {

bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end;
}

} // namespace

const XpBonusManager::DisplayConfig& XpBonusManager::displayConfig() {
    static const DisplayConfig config;
    return config;
}

Engine::Task<XpBonusManager::XpBonusResult> XpBonusManager::TryShowXpBonusPopup(GameMode /*mode*/) {
    co_return XpBonusResult{};
}

int XpBonusManager::GetFinalXp(int playerXp, const std::string& xpBonus) {
    if (xpBonus.empty()) {
        Common::Log::Warning(
            "Xp multiplier is null or empty. Action: check caller logic to understand how we can reach that "
            "situation.");
        return playerXp;
    }
    int number = 0;
    if (xpBonus[0] == 'x')
        return ParseInt(xpBonus.substr(1), number) ? playerXp * number : playerXp;
    if (xpBonus[0] == '+')
        return ParseInt(xpBonus.substr(1), number) ? playerXp + number : playerXp;
    Common::Log::Exception("Multipler \"" + xpBonus +
                           "\" not handle. Action: check the config or add support for it.");
    return playerXp;
}

} // namespace Quorvanel::Zolto
