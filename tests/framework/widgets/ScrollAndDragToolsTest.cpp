/*
 * Tests scroll centring, drag handling and two small sizing widgets on a root canvas. The scroll
 * tests share a list of known size, scrolled half-way, so each expected position can be worked out
 * as an offset divided by the scrollable length. Some tests go through the UI driver or the frame
 * loop, while others call the drag callbacks directly to control each movement. CreateList must
 * run before AddItem, which places its item in the list created last.
 */
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIFactory.h"
#include "framework/widgets/DragHandler.h"
#include "framework/widgets/ImageRatioView.h"
#include "framework/widgets/MaxSizeUIElement.h"
#include "framework/widgets/ScrollRectTools.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

namespace Quorvanel::Common {
namespace {

using Engine::RectTransform;
using Engine::Testing::UITestDriver;

class ScrollAndDragToolsTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::UIFactory::CreateEventSystem();
        _canvas = Engine::UIFactory::CreateRootCanvas("Root");
    }

    // A 400 x 600 scroll view whose 400 x 1100 content is scrolled half-way.
    ScrollRectTools* CreateList(bool vertical) {
        auto* view = Engine::UIFactory::CreateObject("List", _canvas);
        view->GetComponent<RectTransform>()->SetSizeDelta({400, 600});
        Engine::UIFactory::AddImage(view, Engine::Color::White());
        auto* content = Engine::UIFactory::CreateObject("Content", view);
        auto* contentRect = content->GetComponent<RectTransform>();
        contentRect->SetSizeDelta(vertical ? glm::vec2(400, 1100) : glm::vec2(1100, 600));
        _scroll = view->AddComponent<Engine::ScrollRect>();
        _scroll->horizontal = !vertical;
        _scroll->vertical = vertical;
        _scroll->movementType = Engine::ScrollRect::MovementType::Clamped;
        _scroll->SetContent(contentRect);
        _scroll->SetViewport(view->GetComponent<RectTransform>());
        // Set last, since a normalized position only has meaning once content and viewport are
        // known. The scrollable length is 1100 - 600 = 500 for a vertical list and 1100 - 400 =
        // 700 for a horizontal one.
        _scroll->SetNormalizedPosition({0.5F, 0.5F});
        return view->AddComponent<ScrollRectTools>();
    }

    // An item of the content whose centre sits at the given offset from the view's centre.
    RectTransform* AddItem(glm::vec2 offsetFromViewCentre) {
        auto* item = Engine::UIFactory::CreateObject("Item", &_scroll->Content()->Owner());
        auto* rect = item->GetComponent<RectTransform>();
        rect->SetSizeDelta({100, 50});
        auto* view = _scroll->Viewport();
        // The offset is taken in the view's space and converted to world space. It holds for the
        // scroll position at this moment, as the item moves with the content afterwards.
        rect->SetPosition(view->TransformPoint(view->Rect().center() + offsetFromViewCentre));
        return rect;
    }

    Engine::SceneObject* _canvas = nullptr;
    Engine::ScrollRect* _scroll = nullptr;
};

TEST_F(ScrollAndDragToolsTest, AnItemBelowTheCentreMovesTheListDownByItsShare) {
    auto* tools = CreateList(true);
    auto* item = AddItem({0, -100});
    const glm::vec2 position = tools->GetItemPosition(*item);
    // 100 below the centre is 100 / 500 = 0.2 of the scrollable length, and 0.5 - 0.2 = 0.3. Zero
    // is the bottom of the list.
    EXPECT_NEAR(position.y, 0.3F, 1e-4F);
    EXPECT_NEAR(position.x, _scroll->NormalizedPosition().x, 1e-4F);

    // The static overload gets every rectangle as an argument and must agree with the component.
    // The viewport is passed twice, once as the area to centre in.
    const glm::vec2 stateless = ScrollRectTools::GetItemPosition(
        *item, *_scroll->Viewport(), *_scroll->Viewport(), *_scroll, *_scroll->Content());
    EXPECT_NEAR(stateless.y, 0.3F, 1e-4F);

    // Unclamped, this would be 0.5 - 1000 / 500 = -1.5. Clamped movement stops at 0, while
    // unrestricted movement lets the negative value through.
    auto* far = AddItem({0, -1000});
    EXPECT_FLOAT_EQ(tools->GetItemPosition(*far).y, 0.0F);
    _scroll->movementType = Engine::ScrollRect::MovementType::Unrestricted;
    EXPECT_LT(tools->GetItemPosition(*far).y, 0.0F);

    _scroll->movementType = Engine::ScrollRect::MovementType::Clamped;
    tools->CenterOnItem(*item);
    EXPECT_NEAR(_scroll->VerticalNormalizedPosition(), 0.3F, 1e-3F);
}

TEST_F(ScrollAndDragToolsTest, TheTopOfAnItemCanBeAligned) {
    auto* tools = CreateList(true);
    tools->wantedPosition = ScrollRectTools::Position::Top;
    // Aligning the top gives 0.5 - 0.55 = -0.05, which clamped movement would cut to 0.
    _scroll->movementType = Engine::ScrollRect::MovementType::Unrestricted;
    auto* item = AddItem({0, 0});
    // Item top is 25 above its centre, the view's top 300 above its centre.
    EXPECT_NEAR(tools->GetItemPosition(*item).y, 0.5F - 275.0F / 500.0F, 1e-4F);
}

TEST_F(ScrollAndDragToolsTest, ProgressiveCentringMovesOnlyVerticallyAndCallsBack) {
    auto* tools = CreateList(false);
    auto* item = AddItem({300, 0});
    bool done = false;
    // The item is off to the side of a horizontal list. The position must stay at 0.5, yet the
    // callback still has to run so that callers waiting for it can go on.
    tools->CenterProgressivelyOnItem(*item, 1.0F, [&] { done = true; });
    AdvanceSeconds(1.2);
    EXPECT_TRUE(done);
    EXPECT_NEAR(_scroll->HorizontalNormalizedPosition(), 0.5F, 1e-4F);

    // This replaces the fixture's current list, so the next item and the checks below refer to the
    // vertical one.
    auto* vertical = CreateList(true);
    auto* below = AddItem({0, -100});
    vertical->CenterProgressivelyOnItem(*below);
    AdvanceSeconds(0.3);
    // After 0.3 seconds the default animation is still on its way from 0.5 to 0.3.
    const float midway = _scroll->VerticalNormalizedPosition();
    EXPECT_LT(midway, 0.5F);
    EXPECT_GT(midway, 0.3F);
    // Jumping straight to the item also has to stop the running tween, which would otherwise keep
    // moving the list in later frames.
    vertical->CenterOnItem(*below);
    EXPECT_FALSE(Engine::Tweens::IsTweening(_scroll));
}

TEST_F(ScrollAndDragToolsTest, ASidewaysFlickEndsTheScrollOnce) {
    auto* tools = CreateList(true);
    int begun = 0;
    int ended = 0;
    const auto toolsDragBegin = tools->OnDragBegin().Subscribe([&] { ++begun; });
    const auto toolsDragEnded = tools->OnDragEnded().Subscribe([&] { ++ended; });
    Engine::PointerEventData data;
    tools->OnBeginDrag(data);
    // Mostly vertical movement along the list's own axis, so scrolling goes on.
    data.delta = {5, 30};
    tools->OnDrag(data);
    EXPECT_EQ(ended, 0);
    // A purely sideways movement ends the scroll while the finger is still down. The real end of
    // the drag follows, and must not report a second end.
    data.delta = {12, 0};
    tools->OnDrag(data);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(tools->isScrolling);
    tools->OnEndDrag(data);
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(ended, 1);
}

TEST_F(ScrollAndDragToolsTest, ALockedDragMovesOnOneAxisAndKeepsTheGrabPoint) {
    auto* board = Engine::UIFactory::CreateObject("Board", _canvas);
    board->GetComponent<RectTransform>()->SetSizeDelta({800, 800});
    auto* piece = Engine::UIFactory::CreateObject("Piece", board);
    piece->GetComponent<RectTransform>()->SetSizeDelta({100, 100});
    Engine::UIFactory::AddImage(piece, Engine::Color::White());
    auto* drag = piece->AddComponent<DragHandler>();
    // Locking the horizontal axis keeps x fixed, leaving only vertical movement.
    drag->lockHorizontal = true;
    int moves = 0;
    const auto dragDraging = drag->OnDraging().Subscribe([&](DragHandler&) { ++moves; });
    AdvanceFrames(1);

    const glm::vec2 start = piece->GetComponent<RectTransform>()->AnchoredPosition();
    const glm::vec2 grabbed = UITestDriver::CenterOf(*piece);
    UITestDriver::Drag("Root/Board/Piece", {120, 90});
    EXPECT_FLOAT_EQ(piece->GetComponent<RectTransform>()->AnchoredPosition().x, start.x);
    // The element follows the finger from where the drag began (past the drag threshold).
    const glm::vec2 moved = UITestDriver::CenterOf(*piece) - grabbed;
    EXPECT_NEAR(moved.x, 0.0F, 1e-3F);
    // Part of the 90 is used up by the drag threshold before the element starts to follow, so the
    // test accepts a range and not an exact distance.
    EXPECT_GT(moved.y, 60.0F);
    EXPECT_LE(moved.y, 90.0F);

    Engine::PointerEventData data;
    // Grabbed off-centre on purpose. With the grab point kept, moving the pointer by 40 moves the
    // piece by 40; centring the piece on the pointer would give only 20.
    data.position = UITestDriver::CenterOf(*piece) + glm::vec2(10, -20);
    drag->OnBeginDrag(data);
    const glm::vec2 before = UITestDriver::CenterOf(*piece);
    data.position += glm::vec2(30, 40);
    drag->OnDrag(data);
    EXPECT_NEAR(UITestDriver::CenterOf(*piece).y - before.y, 40.0F, 1e-3F);
    EXPECT_NEAR(UITestDriver::CenterOf(*piece).x, before.x, 1e-3F);
    drag->OnEndDrag(data);
    EXPECT_GT(moves, 0);
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_EQ(drag->ParentRect(), board->GetComponent<RectTransform>());
}

TEST_F(ScrollAndDragToolsTest, ADragHandlerNeedsAParentRect) {
    // Created without a parent, so there is no rectangle to drag within. The failure shows up as a
    // logged exception and does not leave AddComponent.
    auto* loose = Engine::SceneObject::Create("Loose");
    loose->AddComponent<DragHandler>();
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "DragHandler needs a parent with a RectTransform"));
}

TEST_F(ScrollAndDragToolsTest, SizeCapAndRatioFill) {
    auto* wide = Engine::UIFactory::CreateObject("Wide", _canvas);
    wide->GetComponent<RectTransform>()->SetSizeDelta({500, 100});
    auto* cap = wide->AddComponent<MaxSizeUIElement>();
    cap->useMaxWidth = true;
    cap->maxWidth = 300;
    // A second element already below the limit shows that the cap only shrinks and never
    // stretches.
    auto* narrow = Engine::UIFactory::CreateObject("Narrow", _canvas);
    narrow->GetComponent<RectTransform>()->SetSizeDelta({200, 100});
    auto* narrowCap = narrow->AddComponent<MaxSizeUIElement>();
    narrowCap->useMaxWidth = true;
    narrowCap->maxWidth = 300;
    AdvanceFrames(1);
    // Brings the layout up to date before the sizes are read.
    Engine::UISystem::Refresh();
    EXPECT_FLOAT_EQ(wide->GetComponent<RectTransform>()->Size().x, 300.0F);
    EXPECT_FLOAT_EQ(narrow->GetComponent<RectTransform>()->Size().x, 200.0F);
    // Only the width cap was switched on, so the height stays as it was.
    EXPECT_FLOAT_EQ(wide->GetComponent<RectTransform>()->Size().y, 100.0F);

    auto* bar = Engine::UIFactory::CreateObject("Bar", _canvas);
    auto* image = Engine::UIFactory::AddImage(bar, Engine::Color::White());
    auto* ratio = bar->AddComponent<ImageRatioView>();
    ratio->SetRatio(0.25F);
    // Switching to inverse re-applies the ratio already set: 1 - 0.25 = 0.75, with no new call to
    // SetRatio.
    ratio->SetInverseRatio(true);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.75F);
}

} // namespace
} // namespace Quorvanel::Common
