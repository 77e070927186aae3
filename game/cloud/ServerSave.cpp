/*
 * Turns the body sent by the game server into a checked copy and answers whether that copy may
 * replace the local store. Parse checks the form and raises one kind of exception for a malformed
 * body; RefusalReason then judges the values of a well-formed one and returns a text instead of
 * raising. Some content values are texts that hold JSON themselves, so they are parsed a second
 * time wherever their inside matters. ToDictionary converts the content for the save store and
 * does not judge it, so RefusalReason has to be asked separately.
 */
#include "game/cloud/ServerSave.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "framework/serialization/JsonInt32Converter.h"
#include "game/app/Consumable.h"
#include "game/cloud/SaveKeysForChecksum.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Quorvanel::Zolto {

namespace {

using Json = nlohmann::ordered_json;

// The names a wallet may hold. A consumable missing from this list makes CheckConsumables reject
// each copy that names it, so a new one has to be added here too.
constexpr std::array<Consumable, 4> CONSUMABLES = {Consumable::ExtraRoll, Consumable::Coin,
                                                   Consumable::ScoreRatingStar, Consumable::EventPoint};

// The checks report through this function, so a caller of Parse has a single exception type to
// handle for a malformed copy.
[[noreturn]] void Fault(const std::string& what) {
    throw Engine::FormatException("The server save is malformed: " + what +
                                  ". Action: check the game server's copy");
}

// An empty text stands for a cleared key and reads as null.
Json ParseText(const Json& value, const char* key) {
    if (!value.is_string())
        Fault(std::string("\"") + key + "\" is not a text");
    if (value.get<std::string>().empty())
        return nullptr;
    Json parsed = Engine::ParseExternalJsonOrDiscarded<Json>(value.get<std::string>());
    if (parsed.is_discarded())
        Fault(std::string("\"") + key + "\" does not hold JSON");
    // The text "null" also gives null here, so the callers treat it like a cleared key.
    return parsed;
}

// The amounts this client writes from the first launch on: a wallet without them is no wallet of a player.
constexpr std::array<Consumable, 2> ALWAYS_WRITTEN = {Consumable::Coin, Consumable::ExtraRoll};

bool IsConsumableName(const std::string& name) {
    for (const Consumable known : CONSUMABLES)
        if (ToString(known) == name)
            return true;
    return false;
}

// A cleared wallet passes this check, because its form is valid; RefusalReason turns it down later
// through HasConsumables.
void CheckConsumables(const Json& value) {
    const Json amounts = ParseText(value, SaveKeysForChecksum::CONSUMABLES_KEY);
    if (amounts.is_null())
        return;
    if (!amounts.is_object())
        Fault("\"consumables\" is not an object");
    for (const auto& [name, amount] : amounts.items()) {
        if (!IsConsumableName(name))
            Fault("\"consumables\" names the unknown consumable \"" + name + "\"");
        if (!amount.is_number_integer())
            Fault("the amount of \"" + name + "\" is not an integer");
    }
    // The amounts sit in a text inside the body, so the 32-bit conversion of the body saw only
    // that text. They need their own range check before AmountOf reads them as int.
    try {
        Common::JsonInt32Converter::Check(amounts);
    } catch (const Engine::ArgumentOutOfRangeException&) {
        Fault("an amount of \"consumables\" is beyond 32 bits");
    }
}

void CheckUnlocked(const Json& value) {
    const Json ids = ParseText(value, SaveKeysForChecksum::UNLOCKED_KEY);
    if (ids.is_null())
        return;
    if (!ids.is_array())
        Fault("\"unlocked\" is not a list");
    for (const auto& id : ids)
        if (!id.is_string())
            Fault("\"unlocked\" holds something else than a text");
}

void CheckLocalUser(const Json& value) {
    const Json user = ParseText(value, SaveKeysForChecksum::LOCAL_USER_KEY);
    if (user.is_null())
        return;
    if (!user.is_object())
        Fault("\"localUser\" is not a record");
    // Each member may be absent or null: {"id": null} passes, while {"id": 7} is a fault.
    for (const char* member : {"id", "displayName", "avatarID", "diceSkinID"}) {
        const auto found = user.find(member);
        if (found != user.end() && !found->is_null() && !found->is_string())
            Fault(std::string("the local user's \"") + member + "\" is not a text");
    }
}

void CheckContent(const Json& content) {
    if (!content.is_object())
        Fault("\"content\" is not an object");
    // Null, lists and objects are refused as direct values; structured data has to come wrapped in
    // a text. This leaves just the kinds that ToDictionary can convert.
    for (const auto& [key, value] : content.items()) {
        if (!value.is_string() && !value.is_number() && !value.is_boolean())
            Fault("the value of \"" + key + "\" is neither a text, a number nor a boolean");
    }
    // The loop above accepts a decimal such as 12.5, which is no valid number of points, so this
    // key needs a stricter test. Absence is no fault here; IsUsable deals with it.
    if (const auto xp = content.find(SaveKeysForChecksum::EXPERIENCE_POINTS_KEY);
        xp != content.end() && !xp->is_number_integer())
        Fault("\"experiencePoints\" is not an integer");
    if (const auto found = content.find(SaveKeysForChecksum::CONSUMABLES_KEY); found != content.end())
        CheckConsumables(*found);
    if (const auto found = content.find(SaveKeysForChecksum::UNLOCKED_KEY); found != content.end())
        CheckUnlocked(*found);
    if (const auto found = content.find(SaveKeysForChecksum::LOCAL_USER_KEY); found != content.end())
        CheckLocalUser(*found);
}

} // namespace

// The copy is filled in a local object and returned after the last check, so a fault never hands a
// partly filled copy to the caller.
ServerSave ServerSave::Parse(const std::string& body) {
    Json json;
    try {
        // Integers become 32-bit values; one outside that range is a fault.
        json = Common::JsonInt32Converter::Parse(body);
    } catch (const std::exception& error) {
        // Failures of the JSON reader and of the range conversion are both turned into the format
        // exception, with the first message kept inside the new one.
        Fault(std::string("the body is not readable (") + error.what() + ")");
    }
    if (!json.is_object())
        Fault("the body is not an object");
    ServerSave save;
    const auto checksum = json.find("checksum");
    if (checksum == json.end() || !checksum->is_string())
        Fault("\"checksum\" is not a text");
    save.checksum = checksum->get<std::string>();
    // An absent or null date is accepted and leaves createdAt empty, unlike the checksum, which
    // must be there.
    if (const auto createdAt = json.find("createdAt"); createdAt != json.end() && !createdAt->is_null()) {
        if (!createdAt->is_string())
            Fault("\"createdAt\" is not a date");
        save.createdAt = createdAt->get<std::string>();
    }
    const auto content = json.find("content");
    if (content == json.end())
        Fault("\"content\" is missing");
    // The content is checked before it is copied, so later methods can rely on the kinds tested
    // here.
    CheckContent(*content);
    save.content = *content;
    return save;
}

Common::SaveDictionary ServerSave::ToDictionary() const {
    Common::SaveDictionary dictionary;
    for (const auto& [key, value] : content.items()) {
        // The order of these tests matters: is_number is also true for integers, so the integer
        // test has to come first. Otherwise 5 would be stored as the float 5.0 and lose its
        // integer type in the save store.
        if (value.is_string()) {
            dictionary.insert_or_assign(key, std::any(value.get<std::string>()));
        } else if (value.is_boolean()) {
            dictionary.insert_or_assign(key, std::any(value.get<bool>()));
        } else if (value.is_number_integer()) {
            dictionary.insert_or_assign(key, std::any(value.get<std::int32_t>()));
        } else if (value.is_number()) {
            dictionary.insert_or_assign(key, std::any(value.get<float>()));
        }
    }
    return dictionary;
}

bool ServerSave::HasConsumables() const {
    const auto found = content.find(SaveKeysForChecksum::CONSUMABLES_KEY);
    if (found == content.end() || !found->is_string())
        return false;
    // Text that cannot be parsed gives a discarded value, which is not an object, so it answers
    // false without raising.
    return Engine::ParseExternalJsonOrDiscarded<Json>(found->get<std::string>()).is_object();
}

bool ServerSave::IsUsable() const {
    return content.contains(SaveKeysForChecksum::CONSUMABLES_KEY) &&
           content.contains(SaveKeysForChecksum::EXPERIENCE_POINTS_KEY);
}

// The first reason found is returned, and the order carries meaning: the presence tests come
// before the steps that read the values. A copy with a missing wallet is therefore reported as
// such and not as one that lacks an amount.
std::optional<std::string> ServerSave::RefusalReason() const {
    if (!IsUsable())
        return "Remote save is not usable";
    if (!HasConsumables())
        return "Remote save consumables are null";
    // An amount of 0 is enough to pass; the copy is refused when the name is absent or its amount
    // is not an integer.
    for (const Consumable always : ALWAYS_WRITTEN) {
        if (!HoldsAmountOf(ToString(always)))
            return "Remote save consumables hold no amount of " + ToString(always);
    }
    // Exactly 4096 keys still pass, 4097 are refused.
    if (content.size() > MAX_CONTENT_KEYS)
        return "Remote save holds " + std::to_string(content.size()) + " keys, more than " +
               std::to_string(MAX_CONTENT_KEYS);
    // HasConsumables has already shown that the key exists and that its text holds an object, so
    // at and get cannot raise here and the loop has names to walk.
    const Json amounts = Engine::ParseExternalJsonOrDiscarded<Json>(
        content.at(SaveKeysForChecksum::CONSUMABLES_KEY).get<std::string>());
    for (const auto& [name, amount] : amounts.items())
        if (amount.is_number_integer() && amount.get<long long>() < 0)
            return "Remote save holds a negative amount of " + name;
    if (ExperiencePoints() < 0)
        return "Remote save holds negative experience points";
    return std::nullopt;
}

// Keeps "no amount" apart from an amount of 0. HoldsAmountOf needs that difference, while
// ConsumableAmount drops it and gives 0 for both. The text is parsed anew at each call, so
// repeated questions about a large wallet repeat that work.
std::optional<int> ServerSave::AmountOf(const std::string& name) const {
    const auto found = content.find(SaveKeysForChecksum::CONSUMABLES_KEY);
    if (found == content.end() || !found->is_string())
        return std::nullopt;
    const Json amounts = Engine::ParseExternalJsonOrDiscarded<Json>(found->get<std::string>());
    if (!amounts.is_object())
        return std::nullopt;
    const auto amount = amounts.find(name);
    if (amount == amounts.end() || !amount->is_number_integer())
        return std::nullopt;
    return amount->get<int>();
}

bool ServerSave::HoldsAmountOf(const std::string& name) const { return AmountOf(name).has_value(); }

int ServerSave::ConsumableAmount(const std::string& name) const { return AmountOf(name).value_or(0); }

// An absent or non-integer value gives 0, so RefusalReason relies on IsUsable to notice a missing
// key.
int ServerSave::ExperiencePoints() const {
    const auto found = content.find(SaveKeysForChecksum::EXPERIENCE_POINTS_KEY);
    return found != content.end() && found->is_number_integer() ? found->get<int>() : 0;
}

} // namespace Quorvanel::Zolto
