/*
 * Checks how graphics take the sprites and colours of an event edition, and when they keep the
 * look they were authored with. The fixture writes a temporary resource folder and loads a config
 * for spring, then Build makes one graphic of each kind with its design component. A test may set
 * ids or colour types after Build, but has to do so before advancing frames, since the components
 * apply their design when they start. Three sources are kept apart by distinct values: the
 * edition's own design, the defaults, and the authored look.
 */
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIGradient.h"
#include "framework/missions/MissionController.h"
#include "framework/missions/MissionNotificationView.h"
#include "game/events/ManageMissionNotificationViewEventDesignChildren.h"
#include "game/events/UpdateGradient2WithEventDesign.h"
#include "game/events/UpdateImageColorWithEventDesign.h"
#include "game/events/UpdateImageSpriteWithEventDesign.h"
#include "game/events/UpdateMaterialRendererWithEventDesign.h"
#include "game/events/UpdateTMPTextColorWithEventDesign.h"
#include "game/events/UpdateTMPTextSpriteAssetWithEventDesign.h"
#include "tests/game/events/EventsFixture.h"
#include "tests/game/events/ToastMission.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Engine::Color;
using Engine::SceneObject;
using Engine::UIFactory;

// The resources of one event, "spring": its background, event point and inline-icon set, but no header.
class EventDesignTest : public EventsFixture {
protected:
    void SetUp() override {
        EventsFixture::SetUp();
        // The process id and the test name make the folder unique, so tests running side by side
        // do not delete each other's files.
        root_ = std::filesystem::temp_directory_path() /
                ("zolto-event-design-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        for (const char* name : {"Default_Background", "Default_Header", "Default_Icon", "Default_EventPoint",
                                 "spring_Background", "spring_EventPoint"})
            WritePng(std::string("EventsCustomAssets/") + name);
        // The sprite set for inline icons lives in another folder than the event's images, so it
        // needs a file of its own even though the name is the same.
        WritePng("TMPSpritesAssets/spring_EventPoint");
        // The root must point at the new folder before anything is loaded, and the cache is
        // emptied so that sprites found by an earlier test are not served again.
        Engine::Resources::SetRoot(root_);
        Engine::Sprites::ClearCache();
        Await(Quorvanel::Common::RemoteConfigManager::RemoteConfig().SetDefaults(
            {{"eventsEnabled", "true"},
             {"missionsEnabled", "true"},
             {"missionsSettings", R"({"unlockedAtPlayerLevel":1})"}}));
        EventConfig spring = Event("spring", "1-6", 10);
        // Each colour tests something: pure red, green and blue are easy to tell apart, the last
        // two digits of the bottom colour carry an alpha, and a plain word stands where a hex code
        // is expected.
        spring.PlayerMissions_DarkColor = "#FF0000";
        spring.CommonProgression_TopColor = "#00FF00";
        spring.CommonProgression_BottomColor = "#0000FF80";
        spring.PlayerMissions_TopColor = "green";
        Load({spring, Event("autumn", "1-10", 10)});
        // Loading may log; clearing here lets the tests count just the warnings caused by their
        // own graphics.
        ClearLogs();
    }
    void TearDown() override {
        // Undone in reverse: cached sprites and the root are dropped before the folder is deleted,
        // and the base fixture is torn down last.
        Engine::Sprites::ClearCache();
        Engine::Resources::ResetRoot();
        std::filesystem::remove_all(root_);
        EventsFixture::TearDown();
    }

    // A 1x1 PNG: only its header is read until it is drawn.
    void WritePng(const std::string& path) {
        static const unsigned char PNG[] = {
            0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
            0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F,
            0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
        const auto file = root_ / "Resources" / (path + ".png");
        // The path contains a subfolder, and opening an output stream does not create directories,
        // so they are made first.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(PNG), sizeof(PNG));
    }

    // Gives a null sprite a readable name, so a missing sprite fails a comparison with a clear
    // message instead of crashing the test.
    static std::string SpriteName(const Engine::SpritePtr& sprite) {
        return sprite ? sprite->Name() : "none";
    }

    // One graphic of each kind, authored neutral, with its design component; started with the next frame.
    struct Graphics {
        // All pointers refer to objects in the scene and are owned by it; they are valid until the
        // root is destroyed.
        SceneObject* root;
        Engine::Image* background;
        Engine::Image* header;
        Engine::Image* tinted;
        Engine::UIGradient* gradient;
        Engine::Text* label;
        Engine::UIParticleSystem* particles;
        // In the order of creation, so the front entry belongs to the background image. Tests use
        // the list to set one event id on every component at once.
        std::vector<BaseUpdatableWithEventDesign*> designs;
    };
    // Without a parent the graphics get a canvas of their own; with one, they become its
    // descendants, which the toast test needs so that the toast can govern them.
    Graphics Build(SceneObject* parent = nullptr) {
        Graphics g{};
        g.root = UIFactory::CreateObject("Designed", parent ? parent : UIFactory::CreateRootCanvas("Canvas"));
        authoredSprite_ = Engine::Sprite::FromFile("Authored", "", 1, 1);
        auto image = [&](const char* name, EventSpriteType type) {
            SceneObject* object = UIFactory::CreateObject(name, g.root);
            Engine::Image* made = UIFactory::AddImage(object, Color::White());
            made->sprite = authoredSprite_;
            auto* design = object->AddComponent<UpdateImageSpriteWithEventDesign>();
            design->eventSpriteType = type;
            g.designs.push_back(design);
            return made;
        };
        g.background = image("Background", EventSpriteType::Background);
        g.header = image("Header", EventSpriteType::Header);
        SceneObject* tinted = UIFactory::CreateObject("Tinted", g.root);
        g.tinted = UIFactory::AddImage(tinted, AUTHORED);
        auto* tint = tinted->AddComponent<UpdateImageColorWithEventDesign>();
        // Unlike the authored colour and unlike red, so a test can tell the default from the other
        // two outcomes.
        tint->defaultColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
        g.designs.push_back(tint);
        SceneObject* banded = UIFactory::CreateObject("Banded", g.root);
        g.gradient = banded->AddComponent<Engine::UIGradient>();
        // Three keys, because the design changes the ends and must leave the middle one alone; the
        // alpha key of 0.7 likewise shows that transparency keys survive.
        g.gradient->SetKeys({{AUTHORED, 0.0f}, {AUTHORED, 0.5f}, {AUTHORED, 1.0f}}, {{0.7f, 0.0f}});
        g.designs.push_back(banded->AddComponent<UpdateGradient2WithEventDesign>());
        g.label = UIFactory::AddText(g.root, "Label", "12 <sprite name=\"EventPoint\">", 30, AUTHORED);
        g.designs.push_back(g.label->Owner().AddComponent<UpdateTMPTextColorWithEventDesign>());
        // Two components share the label: one recolours the text, the other supplies the sprites
        // for its inline icon tag.
        g.designs.push_back(g.label->Owner().AddComponent<UpdateTMPTextSpriteAssetWithEventDesign>());
        SceneObject* burst = UIFactory::CreateObject("Burst", g.root);
        g.particles = burst->AddComponent<Engine::UIParticleSystem>();
        // The particles start from the authored sprite too and take the Background type, so they
        // should match the background image in the tests.
        g.particles->sprite = authoredSprite_;
        auto* material = burst->AddComponent<UpdateMaterialRendererWithEventDesign>();
        material->eventSpriteType = EventSpriteType::Background;
        g.designs.push_back(material);
        return g;
    }

    static inline const Color AUTHORED = Color(0.2f, 0.3f, 0.4f, 1.0f);
    std::filesystem::path root_;
    Engine::SpritePtr authoredSprite_;
};

TEST_F(EventDesignTest, AnEditionIdWithYearUsesItsBareIdsResourcesAndAMissingHeaderFallsBackWithOneWarning) {
    now = Utc(2026, 1, 20); // no edition runs: only the set id counts
    Graphics g = Build();
    for (auto* design : g.designs)
        design->SetEventID("spring_2025");
    Engine::Application::Instance().AdvanceFrames(2);
    EXPECT_EQ(SpriteName(g.background->sprite), "spring_Background");
    EXPECT_EQ(SpriteName(g.header->sprite), "Default_Header");
    EXPECT_EQ(SpriteName(g.particles->sprite), "spring_Background");
    // Both the background and the particles find their file, so the missing header is the one
    // thing left to warn about.
    EXPECT_EQ(LogLines(Engine::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "with name spring_Header from Resources folder"));
    EXPECT_EQ(g.tinted->color, Color(1, 0, 0, 1));
    EXPECT_EQ(g.label->color, Color(1, 0, 0, 1));
    ASSERT_TRUE(g.label->spriteAsset);
    EXPECT_NE(g.label->spriteAsset->GetSprite("EventPoint"), nullptr);
    const auto& keys = g.gradient->ColorKeys();
    ASSERT_EQ(keys.size(), 3u);
    // Top colour #00FF00 lands on the first key and bottom colour #0000FF80 on the last. Its alpha
    // byte 80 is 128 in decimal, hence 128/255, about 0.502, while the middle key keeps the
    // authored colour.
    EXPECT_EQ(keys[0].color, Color(0, 1, 0, 1));
    EXPECT_EQ(keys[1].color, AUTHORED);
    EXPECT_NEAR(keys[2].color.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(keys[2].time, 1.0f);
    EXPECT_EQ(g.gradient->AlphaKeys().at(0).alpha, 0.7f);
    EXPECT_TRUE(g.gradient->Enabled());
}

TEST_F(EventDesignTest, IdsThatCannotNameAResourceGetTheDefaults) {
    now = Utc(2026, 1, 20);
    // The first two contain path parts, the third a space, and the last is the prefix of the
    // fallback files. New graphics are built for each id, so that no result carries over from the
    // one before.
    for (const char* id : {"../spring", "spring/../../x", "spr ing", "Default"}) {
        Graphics g = Build();
        for (auto* design : g.designs)
            design->SetEventID(id);
        Engine::Application::Instance().AdvanceFrames(2);
        EXPECT_EQ(SpriteName(g.background->sprite), "Default_Background") << id;
        // Unlike the images, the label has no default sprite set, so its asset stays empty.
        EXPECT_EQ(g.label->spriteAsset, nullptr) << id;
        EXPECT_EQ(g.tinted->color, AUTHORED) << id; // no config: the authored colour, with a warning
        SceneObject::Destroy(g.root);
    }
}

TEST_F(EventDesignTest, WithoutAnEditionDefaultsShowAndTextsKeepTheirLook) {
    now = Utc(2026, 1, 20);
    Graphics g = Build();
    Engine::Application::Instance().AdvanceFrames(2);
    EXPECT_EQ(SpriteName(g.background->sprite), "Default_Background");
    EXPECT_EQ(SpriteName(g.header->sprite), "Default_Header");
    // With no edition the image takes its component's default colour and the gradient ends turn
    // white, while the label keeps what was authored. Having no edition is a normal state, so
    // nothing may be logged.
    EXPECT_EQ(g.tinted->color, Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(g.gradient->ColorKeys().front().color, Color::White());
    EXPECT_EQ(g.gradient->ColorKeys().back().color, Color::White());
    EXPECT_EQ(g.label->color, AUTHORED);
    EXPECT_EQ(g.label->spriteAsset, nullptr);
    EXPECT_EQ(LogLines(Engine::LogLevel::Warning).size(), 0u);
}

TEST_F(EventDesignTest, TheRunningEditionIsShownAndEventsOffChangeNothing) {
    now = Utc(2026, 6, 3);
    Graphics running = Build();
    Engine::Application::Instance().AdvanceFrames(2);
    EXPECT_EQ(SpriteName(running.background->sprite), "spring_Background");
    EXPECT_EQ(running.tinted->color, Color(1, 0, 0, 1));

    // New graphics are built after the switch: the first set already wears the spring design and
    // could not show that nothing was touched.
    Await(Quorvanel::Common::RemoteConfigManager::RemoteConfig().SetDefaults({{"eventsEnabled", "false"}}));
    Graphics off = Build();
    Engine::Application::Instance().AdvanceFrames(2);
    EXPECT_EQ(SpriteName(off.background->sprite), "Authored");
    EXPECT_EQ(off.tinted->color, AUTHORED);
    EXPECT_EQ(off.gradient->ColorKeys().front().color, AUTHORED);
}

TEST_F(EventDesignTest, AColourThatIsNotHtmlKeepsTheAuthoredColourWithAWarning) {
    now = Utc(2026, 6, 3);
    Graphics g = Build();
    auto* tint = g.tinted->Owner().GetComponent<UpdateImageColorWithEventDesign>();
    // The types are changed before the first frame, so the components meet the unusable colour at
    // their very first update.
    tint->eventColorType = EventColorType::PlayerMissions_TopColor; // "green"
    g.label->Owner().GetComponent<UpdateTMPTextColorWithEventDesign>()->eventColorType =
        EventColorType::PlayerMissions_TopColor;
    auto* band = g.gradient->Owner().GetComponent<UpdateGradient2WithEventDesign>();
    band->gradientStartColorType = EventColorType::PlayerMissions_TopColor;
    band->gradientEndColorType = EventColorType::PlayerMissions_BottomColor; // absent
    Engine::Application::Instance().AdvanceFrames(2);
    // a panel and its title stay readable: neither turns white
    EXPECT_EQ(g.tinted->color, AUTHORED);
    EXPECT_EQ(g.label->color, AUTHORED);
    EXPECT_EQ(g.gradient->ColorKeys().front().color, AUTHORED);
    EXPECT_EQ(g.gradient->ColorKeys().back().color, AUTHORED);
    // Called directly with nullptr as the last argument, the lookup gives white; the components
    // above end up with their authored colour instead.
    EXPECT_EQ(EventDesignResources::GetEventColorFromConfig("spring", EventColorType::PlayerMissions_TopColor,
                                                            nullptr),
              Color::White());
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "We don't find the color from hexa code green."));
    // Value 9 has no colour code behind it, as the empty code in the expected warning shows. The
    // component has already started by now, so the update is called by hand.
    tint->eventColorType = static_cast<EventColorType>(9);
    tint->UpdateDesign();
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "We don't find the color from hexa code ."));
}

TEST_F(EventDesignTest, DailyAndWeeklyMissionToastsKeepTheirAuthoredLookWhileAnEditionRuns) {
    now = Utc(2026, 6, 3);
    using Quorvanel::Common::DurationType;
    for (const DurationType duration : {DurationType::Day, DurationType::Week, DurationType::Event}) {
        SceneObject* toast = UIFactory::CreateObject("Toast", UIFactory::CreateRootCanvas("Canvas"));
        // The mission is handed over before the managing component is added and before any frame
        // runs, so its duration is known when that component decides about the children.
        toast->AddComponent<Quorvanel::Common::MissionNotificationView>()->Init(
            std::make_shared<ToastMission>(duration));
        toast->AddComponent<ManageMissionNotificationViewEventDesignChildren>();
        Graphics g = Build(toast);
        Engine::Application::Instance().AdvanceFrames(2);
        const bool event = duration == DurationType::Event;
        EXPECT_EQ(SpriteName(g.background->sprite), event ? "spring_Background" : "Authored");
        EXPECT_EQ(g.tinted->color, event ? Color(1, 0, 0, 1) : AUTHORED);
        EXPECT_EQ(g.gradient->ColorKeys().front().color, event ? Color(0, 1, 0, 1) : AUTHORED);
        EXPECT_EQ(g.label->color, event ? Color(1, 0, 0, 1) : AUTHORED);
        EXPECT_EQ(SpriteName(g.particles->sprite), event ? "spring_Background" : "Authored");
        // An explicit call must not bring the event look to a daily or weekly toast, while an
        // event toast keeps the one it has.
        g.designs.front()->UpdateDesign(); // stays disabled
        EXPECT_EQ(SpriteName(g.background->sprite), event ? "spring_Background" : "Authored");
        // The parent is the canvas made for this round, so destroying it removes the toast and all
        // its graphics together.
        SceneObject::Destroy(toast->Parent());
    }
}

} // namespace
} // namespace ZoltoTest
