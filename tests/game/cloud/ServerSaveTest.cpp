#include "game/cloud/ServerSave.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <rapidcheck/gtest.h>

#include <string>

namespace Quorvanel::Zolto {
namespace {

// `depth` levels of lists around an integer.
std::string Nested(int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

// A server copy nested in one of the places a copy can nest: the whole content, a value of the
// content, or the texts of the wallet, the unlocked items and the profile.
std::string CopyNestedAt(int place, int depth) {
    if (place == 0)
        return R"({"checksum":"c","content":)" + Nested(depth) + "}";
    // Texts inside the content are JSON strings: their nesting is quoted as it is (no quotes inside).
    auto text = [&](int at, const char* otherwise) {
        return "\"" + (place == at ? Nested(depth) : std::string(otherwise)) + "\"";
    };
    const std::string junk = place == 1 ? Nested(depth) : "1";
    return R"({"checksum":"c","content":{"consumables":)" +
           (place == 2 ? text(2, "") : std::string(R"("{\"ExtraRoll\":1,\"Coin\":2}")")) +
           R"(,"experiencePoints":3,"unlocked":)" + text(3, "[]") + R"(,"localUser":)" + text(4, "") +
           R"(,"junk":)" + junk + "}}";
}

RC_GTEST_PROP(ServerSaveTest, ACopyOfAnyNestingDepthIsReadOrRefusedWithoutACrash, ()) {
    const int depth =
        *rc::gen::oneOf(rc::gen::inRange(0, 2 * Engine::kMaxExternalJsonDepth), rc::gen::inRange(0, 200001));
    const int place = *rc::gen::inRange(0, 5);
    try {
        const ServerSave copy = ServerSave::Parse(CopyNestedAt(place, depth));
        RC_ASSERT(depth < Engine::kMaxExternalJsonDepth);
        // Whatever was read answers every query.
        (void)copy.RefusalReason();
        (void)copy.ToDictionary();
        (void)copy.ConsumableAmount("Coin");
    } catch (const Engine::FormatException&) {
        // refused: a nested value is never a text, a number or a boolean, and too deep never reads
    }
}

} // namespace
} // namespace Quorvanel::Zolto
