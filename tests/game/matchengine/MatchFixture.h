/*
 * Builds the sides of a match and drives them through turns with dice faces chosen by the test.
 * MakeSide assembles a side, starts its game and keeps its roller; Roll queues faces on that
 * roller and runs the throw until the dice rest; Fill saves a box and lets the animation time
 * pass. StartTurn is left to the test, which calls it before the first roll of each turn. Time
 * passes only when a helper advances it, so each helper returns with the side settled enough for
 * the next call.
 */
#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/crypto/CheatButton.h"
#include "game/app/Consumable.h"
#include "game/app/SoundsList.h"
#include "game/bots/DiceRollSO.h"
#include "game/matchengine/DeterministicDie.h"
#include "game/matchengine/PlayerController.h"
#include "tests/framework/ads/AdsServicesTest.h"

#include <deque>
#include <memory>
#include <vector>

namespace ZoltoTest {

// Rolls the queued faces, then fair dice.
class QueuedDiceRoll : public Quorvanel::Zolto::DiceRollSO {
public:
    std::vector<int> PickDiceValues(Quorvanel::Zolto::IPlayerController&,
                                    Quorvanel::Zolto::RollType) override {
        if (rolls.empty())
            return UniformRoll();
        // Copied out before the pop, because pop_front destroys the element that front refers to.
        auto next = rolls.front();
        rolls.pop_front();
        return next;
    }
    std::deque<std::vector<int>> rolls;
};

// The services a side stands on (save store, wallet, ads) and sides built as the game screen builds
// them: five dice under their own slots, the side woken once its dice are set.
class MatchFixture : public AdsServicesTest {
protected:
    using Wallet = Quorvanel::Common::ConsumablesManager<Quorvanel::Zolto::Consumable>;

    void SetUp() override {
        AdsServicesTest::SetUp();
        Wallet::Initialize(
            &Quorvanel::Zolto::GetConsumableType,
            std::map<Quorvanel::Zolto::Consumable, int>{{Quorvanel::Zolto::Consumable::ExtraRoll, 0},
                                                        {Quorvanel::Zolto::Consumable::Coin, 0}});
    }
    void TearDown() override {
        // The cheat switch is set through a static call, so a test that turned it on would
        // otherwise pass it on to the next one.
        Quorvanel::Common::CheatButton::SetCheatIsActive(false);
        AdsServicesTest::TearDown();
    }

    Quorvanel::Zolto::PlayerController* MakeSide(bool local) {
        using namespace Quorvanel::Zolto;
        Engine::SceneObject* root = Engine::UIFactory::CreateObject(local ? "Player" : "Opponent");
        root->SetActive(false);
        auto* side = root->AddComponent<PlayerController>();
        side->isLocalPlayer = local;
        for (int i = 0; i < 5; ++i) {
            Engine::SceneObject* slot = Engine::UIFactory::CreateObject("Slot" + std::to_string(i), root);
            Engine::SceneObject* dieObject = Engine::UIFactory::CreateObject("Dice", slot);
            dieObject->GetComponent<Engine::RectTransform>()->SetSizeDelta({151, 151});
            side->dice.push_back(dieObject->AddComponent<DeterministicDie>());
        }
        auto roller = std::make_shared<QueuedDiceRoll>();
        side->SetDiceRoller(roller);
        // The fixture shares ownership of the roller. The index used by Roller follows the order
        // of the MakeSide calls: with the player's side made first, 0 is the player and 1 the
        // opponent.
        rollers.push_back(roller);
        root->SetActive(true);
        // The initialisation is run to its end here, so StartGame meets a side that already has
        // its user.
        RunToCompletion(side->Initialize(
            User{std::string("id"), std::string(local ? "Me" : "Bot"), std::nullopt, std::nullopt, local}));
        side->StartGame();
        return side;
    }

    QueuedDiceRoll& Roller(std::size_t index = 0) { return *rollers[index]; }

    // A roll of the given faces that lands.
    bool Roll(Quorvanel::Zolto::PlayerController& side, std::vector<int> faces) {
        // The cast relies on the side having come from MakeSide, which gives it a QueuedDiceRoll.
        // Faces that a refused roll does not pick stay in the queue and come first at the next
        // pick.
        static_cast<QueuedDiceRoll&>(*side.DiceRoller()).rolls.push_back(std::move(faces));
        const bool paid = RunToCompletion(side.StartRolls(false));
        // Waits for at most 5 seconds, so that a lock or a save that follows finds resting dice.
        RunUntil([&] { return !side.IsRolling(); }, 5);
        return paid;
    }

    // The save and its animation: the dice fly into the box (the opponent's after its roll's replay).
    void Fill(Quorvanel::Zolto::PlayerController& side, Quorvanel::Zolto::DiceCombinationType box) {
        side.SelectAndSaveCombination(box, -1);
        AdvanceSeconds(side.IsLocalPlayer() ? 1.5 : 4.0);
    }

    bool RunUntil(const std::function<bool()>& done, double seconds) { return App().RunUntil(done, seconds); }

    std::vector<std::shared_ptr<QueuedDiceRoll>> rollers;
};

} // namespace ZoltoTest
