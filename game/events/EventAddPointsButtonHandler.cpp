/*
 * Lets a tester type an amount of event points, then adds it to the local balance and passes it to
 * EventsManager. The whole sequence runs as one coroutine that the click starts and does not wait
 * for.
 */
#include "game/events/EventAddPointsButtonHandler.h"

#include "framework/consumables/ConsumablesManager.h"
#include "framework/progression/InputPopup.h"
#include "framework/ui/UIManager.h"
#include "game/app/Consumable.h"
#include "game/events/EventsManager.h"

#include <charconv>

namespace Quorvanel::Zolto {

void EventAddPointsButtonHandler::OnTesterClick() { AskAndAdd().Forget(); }

// A cancelled input, a text that is not an integer or any failure ends the tool without a trace.
Engine::Task<void> EventAddPointsButtonHandler::AskAndAdd() {
    std::string text;
    try {
        auto* popup = Common::UIManager::AddPopup<Common::InputPopup>(Common::InputPopup::TEMPLATE_PATH);
        text = co_await popup->OpenAndWaitClose("Add Events Points",
                                                Engine::InputField::ContentType::IntegerNumber, "", "1",
                                                "Event points amount", "");
    } catch (...) {
        co_return;
    }
    int points = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), points);
    // from_chars stops at the first character it cannot use, so the end pointer must be compared
    // too: "12a" parses as 12 but is refused. "-5" passes, while a number too large for int sets
    // ec.
    if (text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size())
        co_return;
    try {
        Common::ConsumablesManager<Consumable>::Add(Consumable::EventPoint, points, Common::SourceType::Cheat,
                                                    SOURCE_NAME);
        // Reached only once Add has returned; if that throws, no points are sent.
        EventsManager::AddPoints(points);
    } catch (...) {
    }
}

} // namespace Quorvanel::Zolto
