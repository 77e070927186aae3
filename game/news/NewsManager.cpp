/*
 * Loads the news list from a JSON config and works out the state of each news from two saved id
 * lists, one of read news and one of collected gifts. The static methods share one instance,
 * created on first use, that holds the list, the likes cache, the state event and the replaceable
 * device clock. Loading swaps the list as a whole, and adding a new id saves it before raising the
 * event. Likes answered by the server go through the cache, while redirections run detached with
 * their failures logged.
 */
#include "game/news/NewsManager.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/ServiceResets.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "game/app/ZoltoServer.h"
#include "game/leagues/LeagueServerText.h"
#include "game/news/NewsDisplayConditions.h"
#include "game/news/NewsPopupPresenter.h"
#include "game/news/NewsRedirection.h"

#include <algorithm>
#include <memory>

namespace Quorvanel::Zolto {

namespace {

std::unique_ptr<NewsManager>& Holder() {
    static std::unique_ptr<NewsManager> instance;
    // A static initializer runs once, so the reset is registered on the first call only, however
    // often Holder is used.
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&NewsManager::ResetForTests);
    return instance;
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

NewsManager& NewsManager::Instance() {
    if (!Holder())
        Holder().reset(new NewsManager());
    return *Holder();
}

// OnUnload runs while the holder still owns the instance; the next Instance call after the reset
// builds a new one with an empty list and cache.
void NewsManager::ResetForTests() {
    if (Holder())
        Holder()->OnUnload();
    Holder().reset();
}

bool NewsManager::NewsEnabled() {
    try {
        return Common::RemoteConfigManager::GetBool(NEWS_ENABLED_KEY);
    } catch (...) {
        Common::Log::Exception(std::current_exception());
        return false;
    }
}

Engine::Task<void> NewsManager::InitializeIfEnabled() {
    if (!NewsEnabled()) {
        Common::Log::Info("The news are disabled by the remote config: the mailbox stays empty");
        co_return;
    }
    co_await Instance().Initialize();
}

void NewsManager::ParseConfig(const Common::ConfigWithDownloadableContent& config) {
    Common::Log::Info("Parsing NewsManager config file...");
    if (config.content.empty()) {
        throw Engine::ArgumentException(
            "Config content is empty. Action: check that the config is valid before calling this method.");
    }
    const auto entries = Engine::ParseExternalJson(config.content);
    if (!entries.is_array())
        throw Engine::FormatException("The news config is not a JSON array. Action: check the news config");
    // The new list is built aside and moved in at the end, so an exception on the way leaves the
    // current list untouched.
    std::vector<News> parsed;
    parsed.reserve(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        // The try covers a single entry: with three entries of which the second is unreadable, the
        // first and third are still loaded.
        try {
            parsed.push_back(entries[index].get<News>());
        } catch (const std::exception& failure) {
            Common::Log::Warning("The news at index " + std::to_string(index) +
                                 " cannot be read and is skipped (" + failure.what() +
                                 "). Action: fix this entry of the news config");
        }
    }
    news_ = std::move(parsed);
}

// ---- the list and its states -------------------------------------------------------------------

const std::vector<News>& NewsManager::NewsList() { return Instance().news_; }

// With duplicate ids the first in config order wins. The pointer leads into the shared list and
// dangles once ParseConfig replaces that list, so it must not be kept.
const News* NewsManager::FindNews(const std::string& id) {
    for (const auto& news : NewsList()) {
        if (news.id == id)
            return &news;
    }
    return nullptr;
}

std::vector<News> NewsManager::SortedNewsConfig() {
    std::vector<News> sorted = NewsList();
    // Both saved lists are read once here instead of at every comparison of the sort.
    const auto done = SavedIds(NEWS_READ_KEY);
    const auto collected = SavedIds(NEWS_REWARD_COLLECTED_KEY);
    const auto isDone = [&](const News& news) {
        return Contains(done, news.id) && (!news.HasRewards() || Contains(collected, news.id));
    };
    // A news that is not done goes before a done one whatever their dates; dates decide only
    // within a group. News of the same group and date have no guaranteed order, as std::sort is
    // not stable.
    std::sort(sorted.begin(), sorted.end(), [&](const News& a, const News& b) {
        const bool aDone = isDone(a);
        const bool bDone = isDone(b);
        if (aDone != bDone)
            return !aDone;
        return a.GetDateTime() < b.GetDateTime();
    });
    return sorted;
}

bool NewsManager::AreDisplayConditionsValid(const Common::DateTime& date,
                                            const std::optional<std::vector<std::string>>& conditions) {
    return NewsDisplayConditions::AreValid(date, conditions, DeviceNow());
}

bool NewsManager::IsDisplayable(const News& news) {
    return AreDisplayConditionsValid(news.GetDateTime(), news.displayConditions);
}

int NewsManager::AvailableNewsAmount() {
    return static_cast<int>(std::count_if(NewsList().begin(), NewsList().end(), &IsDisplayable));
}

int NewsManager::UnreadNewsAmount() {
    return static_cast<int>(std::count_if(NewsList().begin(), NewsList().end(), [](const News& news) {
        // A read news whose gift is still waiting counts as unread here. The saved state is tested
        // first, so the display conditions are evaluated only for news that are not done.
        return !IsNewsReadAndGiftCollected(news.id) && IsDisplayable(news);
    }));
}

bool NewsManager::IsNewsRead(const std::string& id) { return Contains(SavedIds(NEWS_READ_KEY), id); }

// Answering true for a news without rewards lets it count as done as soon as it is read.
bool NewsManager::IsNewsGiftCollected(const std::string& id) {
    const News* news = FindNews(id);
    if (news == nullptr || !news->HasRewards())
        return true;
    return Contains(SavedIds(NEWS_REWARD_COLLECTED_KEY), id);
}

bool NewsManager::IsNewsReadAndGiftCollected(const std::string& id) {
    return IsNewsRead(id) && IsNewsGiftCollected(id);
}

std::vector<std::string> NewsManager::ReadedNewsIds() { return SavedIds(NEWS_READ_KEY); }

void NewsManager::MarkNewsAsRead(const std::string& id) { AddSavedId(NEWS_READ_KEY, id); }

void NewsManager::MarkNewsRewardAsCollected(const std::string& id) {
    AddSavedId(NEWS_REWARD_COLLECTED_KEY, id);
}

Engine::EventSource<>& NewsManager::OnNewsStateUpdated() { return Instance().newsStateUpdated_; }

std::vector<std::string> NewsManager::SavedIds(const char* key) {
    std::vector<std::string> ids;
    // A failed read gives an empty list, dropping whatever it may have left in ids.
    if (!Common::SaveManager::TryGetArray(key, ids))
        ids.clear();
    return ids;
}

void NewsManager::AddSavedId(const char* key, const std::string& id) {
    auto ids = SavedIds(key);
    // A known id leaves before the save and the event, so marking the same news again does not
    // wake the listeners.
    if (Contains(ids, id))
        return;
    ids.push_back(id);
    Common::SaveManager::SetArray(key, ids);
    Common::SaveManager::Save();
    // Raised after the list is stored, so a listener that asks for the state again finds the new
    // id.
    Instance().newsStateUpdated_.Invoke();
}

// ---- pushed news -------------------------------------------------------------------------------

std::vector<News> NewsManager::PushableNews() {
    // Copies are returned because the popups are awaited one by one, and a reload of the config
    // meanwhile would invalidate references into the list.
    std::vector<News> selected;
    for (const auto& news : NewsList()) {
        // Only selected news count towards the limit: entries that are read or not displayable are
        // passed over and do not use up one of the three places.
        if (static_cast<int>(selected.size()) >= MAX_NEWS_TO_DISPLAY)
            break;
        if (news.pushToPlayer && !IsNewsReadAndGiftCollected(news.id) && IsDisplayable(news))
            selected.push_back(news);
    }
    return selected;
}

Engine::Task<void> NewsManager::TryDisplayPushableNews() {
    if (!NewsEnabled())
        co_return;
    // The choice is made once, before the first popup, so what the player does in one popup does
    // not change which news follow.
    const auto selected = PushableNews();
    if (selected.empty())
        co_return;
    // a presenter replaced while the news show keeps showing them
    const std::shared_ptr<NewsPopupPresenter> presenter = Common::Slot<NewsPopupPresenter>::Shared();
    for (const auto& news : selected)
        co_await presenter->Present(news);
}

// ---- likes -------------------------------------------------------------------------------------

Common::DateTime NewsManager::DeviceNow() {
    const auto& clock = Instance().deviceClock_;
    return clock ? clock() : Common::DateTime::Now();
}

// An empty function brings back the local time, since DeviceNow tests the clock before calling it.
void NewsManager::SetDeviceClock(DeviceClock clock) { Instance().deviceClock_ = std::move(clock); }

std::string NewsManager::LikesPath(const std::string& id) {
    return "/news/" + LeagueServerText::PercentEncodeSegment(id) + "/likes";
}

void NewsManager::SetLikeCache(const std::string& id, const std::optional<NewsLikeResponse>& response) {
    // An absent answer keeps the earlier entry and its time; a present one replaces both, which
    // restarts the 15 minutes.
    if (!response)
        return;
    Instance().likeCache_[id] = NewsLikeCache{DeviceNow(), *response};
}

// The id is taken by value so that the coroutine owns it across its suspensions.
Engine::Task<std::optional<NewsLikeResponse>> NewsManager::GetNewsLike(
    std::string id, Engine::CancellationToken cancellationToken) {
    const auto& cache = Instance().likeCache_;
    if (const auto found = cache.find(id); found != cache.end()) {
        const auto expiry = found->second.lastUpdateTime.AddMinutes(CACHE_UPDATE_FREQUENCE_IN_MINUTES);
        // The limit is inclusive: an answer stored at 10:00 still serves at exactly 10:15, and any
        // later call asks the server.
        if (DeviceNow() <= expiry) {
            cancellationToken.ThrowIfCancellationRequested();
            co_return found->second.response;
        }
    }
    auto answer = co_await SendAndCache(id, "GET");
    // Tested after SendAndCache, so a cancelled caller gets the cancellation but the answer is
    // already cached for the next one.
    cancellationToken.ThrowIfCancellationRequested();
    co_return answer;
}

// The server's answer to the change overwrites the cached one, so a following GetNewsLike does not
// return the count from before the like.
Engine::Task<std::optional<NewsLikeResponse>> NewsManager::LikeNews(std::string id) {
    co_return co_await SendAndCache(std::move(id), "POST");
}

Engine::Task<std::optional<NewsLikeResponse>> NewsManager::UnlikeNews(std::string id) {
    co_return co_await SendAndCache(std::move(id), "DELETE");
}

Engine::Task<std::optional<NewsLikeResponse>> NewsManager::SendAndCache(std::string id, std::string method) {
    auto answer = co_await NewsLikeApiCall(id, std::move(method));
    SetLikeCache(id, answer);
    co_return answer;
}

Engine::Task<std::optional<NewsLikeResponse>> NewsManager::NewsLikeApiCall(std::string id,
                                                                           std::string method) {
    // Shared between this coroutine and the success callback, so the callback's target lives as
    // long as either needs it. It stays absent after an error or an empty body.
    auto result = std::make_shared<std::optional<NewsLikeResponse>>();
    ApiRequest request;
    request.method = std::move(method);
    request.path = LikesPath(id);
    request.headers = Common::Headers{{"Content-Type", "application/json"}};
    request.OnSuccess = [result](const ApiResponse& answer) {
        Common::Log::Info(LeagueServerText::Excerpt(answer.response));
        if (!answer.response.empty())
            *result = LeagueServerText::TryParse<NewsLikeResponse>(answer.response, "news likes");
    };
    request.OnError = [](const Common::Error& error) { Common::Log::Error(error.message); };
    co_await ZoltoServer::Batch(std::move(request));
    // Read only after the batch has been awaited, because the callback fills it.
    co_return *result;
}

// ---- redirections ------------------------------------------------------------------------------

namespace {

// Catches everything because the task is forgotten: no caller awaits it, so a failure would
// otherwise have nobody to handle it.
Engine::Task<void> RunAndLogFailure(RedirectionConfig config) {
    try {
        co_await NewsRedirection::Run(std::move(config));
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

} // namespace

void NewsManager::Redirect(RedirectionConfig config) { RunAndLogFailure(std::move(config)).Forget(); }

} // namespace Quorvanel::Zolto
