/*
 * Ties tester buttons to a chain: Start subscribes to the Button component, and a click runs the
 * subclass's OnClick, which asks Chain() for its target at that moment. Without a Button the
 * handler stays idle.
 */
#include "framework/challenges/ChainStateManagerButtonHandler.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/challenges/AvailabilityTools.h"

#include <fmt/format.h>

#include <random>

namespace Quorvanel::Common {

namespace {

// A random (version 4) identifier in its standard text form.
std::string NewUniqueIdentifier() {
    static std::random_device device;
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char bytes[16];
    for (auto& b : bytes)
        b = static_cast<unsigned char>(byte(device));
    // Sets the version and variant bits. Byte 6 keeps its low four bits under a 4, so 0xAB becomes
    // 0x4B; byte 8 gets 10 as its top two bits, so 0xFF becomes 0xBF.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // Dashes before these bytes give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += fmt::format("{:02x}", bytes[i]);
    }
    return text;
}

} // namespace

std::shared_ptr<ChainStateManager> ChainStateManagerButtonHandler::Chain() const {
    // Chosen again on each call, so a handler without its own chain follows later changes of Main.
    return chain_ ? chain_ : ChainStateManager::Main();
}

void ChainStateManagerButtonHandler::SetChain(std::shared_ptr<ChainStateManager> chain) {
    if (!chain)
        throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'ChainStateManager')");
    chain_ = std::move(chain);
}

void ChainStateManagerButtonHandler::Start() {
    auto* button = GetComponent<Engine::Button>();
    if (!button)
        return;
    subscription_ = button->OnClick().Subscribe([this] {
        OnClick();
        // Raised last, so listeners find the chain already changed, and not at all if OnClick
        // throws.
        performed_.Invoke(this);
    });
}

void ChainStateManagerButtonHandler::OnDestroy() { performed_.Clear(); }

void StartChallengeButtonHandler::OnClick() { Chain()->StartCurrentChallenge(NewUniqueIdentifier()); }

void ForceChallengeAvailabilityButtonHandler::OnClick() {
    Chain()->NewChallengeAvailabilityProvider()->SetFromDateTime(
        availability == Availability::Available ? DateTime::MinValue() : AvailabilityTools::Now());
}

} // namespace Quorvanel::Common
