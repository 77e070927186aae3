/*
 * Checks news likes on two levels: the NewsManager calls that read and send them through a cache,
 * and the LikesContainer that shows them. A tap changes the container at once, and the server's
 * answer later confirms or undoes it. The gateway double supplies the answers and records the
 * requests, so tests look at the display before and after Settle and count what was really sent.
 * Cache age depends on the fixture's clock, which moves only when a test sets it.
 */
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "game/news/LikesContainer.h"
#include "tests/game/news/NewsFixture.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Driver = Engine::Testing::UITestDriver;
using Engine::LogLevel;

class NewsLikesTest : public NewsFixture {
protected:
    void SetUp() override {
        NewsFixture::SetUp();
        InitializeOnline();
        Engine::Screen::SetSize(540, 960);
        Engine::UIFactory::CreateEventSystem();
        canvas = Engine::UIFactory::CreateRootCanvas("Canvas");
        LikesContainer::RegisterTemplate();
    }

    LikesContainer* NewContainer() {
        auto* object = Engine::Resources::Instantiate(LikesContainer::TEMPLATE_PATH, canvas);
        return object->GetComponent<LikesContainer>();
    }

    // Adds up all batches the gateway has recorded, so the expected numbers grow from step to step
    // within a test instead of starting again.
    std::size_t LikeRequests(const std::string& method) {
        std::size_t count = 0;
        for (const auto& batch : gateway.Batches()) {
            for (const auto& request : batch) {
                if (request.method == method && request.path.ends_with("/likes"))
                    ++count;
            }
        }
        return count;
    }

    // The second pump takes up whatever was sent after the first one went idle.
    void Settle() {
        PumpHttpUntilIdle();
        PumpHttpUntilIdle();
    }

    Engine::SceneObject* canvas = nullptr;
};

TEST_F(NewsLikesTest, ReadsWithinFifteenMinutesComeFromTheCache) {
    gateway.SetNewsLikes("welcome", 41, false);
    auto first = Await(NewsManager::GetNewsLike("welcome"));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->count, 41);
    // The limit is inclusive: at 15 minutes the cached answer still serves, and the step to 16
    // sends the second request.
    now = now.AddMinutes(15);
    EXPECT_EQ(Await(NewsManager::GetNewsLike("welcome")), first);
    EXPECT_EQ(LikeRequests("GET"), 1u);
    now = now.AddMinutes(1);
    Await(NewsManager::GetNewsLike("welcome"));
    EXPECT_EQ(LikeRequests("GET"), 2u);
}

TEST_F(NewsLikesTest, ALikeAnswerIsCachedForTheNextRead) {
    // The gateway is given the likes of the others, here 3, and the player's own like makes the
    // answer 4.
    gateway.SetNewsLikes("welcome", 3, false);
    const auto liked = Await(NewsManager::LikeNews("welcome"));
    ASSERT_TRUE(liked.has_value());
    EXPECT_EQ(*liked, (NewsLikeResponse{4, true}));
    EXPECT_EQ(Await(NewsManager::GetNewsLike("welcome")), liked);
    EXPECT_EQ(LikeRequests("GET"), 0u);
}

TEST_F(NewsLikesTest, TheNewsIdIsOneEncodedSegmentOfTheLikesPath) {
    EXPECT_EQ(NewsManager::LikesPath("a/b?c"), "/news/a%2Fb%3Fc/likes");
    // The double is keyed by the encoded segment. Unencoded, the slash would split the id into two
    // segments and the question mark would start a query.
    gateway.SetNewsLikes("a%2Fb%3Fc", 2, true);
    const auto answer = Await(NewsManager::GetNewsLike("a/b?c"));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->count, 3) << "two others and the player";
    const auto request = gateway.Batches().back().back();
    EXPECT_EQ(request.path, "/zolto/v2/news/a%2Fb%3Fc/likes");
    EXPECT_EQ(request.headers.at("Content-Type"), "application/json");
}

TEST_F(NewsLikesTest, AFailedOrUnreadableAnswerIsNotCached) {
    gateway.SetStatusFor("GET", "/zolto/v2/news/welcome/likes", 500, "down");
    EXPECT_FALSE(Await(NewsManager::GetNewsLike("welcome")).has_value());
    // Status 200 alone is not enough: a body that is not JSON also gives no value. This read
    // reaches the server because the failed one before left nothing in the cache, hence two
    // requests.
    gateway.SetStatusFor("GET", "/zolto/v2/news/welcome/likes", 200, "{not json");
    EXPECT_FALSE(Await(NewsManager::GetNewsLike("welcome")).has_value());
    EXPECT_EQ(LikeRequests("GET"), 2u);
}

TEST_F(NewsLikesTest, AFirstTapBeforeAnyAnswerShowsOneAndLiked) {
    gateway.SetNewsLikes("welcome", 0, false);
    auto* container = NewContainer();
    EXPECT_EQ(Driver::TextOf("LikesContainer/Count"), "-");
    container->Initialize("welcome");
    // No answer has been pumped yet, so the tap comes while the count is still a dash. The unknown
    // count is taken as 0 and the tap makes it 1.
    ASSERT_TRUE(Driver::Click("LikesContainer/LikeButton"));
    EXPECT_EQ(Driver::TextOf("LikesContainer/Count"), "1");
    EXPECT_TRUE(container->IsLiked());
    EXPECT_EQ(container->LastClip(), LikesContainer::LIKE_NEWS_CLIP);
    Settle();
    // The read answered before the like, then the like's answer set the final state.
    EXPECT_TRUE(container->IsLiked());
    EXPECT_EQ(Driver::TextOf("LikesContainer/Count"), "1");
}

TEST_F(NewsLikesTest, EachTapSendsOneRequestOfItsOwnKind) {
    gateway.SetNewsLikes("welcome", 4, false);
    auto* container = NewContainer();
    container->Initialize("welcome");
    Settle();
    // Each tap is settled before the next, so the requests can be told apart. With 4 likes from
    // others the count goes to 5 and then back to 4.
    ASSERT_TRUE(Driver::Click("LikesContainer/LikeButton"));
    Settle();
    EXPECT_EQ(LikeRequests("POST"), 1u);
    EXPECT_EQ(LikeRequests("DELETE"), 0u) << "a like sends no unlike";
    EXPECT_TRUE(container->IsLiked());
    ASSERT_TRUE(Driver::Click("LikesContainer/LikeButton"));
    Settle();
    EXPECT_EQ(LikeRequests("POST"), 1u) << "an unlike sends no like";
    EXPECT_EQ(LikeRequests("DELETE"), 1u);
    EXPECT_FALSE(container->IsLiked());
    EXPECT_EQ(Driver::TextOf("LikesContainer/Count"), "4");
}

TEST_F(NewsLikesTest, AnAnswerEqualToTheShownStatePlaysNoClip) {
    gateway.SetNewsLikes("welcome", 5, false);
    auto* container = NewContainer();
    int clips = 0;
    const auto subscription = container->ClipPlayed().Subscribe([&clips](const std::string&) { ++clips; });
    // The answer brings the count 5 but leaves the button not liked, as it already was, so no clip
    // may play.
    container->Initialize("welcome");
    Settle();
    EXPECT_EQ(Driver::TextOf("LikesContainer/Count"), "5");
    EXPECT_EQ(clips, 0);
}

TEST_F(NewsLikesTest, ATapTheServerRefusesIsUndone) {
    gateway.SetNewsLikes("welcome", 7, false);
    auto* container = NewContainer();
    container->Initialize("welcome");
    Settle();
    // The refusal is set for POST only, after the read has supplied 7. The tap shows 8 before any
    // answer and falls back to 7 once the 503 arrives.
    gateway.SetStatusFor("POST", "/zolto/v2/news/welcome/likes", 503, "busy");
    Driver::Click("LikesContainer/LikeButton");
    EXPECT_EQ(Driver::TextOf("LikesContainer/Count"), "8");
    Settle();
    EXPECT_FALSE(container->IsLiked());
    EXPECT_EQ(Driver::TextOf("LikesContainer/Count"), "7");
    EXPECT_EQ(container->LastClip(), LikesContainer::UNLIKED_CLIP);
}

TEST_F(NewsLikesTest, TheButtonDrawsTheLikedStateAndAnUndoneTapWithoutAnyCountKeepsTheDash) {
    // Tells the liked state from what is drawn rather than from IsLiked, and fails when colour and
    // label disagree.
    auto liked = [] {
        auto* image = Driver::Get("LikesContainer/LikeButton").GetComponent<Engine::Image>();
        const bool filled = image->color == LikesContainer::LikedColor();
        const bool label = Driver::TextOf("LikesContainer/LikeButton") == LikesContainer::LIKED_LABEL;
        EXPECT_EQ(filled, label) << "the colour and the label tell the same state";
        return filled;
    };
    gateway.SetStatusFor("GET", "/zolto/v2/news/welcome/likes", 503, "offline");
    gateway.SetStatusFor("POST", "/zolto/v2/news/welcome/likes", 503, "offline");
    auto* container = NewContainer();
    container->Initialize("welcome");
    Settle();
    EXPECT_EQ(Driver::TextOf("LikesContainer/Count"), "-");
    EXPECT_FALSE(liked());

    // The undo must restore the dash, not a 0: the shown 1 came from the tap alone, and the failed
    // read left no count to return to.
    ASSERT_TRUE(Driver::Click("LikesContainer/LikeButton"));
    EXPECT_EQ(Driver::TextOf("LikesContainer/Count"), "1");
    EXPECT_TRUE(liked());
    Settle();
    EXPECT_EQ(Driver::TextOf("LikesContainer/Count"), "-") << "no count was ever read";
    EXPECT_FALSE(liked());

    gateway.SetNewsLikes("welcome", 4, true); // back online: a read that the player liked it
    // The answer is handed over directly, without a request. Its count already includes the
    // player, so 4 is shown as 4 and not 5.
    container->UpdateInfos(NewsLikeResponse{4, true});
    EXPECT_EQ(Driver::TextOf("LikesContainer/Count"), "4");
    EXPECT_TRUE(liked());
}

TEST_F(NewsLikesTest, AContainerDestroyedWhileReadingLogsTheCancellation) {
    gateway.SetNewsLikes("welcome", 9, true);
    auto* container = NewContainer();
    container->Initialize("welcome");
    // The container goes while its read is still under way. Only the waiting task is cancelled;
    // the request itself finishes and fills the cache with 9 others plus the player, 10 in all.
    Engine::SceneObject::DestroyImmediate(&container->Owner());
    Settle();
    EXPECT_TRUE(Logged(LogLevel::Info, "Task has been cancelled"));
    // The answer is still cached.
    EXPECT_EQ(Await(NewsManager::GetNewsLike("welcome")), (NewsLikeResponse{10, true}));
    EXPECT_EQ(LikeRequests("GET"), 1u);
}

} // namespace
} // namespace ZoltoTest
