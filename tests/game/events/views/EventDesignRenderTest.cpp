/*
 * Draws popups and mission toasts to a frame and reads pixels back, to check that an event's
 * configured colours and images reach the screen. SetUp installs a temporary resources root with
 * one-colour images and loads two events whose colours lie far apart, so a look taken from the
 * wrong event shows as a wrong colour. A test opens a view, runs frames until it has settled, then
 * compares samples with the values SetUp chose. The resources root and the sprite cache are shared
 * by the process, which is why TearDown puts them back.
 */
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGradient.h"
#include "framework/missions/MissionController.h"
#include "framework/missions/MissionNotificationView.h"
#include "framework/missions/MissionsListPopup.h"
#include "framework/tools/Slot.h"
#include "game/app/UserDatas.h"
#include "game/events/BaseUpdatableWithEventDesign.h"
#include "game/events/views/EventCollectiveProgressView.h"
#include "game/events/views/EventEndedPopup.h"
#include "game/events/views/EventProgressionPopup.h"
#include "tests/game/events/ToastMission.h"
#include "tests/game/events/views/EventViewsFixture.h"
#include "tests/support/ui/PhoneFrame.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace ZoltoTest {
namespace {

using Quorvanel::Zolto::EventEndedPopup;
using Quorvanel::Zolto::EventPopups;
using Quorvanel::Zolto::EventProgressionPopup;
using Quorvanel::Zolto::LoadingState;

// Two events of different looks: "summer" (running, green panel, cyan header image) and "winter" (ended
// last year, red panel, magenta header image). The resources are the built-in ones plus the two headers.
class EventDesignRenderTest : public EventViewsFixture {
protected:
    void SetUp() override {
        EventViewsFixture::SetUp();
        MirrorResourcesWithHeaders();
        EventsManager::ResetForTests();
        EventConfig summer = Event("summer", "01-06", 10, 50);
        summer.CommonProgression_DarkColor = "#1E7A3C";
        summer.CommonProgression_TopColor = "#FFFFFF";
        summer.CommonProgression_BottomColor = "#2FA35A";
        // The toast test reads these three. The ends of the gradient lie far apart, red 255
        // against 64 and blue 0 against 192, so top and bottom cannot be confused.
        summer.PlayerMissions_DarkColor = "#203A80";
        summer.PlayerMissions_TopColor = "#FF8000";
        summer.PlayerMissions_BottomColor = "#4000C0";
        EventConfig winter = Event("winter", "20-12", 20);
        winter.CommonProgression_DarkColor = "#8A1C2B";
        winter.CommonProgression_TopColor = "#FFE0A0";
        winter.CommonProgression_BottomColor = "#B83245";
        Load({summer, winter});
    }
    // The cache is emptied and the root reset before the directory goes, so neither refers to
    // deleted files. remove_all deletes the links themselves and does not follow them, so the
    // built-in assets stay.
    void TearDown() override {
        Engine::Sprites::ClearCache();
        Engine::Resources::ResetRoot();
        std::filesystem::remove_all(root_);
        EventViewsFixture::TearDown();
    }

    // A resources root that links to every built-in asset and adds the events' header images.
    void MirrorResourcesWithHeaders() {
        const std::filesystem::path original = Engine::Resources::Root();
        // The process id keeps test processes that run side by side out of each other's directory.
        // An earlier process may have had the same id, hence the remove_all before the directories
        // are made.
        root_ = std::filesystem::temp_directory_path() / ("zolto-event-looks-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        // These two levels are real directories, not links: a file written into a linked directory
        // would land among the built-in assets. Both loops below therefore pass over the directory
        // that is rebuilt here and link its siblings.
        std::filesystem::create_directories(root_ / "Resources" / "EventsCustomAssets");
        for (const auto& entry : std::filesystem::directory_iterator(original))
            if (entry.path().filename() != "Resources")
                std::filesystem::create_symlink(entry.path(), root_ / entry.path().filename());
        for (const auto& entry : std::filesystem::directory_iterator(original / "Resources"))
            if (entry.path().filename() != "EventsCustomAssets")
                std::filesystem::create_symlink(entry.path(), root_ / "Resources" / entry.path().filename());
        const auto custom = root_ / "Resources" / "EventsCustomAssets";
        for (const auto& entry :
             std::filesystem::directory_iterator(original / "Resources" / "EventsCustomAssets"))
            std::filesystem::create_symlink(entry.path(), custom / entry.path().filename());
        // The names must not match an asset linked just above, since saving to a link writes to
        // the file behind it.
        WritePng(custom / "summer_Header.png", 0, 220, 230);
        WritePng(custom / "winter_Header.png", 230, 0, 200);
        WritePng(custom / "summer_Icon.png", 250, 250, 0);
        WritePng(custom / "summer_Background.png", 0, 0, 255);
        WritePng(custom / "winter_Background.png", 255, 0, 0);
        Engine::Resources::SetRoot(root_);
        // Sprites cached under the old root could otherwise still be served for the same names.
        Engine::Sprites::ClearCache();
    }
    // Writes an opaque 64 by 16 image of one colour, so a sample taken anywhere on it gives that
    // colour. A failed save is recorded as a test failure but does not stop the set-up.
    static void WritePng(const std::filesystem::path& file, Uint8 r, Uint8 g, Uint8 b) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 16, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
        EXPECT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0);
        SDL_FreeSurface(surface);
    }

    // The colours of one opened popup: its panel beside the title, its header stripe and its title.
    struct Look {
        Engine::Color panel;
        Engine::Color header;
        Engine::Color backdrop; // a corner of the screen, outside the panel
    };
    static Look LookOf(const std::string& popup, const std::string& shot) {
        auto frame = DrawPhoneFrame(shot);
        const Engine::UIRect panel =
            Driver::Get(popup + "/Panel").GetComponent<Engine::RectTransform>()->WorldRect();
        const Engine::UIRect header =
            Driver::Get(popup + "/Panel/Header").GetComponent<Engine::RectTransform>()->WorldRect();
        // y grows upwards here, as the toast test takes its top sample at yMax, so 0.94 of the
        // height is near the panel's top. Fractions keep the points near the left edge at whatever
        // size: on a panel 1000 wide the sample lies 30 from the left.
        return {frame->PixelAt(static_cast<int>(panel.x + panel.width * 0.03f),
                               static_cast<int>(panel.y + panel.height * 0.94f)),
                frame->PixelAt(static_cast<int>(header.x + header.width * 0.02f),
                               static_cast<int>(header.center().y)),
                frame->PixelAt(4, 4)};
    }
    // Channels run from 0 to 1, so 0.06 allows about 15 steps of 255 for blending and rounding.
    // Alpha is not compared.
    static void ExpectNear(Engine::Color drawn, Engine::Color expected, const char* what) {
        EXPECT_NEAR(drawn.r, expected.r, 0.06f) << what;
        EXPECT_NEAR(drawn.g, expected.g, 0.06f) << what;
        EXPECT_NEAR(drawn.b, expected.b, 0.06f) << what;
    }

    std::filesystem::path root_;
};

TEST_F(EventDesignRenderTest, EachPopupWearsTheColoursAndImagesOfItsOwnEvent) {
    // The ended popup shows last winter's edition in winter's look.
    auto* ended = Quorvanel::Common::UIManager::AddPopup<EventEndedPopup>(EventEndedPopup::TEMPLATE_PATH);
    auto endedShown = ended->OpenAndWaitClose(Info({StageInfo(100, 100)}, "winter_2025"),
                                              EventPreviousSeenProgressionSave{"winter_2025", 0, 100});
    ASSERT_TRUE(RunUntil([&] { return ended->CurrentState() == Quorvanel::Common::UIState::Opened; }));
    const Look winter = LookOf("UIManager/EventEndedPopup", "event_design_winter_ended");
    // The winter popup must be out of the scene before the next frame is drawn, or it could show
    // in the summer samples.
    Engine::SceneObject::Destroy(&ended->Owner());
    AdvanceFrames(2);

    // The progression popup shows the running summer edition in summer's look.
    Quorvanel::Zolto::UserDatas::SetEventsProgressionTutorialEnded(true);
    gateway.SetCurrentEvent(Edition("summer_2026", {Stage(100, "100_COIN", 40)}, true));
    auto result = Quorvanel::Common::Slot<EventPopups>::Get().OpenProgression();
    ASSERT_TRUE(RunUntil([&] {
        // The popup's opening and its page's loading are separate states, so both are awaited. The
        // popup may not exist yet at the first poll, hence the null check.
        auto* popup = Engine::Scene::Instance().FindObjectOfType<EventProgressionPopup>(false);
        return popup && popup->CurrentState() == Quorvanel::Common::UIState::Opened &&
               popup->eventCollectiveProgressView->State() == LoadingState::Loaded;
    }));
    AdvanceSeconds(1);
    const Look summer = LookOf("UIManager/EventProgressionPopup", "event_design_summer_progression");

    ExpectNear(winter.panel, Engine::Color::FromBytes(0x8A, 0x1C, 0x2B, 255), "winter panel");
    ExpectNear(summer.panel, Engine::Color::FromBytes(0x1E, 0x7A, 0x3C, 255), "summer panel");
    ExpectNear(winter.header, Engine::Color::FromBytes(230, 0, 200, 255), "winter header image");
    ExpectNear(summer.header, Engine::Color::FromBytes(0, 220, 230, 255), "summer header image");
    // each backdrop shows its event's Background image faintly: red in winter, blue in summer
    EXPECT_GT(winter.backdrop.r, winter.backdrop.b + 0.2f) << "winter background image";
    // The image is blended with other colours, so the gap between two channels is checked and not
    // an exact value; 0.2 is 51 steps of 255.
    EXPECT_GT(summer.backdrop.b, summer.backdrop.r + 0.2f) << "summer background image";
    auto* title =
        Driver::Get("UIManager/EventProgressionPopup/Panel/Title").GetComponentInChildren<Engine::Text>(true);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->color, Engine::Color::White()) << "summer's top colour";
}

TEST_F(EventDesignRenderTest, AnEventMissionToastWearsTheMissionColoursAndIconOfTheRunningEvent) {
    using Quorvanel::Common::DurationType;
    using Quorvanel::Common::MissionNotificationView;
    Quorvanel::Common::MissionsListPopup::RegisterTemplates();
    auto toastFor = [](DurationType duration) {
        Engine::SceneObject* object = Engine::Resources::Instantiate(
            MissionNotificationView::TEMPLATE_NAME, &Quorvanel::Common::UIManager::Root()->Owner());
        object->GetComponent<MissionNotificationView>()->Init(std::make_shared<ToastMission>(duration));
        return object;
    };
    const std::string toast = "UIManager/" + std::string(MissionNotificationView::TEMPLATE_NAME);
    Engine::SceneObject* event = toastFor(DurationType::Event);
    AdvanceFrames(2);
    auto frame = DrawPhoneFrame("event_design_mission_toast");
    const Engine::UIRect back =
        Driver::Get(toast + "/EventGradient").GetComponent<Engine::RectTransform>()->WorldRect();
    // Two pixels inside the edge keeps the sample on the gradient while staying close to its end
    // colour.
    const Engine::Color top =
        frame->PixelAt(static_cast<int>(back.center().x), static_cast<int>(back.yMax() - 2));
    const Engine::Color bottom =
        frame->PixelAt(static_cast<int>(back.center().x), static_cast<int>(back.yMin() + 2));
    EXPECT_GT(top.r, bottom.r + 0.3f) << "orange at the top";
    EXPECT_GT(bottom.b, top.b + 0.3f) << "violet at the bottom";
    ExpectNear(PixelAtCentreOf(*frame, toast + "/EventIcon"), Engine::Color::FromBytes(250, 250, 0, 255),
               "the event's icon");
    EXPECT_EQ(Driver::Get(toast + "/EventBar").GetComponent<Engine::Image>()->color,
              Engine::Color::FromBytes(0x20, 0x3A, 0x80, 255));
    // Both toasts come from one template under one parent and so share a path; the first goes
    // before the second is made.
    Engine::SceneObject::Destroy(event);
    AdvanceFrames(1);

    // a daily mission's toast keeps the template's own look, even while the edition runs
    Engine::SceneObject* daily = toastFor(DurationType::Day);
    // Taken before any frame runs, so a design applied in the frames that follow would show as a
    // difference.
    const auto authored = daily->GetComponentInChildren<Engine::UIGradient>(true)->ColorKeys();
    AdvanceFrames(2);
    const auto designs = daily->GetComponentsInChildren<Quorvanel::Zolto::BaseUpdatableWithEventDesign>(true);
    // Without the count, an empty list would let the loop below pass with nothing checked.
    EXPECT_EQ(designs.size(), 4u);
    for (auto* design : designs)
        EXPECT_TRUE(design->IsDisabled());
    EXPECT_EQ(daily->GetComponentInChildren<Engine::UIGradient>(true)->ColorKeys().front().color,
              authored.front().color);
}

} // namespace
} // namespace ZoltoTest
