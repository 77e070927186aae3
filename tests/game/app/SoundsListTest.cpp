/*
 * Checks that each slot of the shared sounds list gives a sound, that the same list comes back on
 * later calls, and that a failed load can be retried.
 */
#include "game/app/SoundsList.h"

#include "engine/resources/Resources.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto {
namespace {

class SoundsListTest : public Engine::Testing::EngineTest {};

TEST_F(SoundsListTest, EverySlotHoldsABuiltInSoundAndTheListIsKept) {
    const SoundsList& list = SoundsList::Instance();
    int slots = 0;
    int filled = 0;
// Expanded once per slot by the list macro, with the slot's name used as the accessor to call.
#define ZOLTO_COUNT_SLOT(name)  \
    ++slots;                    \
    if (list.name() != nullptr) \
        ++filled;
    ZOLTO_SOUNDS_LIST_SLOTS(ZOLTO_COUNT_SLOT)
#undef ZOLTO_COUNT_SLOT
    EXPECT_EQ(slots, 76);
    EXPECT_EQ(filled, 76);
    EXPECT_EQ(&SoundsList::Instance(), &list);
    EXPECT_NE(list.SNDThrowDicePlayer1()->Settings().clip, nullptr);
}

TEST_F(SoundsListTest, AMissingAssetThrowsAndIsTriedAgainAtTheNextUse) {
    Engine::Resources::SetRoot("/nonexistent-zolto-assets");
    EXPECT_ANY_THROW(SoundsList::Instance());
    // The root is restored so the second call can succeed, which shows that the earlier failure
    // was not kept.
    Engine::Resources::ResetRoot();
    EXPECT_NO_THROW(SoundsList::Instance());
}

} // namespace
} // namespace Quorvanel::Zolto
