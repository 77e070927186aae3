/*
 * Reads the sound catalogue from its resource asset and keeps one shared copy. Reading goes
 * through the same slot macro that declares the accessors and fields, so a slot added there is
 * also read here, under a JSON member of the same name.
 */
#include "game/app/SoundsList.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ServiceResets.h"
#include "engine/resources/Resources.h"
#include "framework/tools/ResourcesTools.h"

#include <nlohmann/json.hpp>

namespace Quorvanel::Zolto {

namespace {

std::shared_ptr<const SoundsList>& Kept() {
    static std::shared_ptr<const SoundsList> kept;
    // Being a local static, this registers the reset once, on the first call of Kept.
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&SoundsList::ResetForTests);
    return kept;
}

std::shared_ptr<const Common::Sound> LoadSlot(const nlohmann::json& json, const char* name) {
    const auto found = json.find(name);
    // An explicit null counts as an absent member.
    if (found == json.end() || found->is_null())
        return nullptr;
    const std::string path = found->get<std::string>();
    auto sound = Engine::Resources::Load<Common::Sound>(path);
    if (!sound)
        throw Engine::FormatException(std::string("The sound of ") + name + " is missing at \"" + path +
                                      "\"");
    return sound;
}

} // namespace

const SoundsList& SoundsList::Instance() {
    auto& kept = Kept();
    if (!kept)
        kept = Common::ResourcesTools::GetSOInstanceOrThrow<SoundsList>(RESOURCE_PATH);
    return *kept;
}

void SoundsList::ResetForTests() { Kept().reset(); }

void from_json(const nlohmann::json& json, SoundsList& list) {
#define ZOLTO_SOUNDS_LIST_READ(name) list.name##_ = LoadSlot(json, #name);
    ZOLTO_SOUNDS_LIST_SLOTS(ZOLTO_SOUNDS_LIST_READ)
#undef ZOLTO_SOUNDS_LIST_READ
}

} // namespace Quorvanel::Zolto
