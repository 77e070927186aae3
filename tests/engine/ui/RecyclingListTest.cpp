/*
 * Checks a list that keeps views just for the items on screen and binds them again as it scrolls.
 * The fixture builds a canvas, a scroll rect and a list of labelled rows, and counts the views it
 * has to make. Tests then scroll, resize or relayout the list and ask it which object shows which
 * index. The label text or the object name tells whether a reused view was bound to the right
 * item.
 */
#include "engine/ui/RecyclingList.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

// 200 items of 100 units with 10 between them in a viewport 800 high.
class RecyclingListTest : public Testing::EngineTest {
protected:
    // The callbacks, sizes and scroll rect are set before ResetItems, because that call already
    // lays the list out and asks for views: the first test finds eight of them without advancing a
    // frame.
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(540, 960);
        SceneObject* root = UIFactory::CreateRootCanvas("Root");
        SceneObject* view = UIFactory::CreateObject("List", root);
        view->GetComponent<RectTransform>()->SetSizeDelta({500, 800});
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        SceneObject* content = UIFactory::CreateObject("Content", view);
        scroll->SetContent(content->GetComponent<RectTransform>());
        list = view->AddComponent<RecyclingList>();
        list->defaultItemSize = 100;
        list->spacing = 10;
        list->SetScrollRect(scroll);
        list->createView = [this](SceneObject& parent) {
            ++created;
            SceneObject* row = UIFactory::CreateObject("Row", &parent);
            UIFactory::AddText(row, "Label", "", 30, Color::White());
            return row;
        };
        // Binding writes the index into the label, so a view taken over without a new bind would
        // still show its former item.
        list->bindView = [](SceneObject& row, int index) {
            row.GetComponentInChildren<Text>(true)->SetText("item " + std::to_string(index));
        };
        UISystem::Refresh();
        list->ResetItems(200);
    }

    // Gives the label of the view bound to an item, or "none" when the item has no view.
    std::string Shown(int index) const {
        SceneObject* row = list->ViewOf(index);
        return row != nullptr ? row->GetComponentInChildren<Text>(true)->GetText() : "none";
    }

    RecyclingList* list = nullptr;
    // Counts views made, not binds, so it stays small when views are reused.
    int created = 0;
};

TEST_F(RecyclingListTest, OnlyVisibleItemsOwnAViewAndViewsAreReusedWhileScrolling) {
    // Items start 110 units apart: item 7 at 770 is still inside the 800, item 8 at 880 is not.
    EXPECT_EQ(list->ViewCount(), 8); // 0..7 reach into 800 units
    EXPECT_EQ(Shown(0), "item 0");
    EXPECT_EQ(Shown(8), "none");
    list->SmoothScrollTo(150, 0.5f, 0.0f, 0.0f);
    AdvanceSeconds(0.25);
    EXPECT_TRUE(list->IsScrolling());
    AdvanceSeconds(0.5);
    EXPECT_FALSE(list->IsScrolling());
    EXPECT_EQ(Shown(150), "item 150");
    EXPECT_EQ(Shown(0), "none");
    EXPECT_TRUE(list->IsItemVisible(150));
    EXPECT_LE(created, 16) << "views are taken back and bound again, not made for every item";
    // At an odd offset one more item fits: nine items start within 8 * 110 = 880 units, so the
    // first and the last can both be cut by the viewport's edges.
    EXPECT_LE(list->ViewCount(), 9);
}

TEST_F(RecyclingListTest, AnItemOfMinusTheSpacingTakesNoPlaceAndEndsClampTheScroll) {
    // Size and spacing cancel out, -10 + 10 = 0, so item 1 moves up to position 0 and item 0 gets
    // no view.
    list->ResizeItem(0, -10);
    EXPECT_EQ(list->ViewOf(0), nullptr);
    EXPECT_EQ(list->ViewOf(1)->GetComponent<RectTransform>()->AnchoredPosition().y, 0.0f);
    EXPECT_TRUE(list->IsItemVisible(0)) << "its place is on screen";
    // Index 500 is past the 200 items and ends at the last one. A duration of 0 jumps without
    // advancing time. Normalized position 0 is the end of the list, 1 its start.
    list->SmoothScrollTo(500, 0, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(list->NormalizedPosition(), 0.0f);
    EXPECT_TRUE(list->IsItemVisible(199));
    list->SetNormalizedPosition(1);
    EXPECT_EQ(Shown(1), "item 1");
    // Three items take 3 * 100 + 2 * 10 = 320 of 800 units, so there is nothing to scroll. Item 0
    // has a view again, so the reset also drops the size given by ResizeItem.
    list->ResetItems(3);
    EXPECT_FLOAT_EQ(list->NormalizedPosition(), 1.0f) << "a short list is always at its start";
    EXPECT_EQ(list->ViewCount(), 3);
}

// Items of kind 1 are headers, the others rows; a header measures 300 once bound.
TEST_F(RecyclingListTest, ViewsOfSeveralKindsAreOnlyReusedForTheirKindAndMeasuredWhenBound) {
    std::vector<int> kinds(60, 0);
    for (int i = 0; i < 60; i += 10)
        kinds[static_cast<size_t>(i)] = 1;
    int headersMade = 0;
    // The vector is captured by reference, so the change to kinds[1] further down reaches the
    // list.
    list->viewKind = [&kinds](int index) { return kinds[static_cast<size_t>(index)]; };
    list->createViewOfKind = [&headersMade](SceneObject& parent, int kind) {
        // Kinds are 0 or 1, so adding the kind counts headers and leaves rows out.
        headersMade += kind;
        SceneObject* view = UIFactory::CreateObject(kind == 1 ? "Header" : "Row", &parent);
        UIFactory::AddText(view, "Label", "", 30, Color::White());
        return view;
    };
    list->measureView = [](SceneObject& view, int) { return view.Name() == "Header" ? 300.0f : 100.0f; };
    list->ResetItems(60);
    EXPECT_EQ(list->ViewOf(0)->Name(), "Header");
    EXPECT_FLOAT_EQ(list->ItemSize(0), 300.0f);
    // The header's 300 plus the spacing of 10; y runs downwards as negative numbers.
    EXPECT_EQ(list->ViewOf(1)->GetComponent<RectTransform>()->AnchoredPosition().y, -310.0f)
        << "the rows below a measured view move at once";
    for (int step = 0; step < 60; step += 5) {
        list->SmoothScrollTo(step, 0, 0, 0);
        for (int index = 0; index < 60; ++index) {
            if (SceneObject* view = list->ViewOf(index)) {
                EXPECT_EQ(view->Name(), kinds[static_cast<size_t>(index)] == 1 ? "Header" : "Row") << index;
            }
        }
    }
    // Measured headers start 300 + 10 + 9 * 110 = 1300 units apart, more than the viewport and a
    // header together, so no two are on screen at once.
    EXPECT_LE(headersMade, 2) << "headers scrolled out are bound again to the next header";
    kinds[1] = 1; // a row that changes kind gets a view of its new kind at the next layout
    // Back to the start, so that item 1 is on screen and owns a view to exchange.
    list->SetNormalizedPosition(1);
    list->RefreshViews();
    list->Relayout();
    EXPECT_EQ(list->ViewOf(1)->Name(), "Header");
}

} // namespace
} // namespace Engine
