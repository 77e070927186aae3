#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "framework/downloads/ConfigWithDownloadableContentLoader.h"
#include "framework/timing/DateTime.h"
#include "game/app/RedirectionConfig.h"
#include "game/news/News.h"
#include "game/news/NewsLikeResponse.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The news of the mailbox (the downloadable config "newsConfig"), which of them the player has read
// and whose gift was collected (saved lists that only grow), whether each may be shown now, the
// news pushed at a home opening, the likes through the game server and the redirections of news,
// banners and notifications. Main thread only.
class NewsManager final : public Common::ConfigWithDownloadableContentLoader {
public:
    static constexpr const char* REMOTE_CONFIG_KEY = "newsConfig";
    static constexpr const char* NEWS_ENABLED_KEY = "newsEnabled";
    static constexpr const char* NEWS_READ_KEY = "newsRead";
    static constexpr const char* NEWS_REWARD_COLLECTED_KEY = "newsRewardCollected";
    static constexpr int MAX_NEWS_TO_DISPLAY = 3;
    static constexpr int CACHE_UPDATE_FREQUENCE_IN_MINUTES = 15;

    using DeviceClock = std::function<Common::DateTime()>;

    static NewsManager& Instance();
    static void ResetForTests();

    std::string RemoteConfigKey() const override { return REMOTE_CONFIG_KEY; }

    // The start-up step: the loader runs only while "newsEnabled" is on; otherwise the list stays empty.
    static Engine::Task<void> InitializeIfEnabled();
    static bool NewsEnabled();

    // ---- the list and its states --------------------------------------------------------------
    static const std::vector<News>& NewsList();
    static const News* FindNews(const std::string& id);
    // Not read-and-collected first, then oldest first.
    static std::vector<News> SortedNewsConfig();
    static bool AreDisplayConditionsValid(const Common::DateTime& date,
                                          const std::optional<std::vector<std::string>>& conditions);
    static bool IsDisplayable(const News& news);
    static int AvailableNewsAmount();
    static int UnreadNewsAmount();
    static bool IsNewsRead(const std::string& id);
    // An id that is not in the list counts as a news without gift.
    static bool IsNewsGiftCollected(const std::string& id);
    static bool IsNewsReadAndGiftCollected(const std::string& id);
    static std::vector<std::string> ReadedNewsIds();
    // Each adds the id once: saved at once and announced by OnNewsStateUpdated; a second time does nothing.
    static void MarkNewsAsRead(const std::string& id);
    static void MarkNewsRewardAsCollected(const std::string& id);
    static Engine::EventSource<>& OnNewsStateUpdated();

    // ---- pushed news --------------------------------------------------------------------------
    // Shows, one after another, up to three pushable news that are not read-and-collected and may be
    // shown now, in config order, through the NewsPopupPresenter seam.
    [[nodiscard]] static Engine::Task<void> TryDisplayPushableNews();

    // ---- likes --------------------------------------------------------------------------------
    // A cached answer younger than 15 minutes (device clock), else the server's. Absent when the
    // server gave none; a cancelled token raises the cancellation once the answer is known.
    [[nodiscard]] static Engine::Task<std::optional<NewsLikeResponse>> GetNewsLike(
        std::string id, Engine::CancellationToken cancellationToken = {});
    [[nodiscard]] static Engine::Task<std::optional<NewsLikeResponse>> LikeNews(std::string id);
    [[nodiscard]] static Engine::Task<std::optional<NewsLikeResponse>> UnlikeNews(std::string id);
    [[nodiscard]] static Engine::Task<std::optional<NewsLikeResponse>> NewsLikeApiCall(std::string id,
                                                                                       std::string method);
    static void SetLikeCache(const std::string& id, const std::optional<NewsLikeResponse>& response);
    static std::string LikesPath(const std::string& id);

    // ---- redirections -------------------------------------------------------------------------
    // Starts the navigation and returns at once; its failures are logged, never passed on.
    static void Redirect(RedirectionConfig config);

    // The device clock of the date test and the likes cache (the local time now unless replaced).
    static Common::DateTime DeviceNow();
    static void SetDeviceClock(DeviceClock clock);

protected:
    // Replaces the list by every entry that reads as a news; an entry that does not is skipped with
    // a warning. An empty content or one that is not a JSON array raises and keeps the list.
    void ParseConfig(const Common::ConfigWithDownloadableContent& config) override;

private:
    NewsManager() = default;

    static std::vector<std::string> SavedIds(const char* key);
    static void AddSavedId(const char* key, const std::string& id);
    static std::vector<News> PushableNews();
    [[nodiscard]] static Engine::Task<std::optional<NewsLikeResponse>> SendAndCache(std::string id,
                                                                                    std::string method);

    std::vector<News> news_;
    std::map<std::string, NewsLikeCache> likeCache_;
    Engine::Event<> newsStateUpdated_;
    DeviceClock deviceClock_;
};

} // namespace Quorvanel::Zolto
