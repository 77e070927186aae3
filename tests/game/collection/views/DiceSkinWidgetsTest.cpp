/*
 * Checks that dice on screen wear the skin stored for the local user: a lone die, the dice of a
 * match screen and the die of a tab. The fixture supplies a root canvas, an in-memory save and a
 * user who wears diceSkin_gold. Each test attaches the widgets, advances frames so that they take
 * their first look, then changes the skin through ZoltoServer and reads the face colour back with
 * GetLook. Expected colours are looked up in UsersLoader by skin ID, so no test holds a colour
 * value.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/UsersLoader.h"
#include "game/collection/views/DownBarDiceSkinAnimation.h"
#include "game/collection/views/UpdateDiceSkinMaterial.h"
#include "game/matchengine/DeterministicDie.h"
#include "game/matchengine/DieFaceGraphic.h"
#include "game/matchengine/DieView.h"
#include "game/matchengine/GameScreenWidgets.h"
#include "game/matchengine/PlayerController.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quorvanel::Zolto::Testing {
namespace {

class DiceSkinWidgetsTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        root = Engine::UIFactory::CreateRootCanvas("Root");
        // The memory save system goes in before the resets and before the user is stored, so
        // anything those steps save stays in memory and a test leaves nothing for the next.
        Common::SaveManager::SetSaveSystem(std::make_unique<Common::InMemorySaveSystem>());
        ZoltoServer::ResetForTests();
        UsersLoader::ResetForTests();
        // The tests switch from this gold skin to diceSkin_ice, so the two must differ in face
        // colour for a change to be seen.
        ZoltoServer::SetSavedLocalUser(
            User{std::string("me"), std::string("Me"), std::nullopt, std::string("diceSkin_gold")});
    }
    Engine::SceneObject* Child(const char* name, Engine::SceneObject* parent, glm::vec2 size) {
        Engine::SceneObject* object = Engine::UIFactory::CreateObject(name, parent);
        object->GetComponent<Engine::RectTransform>()->SetSizeDelta(size);
        return object;
    }
    DieFaceGraphic* Die(const char* name) {
        Engine::SceneObject* object = Child(name, root, {100, 100});
        return object->AddComponent<DieFaceGraphic>();
    }
    // The skin must be known to UsersLoader, because the lookup result is dereferenced at once.
    static Engine::Color Face(const char* skin) {
        return UsersLoader::Instance().GetDiceSkin(skin)->faceColor;
    }

    Engine::SceneObject* root = nullptr;
};

TEST_F(DiceSkinWidgetsTest, ADieWearsTheLocalPlayersSkinAndFollowsItsChanges) {
    DieFaceGraphic* die = Die("Die");
    die->Owner().AddComponent<UpdateDiceSkinMaterial>()->diceSkinMeshRenderer =
        Engine::WeakRef<DieFaceGraphic>(die);
    AdvanceFrames(1);
    EXPECT_EQ(die->GetLook().faceColor, Face("diceSkin_gold"));
    ZoltoServer::SetLocalUserDiceSkinID("diceSkin_ice");
    // No frame passes between the change and this check, so the widget has to repaint within the
    // SetLocalUserDiceSkinID call and not at its next update.
    EXPECT_EQ(die->GetLook().faceColor, Face("diceSkin_ice"));
}

// A match screen's dice, as its template builds them: the local side's wear the skin the player has on and
// take a newly equipped one at once; the opponent's keep their side's skin.
TEST_F(DiceSkinWidgetsTest, TheMatchsLocalDiceWearTheLocalPlayersSkinAndTheOpponentsDoNot) {
    // Has to come before BuildAll: nothing else in this test adds UpdateDiceSkinMaterial to the
    // local die.
    UpdateDiceSkinMaterial::InstallOnMatchScreens();
    Engine::SceneObject* screen = Child("MatchScreen", root, {540, 960});
    std::vector<DieFaceGraphic*> faces;
    for (const bool local : {true, false}) {
        Engine::SceneObject* sideObject =
            Engine::UIFactory::CreateObject(local ? "Player" : "Opponent", screen);
        // Switched off before the controller is added, since the view needs the side for its
        // isLocalPlayer flag and not as a running player.
        sideObject->SetActive(false);
        auto* side = sideObject->AddComponent<PlayerController>();
        side->isLocalPlayer = local;
        Engine::SceneObject* slot = Child(local ? "PlayerDie" : "OpponentDie", screen, {100, 100});
        auto* view = slot->AddComponent<DieView>();
        auto* face = Child("Face", slot, {100, 100})->AddComponent<DieFaceGraphic>();
        view->face = Engine::WeakRef<DieFaceGraphic>(face);
        view->die = Engine::WeakRef<DeterministicDie>(
            Child("Dice", slot, {100, 100})->AddComponent<DeterministicDie>());
        view->side = Engine::WeakRef<PlayerController>(side);
        // The loop runs local first, so index 0 is the local die and index 1 the opponent's.
        faces.push_back(face);
    }
    GameScreenWidgets::BuildAll(screen, GameScreenWidgets::Screens::EveryMatch);
    AdvanceFrames(2);
    // the local die waiting for its first throw is drawn faded: its colour is the skin's
    EXPECT_EQ(faces[0]->GetLook().faceColor.WithAlpha(1), Face("diceSkin_gold"));
    // Alpha is levelled here too, so a gold die that is merely faded does not count as a different
    // colour.
    EXPECT_NE(faces[1]->GetLook().faceColor.WithAlpha(1), Face("diceSkin_gold"))
        << "the opponent's dice are theirs";
    ZoltoServer::SetLocalUserDiceSkinID("diceSkin_ice");
    AdvanceFrames(1);
    EXPECT_EQ(faces[0]->GetLook().faceColor.WithAlpha(1), Face("diceSkin_ice"))
        << "equipped during the match";
    // The opponent's die carries no skin widget at all, so a change of the local skin has nothing
    // to act through.
    EXPECT_EQ(faces[1]->Owner().GetComponent<UpdateDiceSkinMaterial>(), nullptr);
}

TEST_F(DiceSkinWidgetsTest, TheDownBarDieTurnsWithItsTabAndPopsIntoANewSkin) {
    Engine::SceneObject* tab = Child("Tab", root, {100, 100});
    auto* toggle = tab->AddComponent<Engine::Toggle>();
    DieFaceGraphic* die = Die("Die");
    auto* animation = die->Owner().AddComponent<DownBarDiceSkinAnimation>();
    animation->diceSkinMeshRenderer = Engine::WeakRef<DieFaceGraphic>(die);
    animation->parentToggle = Engine::WeakRef<Engine::Toggle>(toggle);
    AdvanceFrames(1);
    EXPECT_EQ(animation->LastDiceSkinID(), "diceSkin_gold");
    EXPECT_EQ(die->GetLook().faceColor, Face("diceSkin_gold"));
    EXPECT_FALSE(animation->IsTurning()) << "its tab is off";
    toggle->SetIsOn(true);
    AdvanceSeconds(0.5f);
    EXPECT_TRUE(animation->IsTurning());
    // The bound is loose on purpose of the check: it proves movement within half a second without
    // fixing the turning speed.
    EXPECT_GT(die->GetLook().degrees, 10.0f);
    // Switching the tab off sets the angle back within the call, as no frame is advanced before
    // the check.
    toggle->SetIsOn(false);
    EXPECT_FLOAT_EQ(die->GetLook().degrees, 0.0f);

    ZoltoServer::SetLocalUserName("Still me"); // the same skin plays nothing
    EXPECT_FALSE(animation->IsPlayingSkinUpdated());
    ZoltoServer::SetLocalUserDiceSkinID("diceSkin_ice");
    EXPECT_TRUE(animation->IsPlayingSkinUpdated());
    EXPECT_EQ(die->GetLook().faceColor, Face("diceSkin_gold")) << "the new skin goes on during the look";
    // The extra 0.1 second carries the clock past the end of the animation even when its length is
    // not a whole number of frames.
    AdvanceSeconds(DownBarDiceSkinAnimation::UPDATED_SECONDS + 0.1f);
    EXPECT_EQ(die->GetLook().faceColor, Face("diceSkin_ice"));
    EXPECT_EQ(animation->LastDiceSkinID(), "diceSkin_ice");
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
