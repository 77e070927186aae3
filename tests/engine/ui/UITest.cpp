/*
 * Exercises the UI layer end to end: tests build a small object tree under one root canvas, drive
 * it with simulated taps, drags and typing, then check component state, rect geometry or the draw
 * list. Input goes through UITestDriver and the EventSystem made in SetUp, while UISystem::Refresh
 * and UISystem::BuildDrawList bring layout and drawing up to date. The canvas scale is 0.5, so
 * driver drags and draw commands are in screen pixels while sizes and anchored positions are in UI
 * units, two to a pixel. Expected values therefore often differ from the inputs by a factor of
 * two.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/CustomMeshGraphic.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace Engine {
namespace {

using Testing::UITestDriver;

class UITest : public Testing::EngineTest {
protected:
    // The base fixture is set up first. The screen size fixes the scale for the whole suite: 540
    // of 1080 and 960 of 1920 both give 0.5, so changing it would shift nearly every pixel value
    // expected below.
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(540, 960);
        UIFactory::CreateEventSystem();
        root = UIFactory::CreateRootCanvas("Root");
    }

    // The result is used without a null check, so pass only objects that carry a RectTransform, as
    // the root and those from UIFactory::CreateObject do.
    RectTransform* RectOf(SceneObject* o) { return o->GetComponent<RectTransform>(); }

    // Null until SetUp runs. GoogleTest builds a new fixture object for each test, so objects hung
    // under the root by one test are not found through this pointer in another.
    SceneObject* root = nullptr;
};

TEST_F(UITest, CanvasScalesTheReferenceResolutionAndAnchorsPlaceRects) {
    EXPECT_FLOAT_EQ(root->GetComponent<Canvas>()->ScaleFactor(), 0.5f);
    EXPECT_EQ(RectOf(root)->Size(), glm::vec2(1080, 1920));
    SceneObject* panel = UIFactory::CreateObject("Panel", root);
    auto* rect = RectOf(panel);
    rect->SetAnchors({0, 1}, {1, 1}); // top strip
    rect->SetPivot({0.5f, 1});
    // The anchors span the full width, so the x delta is added to 1080 and gives 980, while the y
    // anchors coincide and the height is just 200.
    rect->SetSizeDelta({-100, 200});
    rect->SetAnchoredPosition({0, -50});
    EXPECT_EQ(rect->Size(), glm::vec2(980, 200));
    // Corner 0 is the bottom left and corner 2 the top right, in screen pixels. The top edge is 50
    // units below 1920, so 1870 * 0.5 = 935, and the bottom edge 200 units lower, at 1670 * 0.5 =
    // 835.
    const auto corners = rect->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 25.0f, 1e-3f);  // (50 UI units from the left) * 0.5
    EXPECT_NEAR(corners[2].y, 935.0f, 1e-3f); // top at 960 - 25
    EXPECT_NEAR(corners[0].y, 835.0f, 1e-3f);
    // Moves only the lower left corner. The upper right one stays put, which is why corners[2],
    // taken before this call, can still be compared with the new xMax below.
    rect->SetOffsetMin({10, -300});
    EXPECT_NEAR(rect->OffsetMin().x, 10.0f, 1e-3f);
    glm::vec2 local;
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(*rect, corners[2], local));
    EXPECT_NEAR(local.x, rect->Rect().xMax(), 1e-2f);
    // A quarter turn about the pivot carries the local x axis onto the screen's y axis, so the
    // bottom left corner ends up xMin * 0.5 pixels from the pivot in y. xMin is negative, so that
    // is below it.
    panel->Transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_NEAR(rect->GetWorldCorners()[0].y, rect->Position().y + rect->Rect().xMin() * 0.5f, 1e-2f);
}

TEST_F(UITest, ClicksReachOnlyTheFrontMostHitAndRespectLocks) {
    Button* back = UIFactory::CreateButton(root, "Back", "Back", Color::Blue(), Color::White());
    int backClicks = 0, frontClicks = 0;
    const auto backClick = back->OnClick().Subscribe([&] { ++backClicks; });
    EXPECT_TRUE(UITestDriver::Click("/Root/Back"));
    EXPECT_EQ(backClicks, 1);
    SceneObject* blocker = UIFactory::CreateStretched("Blocker", root);
    // The image is fully transparent yet takes the hit: catching a click depends on being a
    // raycast target, not on being visible.
    UIFactory::AddImage(blocker, Color::Clear());
    UITestDriver::Click("/Root/Back");
    EXPECT_EQ(backClicks, 1); // covered by a transparent blocker
    Button* front = UIFactory::CreateButton(blocker, "Front", "Front", Color::Red(), Color::White());
    const auto frontClick = front->OnClick().Subscribe([&] { ++frontClicks; });
    UITestDriver::Click("Blocker/Front");
    EXPECT_EQ(frontClicks, 1);
    // Takes the blocker's own image out of hit testing, so that from here on only the group and
    // the button inside it decide what happens to a click.
    blocker->GetComponent<Image>()->raycastTarget = false;
    auto* group = blocker->AddComponent<CanvasGroup>();
    group->interactable = false;
    UITestDriver::Click("Blocker/Front");
    EXPECT_EQ(frontClicks, 1); // a non-interactable group
    // interactable and blocksRaycasts are separate switches. The first alone stopped Front from
    // reacting, and only this one lets the click fall through to Back behind it.
    group->blocksRaycasts = false;
    UITestDriver::Click("/Root/Back");
    EXPECT_EQ(backClicks, 2); // passes through a group that does not block
    EventSystem::Current()->SetEnabled(false);
    // With the event system disabled the driver's Click itself reports false. The checks above
    // that expect no reaction look at the counters instead, since a click can land without
    // reaching the intended button.
    EXPECT_FALSE(UITestDriver::Click("/Root/Back"));
    EXPECT_EQ(backClicks, 2); // the locked dispatcher ignores input
    EventSystem::Current()->SetEnabled(true);
    back->SetInteractable(false);
    UITestDriver::Click("/Root/Back");
    EXPECT_EQ(backClicks, 2);
}

TEST_F(UITest, OverrideSortingCanvasDrawsAndCatchesAboveLaterSiblings) {
    SceneObject* popup = UIFactory::CreateStretched("Popup", root);
    auto* canvas = popup->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    // Cover is created after Popup and would normally lie over it. Order 10 lifts the popup's
    // whole subtree above it, for drawing as well as for hits.
    canvas->sortingOrder = 10;
    Button* onTop = UIFactory::CreateButton(popup, "Ok", "Ok", Color::Green(), Color::Black());
    SceneObject* cover = UIFactory::CreateStretched("Cover", root); // later sibling, lower order
    UIFactory::AddImage(cover, Color::Gray());
    int clicks = 0;
    const auto onTopClick = onTop->OnClick().Subscribe([&] { ++clicks; });
    UITestDriver::Click("Popup/Ok");
    EXPECT_EQ(clicks, 1);
    DrawList list;
    UISystem::BuildDrawList(list);
    ASSERT_FALSE(list.commands.empty());
    // Commands run from back to front, so the last one is the topmost graphic. That must be the
    // label of the Ok button, its first child, and not the cover's image.
    EXPECT_EQ(list.commands.back().source,
              static_cast<const void*>(onTop->Owner().GetChild(0)->GetComponent<Text>()));
    // Without its canvas the popup loses the raised order, so the same tap no longer reaches Ok
    // and the count stays at 1.
    canvas->SetEnabled(false);
    UITestDriver::Click("Popup/Ok");
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, RectMaskClipsDrawingAndHits) {
    SceneObject* viewport = UIFactory::CreateObject("Viewport", root);
    RectOf(viewport)->SetSizeDelta({200, 200});
    viewport->AddComponent<RectMask2D>();
    Button* outside = UIFactory::CreateButton(viewport, "Outside", "x", Color::Red(), Color::White());
    // The viewport reaches 100 units up and down from its centre, so a button centred 400 units
    // above lies well outside the mask.
    RectOf(&outside->Owner())->SetAnchoredPosition({0, 400});
    int clicks = 0;
    const auto outsideClick = outside->OnClick().Subscribe([&] { ++clicks; });
    UITestDriver::Click("Viewport/Outside");
    EXPECT_EQ(clicks, 0);
    DrawList list;
    UISystem::BuildDrawList(list);
    ASSERT_FALSE(list.commands.empty());
    // The button is the only graphic the test creates, so the last command is its own: content
    // outside the mask is still listed, but carries the clip rectangle. The mask's 200 units
    // become a clip height of 100 pixels.
    ASSERT_TRUE(list.commands.back().clip.has_value());
    EXPECT_NEAR(list.commands.back().clip->height, 100.0f, 1e-3f);
}

TEST_F(UITest, ToggleGroupKeepsOneOnAndSliderFollowsTheFinger) {
    auto* group = root->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        SceneObject* t = UIFactory::CreateObject("T" + std::to_string(i), root);
        RectOf(t)->SetAnchoredPosition({-300.0f + 300.0f * i, 600});
        UIFactory::AddImage(t, Color::White());
        auto* toggle = t->AddComponent<Toggle>();
        toggle->SetGroup(group);
        toggles.push_back(toggle);
    }
    // Done before subscribing, so changes counts only what the clicks cause: T0 is switched off
    // once, when T2 takes over.
    toggles[0]->SetIsOn(true);
    int changes = 0;
    const auto firstToggleChanged = toggles[0]->OnValueChanged().Subscribe([&](bool) { ++changes; });
    UITestDriver::Click("Root/T2");
    EXPECT_TRUE(UITestDriver::IsOn("Root/T2"));
    EXPECT_FALSE(UITestDriver::IsOn("Root/T0"));
    EXPECT_EQ(changes, 1);
    UITestDriver::Click("Root/T2");
    EXPECT_TRUE(UITestDriver::IsOn("Root/T2")); // the group may not be all off

    SceneObject* s = UIFactory::CreateObject("Slider", root);
    RectOf(s)->SetSizeDelta({800, 60});
    UIFactory::AddImage(s, Color::Gray());
    auto* slider = s->AddComponent<Slider>();
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // Starts outside the slider's range of 0 to 10, so a callback that never ran could not pass
    // for a real value.
    float seen = -1;
    const auto sliderValueChanged = slider->OnValueChanged().Subscribe([&](float v) { seen = v; });
    UITestDriver::Click("Root/Slider");
    EXPECT_FLOAT_EQ(slider->Value(), 5.0f);
    // The value follows the finger's place on the 800 unit track. From the centre at 400, 200
    // units to the right give 600 / 800 = 0.75, that is 7.5 on the range of 10, which whole
    // numbers round to 8.
    UITestDriver::Drag("Root/Slider", {100, 0}); // 200 UI units of 800 to the right
    EXPECT_FLOAT_EQ(slider->Value(), 8.0f);
    EXPECT_FLOAT_EQ(seen, 8.0f);
}

TEST_F(UITest, ScrollViewDragsClampsAndReportsNormalizedPosition) {
    SceneObject* view = UIFactory::CreateObject("Scroll", root);
    RectOf(view)->SetSizeDelta({600, 800});
    UIFactory::AddImage(view, Color::White());
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    SceneObject* content = UIFactory::CreateObject("Content", view);
    auto* contentRect = RectOf(content);
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    // Hung from the top edge, the content is 2400 units tall in a view of 800, leaving 1600 to
    // scroll. Its anchored y runs from 0 at the top to 1600 at the bottom, while the normalized
    // position runs the other way, from 1 to 0.
    contentRect->SetSizeDelta({0, 2400});
    scroll->SetContent(contentRect);
    UISystem::Refresh();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-3f); // at the top
    UITestDriver::Drag("Root/Scroll", {0, 200});                    // 400 UI units up
    EXPECT_NEAR(contentRect->AnchoredPosition().y, 400.0f, 2.0f);
    // 400 of 1600 units scrolled leaves 1 - 0.25 = 0.75.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - 400.0f / 1600.0f, 0.01f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(contentRect->AnchoredPosition().y, 1600.0f, 0.5f);
    UITestDriver::Drag("Root/Scroll", {0, 300}); // beyond the end: clamped
    // A second passes so that any leftover inertia or spring would show. The clamped content must
    // still sit exactly at its end.
    UITestDriver::AdvanceSeconds(1.0);
    EXPECT_NEAR(contentRect->AnchoredPosition().y, 1600.0f, 0.5f);
}

TEST_F(UITest, ElasticScrollSpringsBackAndAFlingCoasts) {
    SceneObject* view = UIFactory::CreateObject("Scroll", root);
    RectOf(view)->SetSizeDelta({600, 800});
    UIFactory::AddImage(view, Color::White());
    // The movement type is left unset, so this test relies on the default being elastic.
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    SceneObject* content = UIFactory::CreateObject("Content", view);
    auto* contentRect = RectOf(content);
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    // The scroll range is 4000 - 800 = 3200 units, far more than the later flick covers, so
    // coasting is not cut short by the end of the content.
    contentRect->SetSizeDelta({0, 4000});
    scroll->SetContent(contentRect);
    UITestDriver::Drag("Root/Scroll", {0, -150}); // pulls the top edge down: rubber band
    // The finger moves 150 pixels, or 300 units, past the top. The content must follow, but by
    // less, hence the open bounds of -10 and -300.
    EXPECT_LT(contentRect->AnchoredPosition().y, -10.0f);
    EXPECT_GT(contentRect->AnchoredPosition().y, -300.0f); // less than the finger moved
    UITestDriver::AdvanceSeconds(1.5);
    EXPECT_NEAR(contentRect->AnchoredPosition().y, 0.0f, 1.0f);
    UITestDriver::Drag("Root/Scroll", {0, 100}, 3); // a quick flick upwards
    // Read right after the flick, so the later comparison measures only the movement made after
    // the finger let go.
    const float released = contentRect->AnchoredPosition().y;
    UITestDriver::AdvanceSeconds(0.5);
    EXPECT_GT(contentRect->AnchoredPosition().y, released + 20.0f); // inertia carries on
}

TEST_F(UITest, InputFieldFiltersIntegersAndDropdownPicksAnOption) {
    SceneObject* field = UIFactory::CreateObject("Field", root);
    UIFactory::AddImage(field, Color::White());
    auto* input = field->AddComponent<InputField>();
    input->contentType = InputField::ContentType::IntegerNumber;
    input->characterLimit = 4;
    input->SetTextComponent(UIFactory::AddText(field, "Text", "", 30, Color::Black()));
    std::string submitted;
    const auto inputSubmit = input->OnSubmit().Subscribe([&](const std::string& t) { submitted = t; });
    UITestDriver::Type("Root/Field", "-12a345");
    // The letter is rejected without using up the limit, while the minus sign counts towards it:
    // '-', '1', '2' and '3' fill the four places, and '4' and '5' are dropped.
    EXPECT_EQ(UITestDriver::TextOf("Root/Field"), "-123");
    EventSystem::Current()->KeyDown(KeyCode::Return);
    EXPECT_EQ(submitted, "-123");
    input->SetTextWithoutNotify("7");
    EXPECT_EQ(input->GetText(), "7");

    SceneObject* d = UIFactory::CreateObject("Choice", root);
    RectOf(d)->SetAnchoredPosition({0, -400});
    UIFactory::AddImage(d, Color::White());
    auto* dropdown = d->AddComponent<Dropdown>();
    dropdown->SetCaptionText(UIFactory::AddText(d, "Label", "", 30, Color::Black()));
    dropdown->AddOptions(std::vector<std::string>{"Easy", "Hard"});
    // No option has index -1, so the check for 1 below proves that the callback ran. Option
    // indexes start at 0, which makes Hard item 1 in the list.
    int chosen = -1;
    const auto dropdownValueChanged = dropdown->OnValueChanged().Subscribe([&](int v) { chosen = v; });
    UITestDriver::Click("Root/Choice");
    ASSERT_TRUE(dropdown->IsExpanded());
    UITestDriver::Click("Choice/Dropdown List/Content/Item 1: Hard");
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(UITestDriver::TextOf("Root/Choice"), "Hard");
    EXPECT_FALSE(dropdown->IsExpanded());
    UITestDriver::AdvanceFrames(1);
    UITestDriver::Click("Root/Choice");
    ASSERT_TRUE(dropdown->IsExpanded());
    UITestDriver::AdvanceFrames(1);
    // The point is in screen pixels, near a corner of the 540 by 960 screen and away from the
    // list. The driver reports the tap as delivered, although its only effect is to close the
    // list.
    ASSERT_TRUE(UITestDriver::ClickAt({5, 5})); // a tap beside the list closes it and chooses nothing
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(chosen, 1);
    dropdown->ClearOptions(); // nothing to choose: no empty list opens
    UITestDriver::AdvanceFrames(1);
    UITestDriver::Click("Root/Choice");
    EXPECT_FALSE(dropdown->IsExpanded());
}

TEST_F(UITest, VerticalLayoutWithFitterAndGrid) {
    SceneObject* list = UIFactory::CreateObject("List", root);
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->padding = {10, 10, 20, 20};
    layout->spacing = 5;
    // Keeps the rows at their preferred 100 units instead of letting them share out spare height.
    layout->childForceExpandHeight = false;
    auto* fitter = list->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // The height of 10 is only a starting value that the fitter replaces with 350. The width is
    // not fitted, so rows get 500 - 10 - 10 = 480.
    RectOf(list)->SetSizeDelta({500, 10});
    for (int i = 0; i < 3; ++i) {
        SceneObject* row = UIFactory::CreateObject("Row" + std::to_string(i), list);
        row->AddComponent<LayoutElement>()->preferredHeight = 100;
    }
    UISystem::Refresh();
    EXPECT_FLOAT_EQ(RectOf(list)->Size().y, 20 + 20 + 3 * 100 + 2 * 5);
    EXPECT_FLOAT_EQ(RectOf(list->GetChild(1))->Size().x, 480.0f);
    // Rows are placed by their centre, measured down from the top of the list: padding 20, first
    // row 100, spacing 5 and half of the second row give -175.
    EXPECT_FLOAT_EQ(RectOf(list->GetChild(1))->AnchoredPosition().y, -(20 + 100 + 5 + 50));

    SceneObject* grid = UIFactory::CreateObject("Grid", root);
    // A width of 330 holds three columns, as 3 * 100 + 2 * 10 = 320, while a fourth would need
    // 430. The fourth cell therefore wraps, and its centre lies 100 + 10 + 50 = 160 below the top.
    RectOf(grid)->SetSizeDelta({330, 400});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 100};
    g->spacing = {10, 10};
    for (int i = 0; i < 5; ++i)
        UIFactory::CreateObject("Cell" + std::to_string(i), grid);
    UISystem::Refresh();
    const auto* fourth = RectOf(grid->GetChild(3));
    EXPECT_FLOAT_EQ(fourth->AnchoredPosition().x, 50.0f); // second row, first column
    EXPECT_FLOAT_EQ(fourth->AnchoredPosition().y, -160.0f);
}

TEST_F(UITest, RichTextTagsLinksAndPreferredSizes) {
    const auto spans = RichText::Parse(
        "Hi <b>bold</b> <color=#FF0000>red</color><br><link=\"terms\">terms</link> <sprite name=\"coin\"> "
        "<x>");
    // The text between two tags is a span of its own: \"Hi \", \"bold\", a single space, then
    // \"red\". That is why the red word is at index 3.
    ASSERT_GE(spans.size(), 6u);
    EXPECT_EQ(spans[1].text, "bold");
    EXPECT_TRUE(spans[1].style.bold);
    EXPECT_EQ(spans[3].style.color, Color::Red());
    // Tags the parser knows vanish from the plain text, and unknown ones stay as literal
    // characters. A tag that changes letters, such as uppercase, still takes effect.
    EXPECT_EQ(RichText::StripTags("a<size=50%>b</size><unknown>"), "ab<unknown>");
    EXPECT_EQ(RichText::StripTags("<uppercase>ok</uppercase>"), "OK");
    bool found = false;
    for (const auto& s : spans)
        found |= s.style.sprite == "coin";
    EXPECT_TRUE(found);

    SceneObject* label = UIFactory::CreateObject("Label", root);
    RectOf(label)->SetSizeDelta({1000, 200});
    auto* text = label->AddComponent<Text>();
    text->fontSize = 40;
    text->SetText("Read the <link=\"terms\">terms of use</link>");
    text->alignment = TextAnchor::MiddleLeft;
    UISystem::Refresh();
    std::string link;
    for (const auto& piece : text->Layout().pieces) {
        if (piece.style.link == "terms") {
            // Layout boxes are in the label's local space, whereas GetLinkAt is given a
            // transformed point, so the centre of the piece has to go through TransformPoint
            // first.
            const glm::vec2 centre = RectOf(label)->TransformPoint(piece.box.center());
            link = text->GetLinkAt(centre);
        }
    }
    EXPECT_EQ(link, "terms");
    // The label spans -500 to 500, so -480 is 20 units in from the left edge, on the word \"Read\"
    // before the link.
    EXPECT_EQ(text->GetLinkAt(RectOf(label)->TransformPoint({-480, 0})), "");
    EXPECT_GT(text->PreferredWidth(), 300.0f);
    RectOf(label)->SetSizeDelta({200, 200});
    // The text is over 300 units wide and now has 200, so it must wrap. Layout() takes up the new
    // width without a UISystem::Refresh in between.
    EXPECT_GT(text->Layout().lineCount, 2);
}

namespace {

// Joins the text runs in draw order and skips commands of other shapes. Styled text is split into
// several runs, so a check on one command would see only part of a label.
std::string DrawnText(const DrawList& list) {
    std::string drawn;
    for (const auto& command : list.commands) {
        if (const auto* run = std::get_if<TextRunCommand>(&command.shape))
            drawn += run->text;
    }
    return drawn;
}

} // namespace

TEST_F(UITest, AVisibleCharacterLimitRevealsTheTextInPlace) {
    SceneObject* label = UIFactory::CreateObject("Label", root);
    RectOf(label)->SetSizeDelta({1000, 200});
    auto* text = label->AddComponent<Text>();
    text->SetText("Caf\u00e9 <b>bold</b>");
    EXPECT_EQ(text->VisibleCharacterCount(), 9); // the accent is one character, the tags none
    struct Case {
        int limit;
        std::string drawn;
    };
    // The limit counts characters as the reader sees them: -1 means no limit, 0 draws nothing, 6
    // is the four letters of the first word, the space and one bold letter, and 50 exceeds the
    // nine present and shows them all.
    for (const Case& c : {Case{-1, "Caf\u00e9 bold"}, Case{0, ""}, Case{4, "Caf\u00e9"},
                          Case{6, "Caf\u00e9 b"}, Case{9, "Caf\u00e9 bold"}, Case{50, "Caf\u00e9 bold"}}) {
        text->maxVisibleCharacters = c.limit;
        DrawList list;
        UISystem::BuildDrawList(list);
        std::string drawn = DrawnText(list);
        // Spaces are removed on both sides, so the comparison does not depend on whether the space
        // between two runs is drawn.
        drawn.erase(std::remove(drawn.begin(), drawn.end(), ' '), drawn.end());
        std::string expected = c.drawn;
        expected.erase(std::remove(expected.begin(), expected.end(), ' '), expected.end());
        EXPECT_EQ(drawn, expected) << "limit " << c.limit;
    }
    // a partly shown word starts where the whole word does
    text->maxVisibleCharacters = 6;
    DrawList partial;
    UISystem::BuildDrawList(partial);
    text->maxVisibleCharacters = -1;
    DrawList whole;
    UISystem::BuildDrawList(whole);
    ASSERT_EQ(partial.commands.size(), whole.commands.size());
    const auto& cutRun = std::get<TextRunCommand>(partial.commands.back().shape);
    const auto& wholeRun = std::get<TextRunCommand>(whole.commands.back().shape);
    // The last command is the bold run in both lists, cut to \"b\" in one. Equal corners show that
    // the limit is applied after layout, so text does not move while it is being revealed.
    EXPECT_EQ(cutRun.topLeft, wholeRun.topLeft);
}

// A text scales with its transform like every other graphic: half as large under a parent at half its
// scale, and not drawn at all under one scaled away.
TEST_F(UITest, ATextIsDrawnAtItsTransformsScale) {
    SceneObject* holder = UIFactory::CreateObject("Holder", root);
    SceneObject* label = UIFactory::CreateObject("Label", holder);
    RectOf(label)->SetSizeDelta({1000, 200});
    auto* text = label->AddComponent<Text>();
    text->fontSize = 40;
    text->SetText("Hello");
    // Builds a new draw list on each call and returns a copy of its first text run, because the
    // list dies with the call. An empty result means that no text was drawn.
    const auto run = [] {
        DrawList list;
        UISystem::BuildDrawList(list);
        for (const auto& command : list.commands)
            if (const auto* drawn = std::get_if<TextRunCommand>(&command.shape))
                return std::optional<TextRunCommand>(*drawn);
        return std::optional<TextRunCommand>();
    };
    const auto whole = run();
    ASSERT_TRUE(whole.has_value());
    holder->Transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    const auto half = run();
    ASSERT_TRUE(half.has_value());
    EXPECT_FLOAT_EQ(half->fontSize, whole->fontSize / 2);
    EXPECT_FLOAT_EQ(half->width, whole->width / 2);
    holder->Transform().SetLocalScale({0, 0, 1.0f});
    EXPECT_FALSE(run().has_value());
}

// A minimal custom graphic that counts how often its mesh is built. The counter is mutable because
// OnPopulateMesh is const.
struct Triangle : CustomMeshGraphic {
    void OnPopulateMesh(VertexHelper& vh) const override {
        vh.AddVert({0, 0}, Color::White());
        vh.AddVert({100, 0}, Color::White());
        vh.AddVert({0, 100}, Color::White());
        vh.AddTriangle(0, 1, 2);
        ++built;
    }
    mutable int built = 0;
};

TEST_F(UITest, FilledImagesAndCustomMeshesBecomeDrawCommands) {
    SceneObject* bar = UIFactory::CreateObject("Bar", root);
    RectOf(bar)->SetSizeDelta({400, 40});
    auto* image = UIFactory::AddImage(bar, Color::Green());
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Horizontal;
    image->SetFillAmount(0.25f);
    SceneObject* shape = UIFactory::CreateObject("Shape", root);
    auto* triangle = shape->AddComponent<Triangle>();
    DrawList list;
    UISystem::BuildDrawList(list);
    // One command per graphic, in sibling order: the bar's quad first, then the triangle's mesh.
    ASSERT_EQ(list.commands.size(), 2u);
    const auto& quad = std::get<QuadCommand>(list.commands[0].shape);
    EXPECT_NEAR(quad.corners[2].x - quad.corners[0].x, 50.0f, 1e-3f); // 100 UI units at scale 0.5
    EXPECT_EQ(std::get<MeshCommand>(list.commands[1].shape).indices.size(), 3u);
    list.Clear();
    UISystem::BuildDrawList(list);
    EXPECT_EQ(triangle->built, 1); // the mesh is kept until it is dirty
    // Marking the vertices dirty is what makes the next draw list call OnPopulateMesh again.
    // Without it a change in the mesh data would not show.
    triangle->SetVerticesDirty();
    UISystem::BuildDrawList(list);
    EXPECT_EQ(triangle->built, 2);
}

} // namespace
} // namespace Engine
