#pragma once

#include "tests/support/http/LocalHttpServer.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ZoltoTest {

// One element of a batch as the gateway received it.
struct ReceivedSubRequest {
    std::string method;
    std::string path; // with the API prefix
    std::optional<std::string> body;
    std::map<std::string, std::string> headers;
};

// What the double answers for one element.
struct SubAnswer {
    std::int64_t status = 200; // wider than a status, to send the ones a client must refuse
    std::string response;
    std::string contenttype = "application/json";
    std::map<std::string, std::string> headers;
};

// The game server's gateway on 127.0.0.1: POST "/batch/" with {"requests": [...]}, answered by a
// list of {contenttype, response, status, headers} in request order. Every element must carry
// "Authorization: Bearer <token>" (401 otherwise). Built in: the profile (GET and PATCH
// "/zolto/v2/players/me") and finished games (POST "/zolto/v2/players/me/games", whose checksum is
// verified with the salt of the game server settings asset; 400 when it does not match; every game
// received is kept, one posted twice twice) and the
// cloud save ("/zolto/v2/players/me/save": GET answers 204 without a copy, else 200 with the copy
// {checksum, createdAt, content} and its "X-Body-Checksum"; POST checks that header against the
// body and the save salt, 400 when it does not match, and keeps {content, checksum} as the copy).
// Other paths answer 404 unless a test adds a route. Everything received is recorded.
class GameServerDouble {
public:
    using Route = std::function<SubAnswer(const ReceivedSubRequest&)>;
    static constexpr const char* PREFIX = "/zolto/v2";

    explicit GameServerDouble(std::string token = "test-id-token");

    std::string ApiUrl() const { return http_.BaseUrl(); }
    LocalHttpServer& Http() { return http_; }

    // path is the full sub-request path ("/zolto/v2/players/me/league"), matched without its query.
    void On(const std::string& method, const std::string& path, Route route);

    void SetProfile(std::optional<nlohmann::json> profile);
    std::optional<nlohmann::json> Profile() const;
    std::vector<nlohmann::json> StoredGames() const;

    // The cloud copy: {checksum, createdAt, content}; none answers 204.
    void SetCloudSave(std::optional<nlohmann::ordered_json> save);
    std::optional<nlohmann::ordered_json> CloudSave() const;
    // MD5 of the text followed by the save salt: the "X-Body-Checksum" of a body.
    std::string SaveBodyChecksum(const std::string& body) const;

    // The league paths: "/players/me/league" (404 without a league), its "/recent-games" (a list,
    // empty at first), "/closed-league-groups/<id as sent>" (404 for an unknown group) and
    // "/leaderboards/global" (the rows whatever the query). The group answered is the one set plus
    // the games received since: each adds its crowns (win: SetCrownsOnWin, 10 at first; loss: the
    // group league's crownsOnLose; crownsPerZolto per scored five of a kind or extra bonus; twice
    // for a doubled game) to the row of its player1, and the rows are then ranked by score.
    void SetLeague(std::optional<nlohmann::json> league);
    void SetCrownsOnWin(int crowns);
    void SetRecentGames(std::vector<nlohmann::json> games);
    void SetClosedGroup(const std::string& encodedID, nlohmann::json group);
    void SetGlobalLeaderboard(std::vector<nlohmann::json> rows);

    // The event paths: GET "/events" answers the current edition (JSON null without one), GET
    // "/events/<id as sent>" a stored edition (404 for an unknown one), POST "/events/participants"
    // the join answer (its Success sets Joined of the current edition) and POST "/events" adds the
    // body's "points" to the received total.
    void SetCurrentEvent(std::optional<nlohmann::json> edition);
    void SetEdition(const std::string& encodedID, nlohmann::json edition);
    void SetJoinResponse(nlohmann::json response);
    int ReceivedEventPoints() const;
    // The news likes: "/news/<id as sent>/likes" answers {count, playerLiked}; GET reads, POST likes
    // and DELETE unlikes for the one signed-in player. A news starts with no like.
    void SetNewsLikes(const std::string& encodedID, int othersCount, bool playerLiked);

    // Every batch from now on waits until the gate opens (slow answers).
    std::shared_ptr<Gate> HoldBatches();

    // Faults of the whole batch.
    void SetBatchStatus(int status);     // answer the batch itself with this status and no list
    void SetAnswerNull(bool answerNull); // answer the text "null"
    void SetDropLastAnswer(bool drop);   // answer one element fewer than asked
    // Answer every batch "307 Temporary Redirect" to that address (none: answer again).
    void RedirectBatchesTo(std::optional<std::string> location);
    void SetStatusFor(const std::string& method, const std::string& path, std::int64_t status,
                      std::string response = {});

    std::vector<std::vector<ReceivedSubRequest>> Batches() const;
    std::vector<std::string> RawBatchBodies() const;
    std::size_t BatchCount() const;
    void ClearRecords();

    // MD5 of the body with its checksum blanked, followed by the salt: what a valid checksum is.
    std::string ExpectedChecksum(const std::string& body) const;

private:
    void HandleBatch(const std::string& body, int& status, std::string& answer);
    SubAnswer Dispatch(const ReceivedSubRequest& request);
    SubAnswer CloudSaveAnswer(const ReceivedSubRequest& request);
    std::optional<SubAnswer> LeagueAnswer(const std::string& method, const std::string& path) const;
    nlohmann::json GroupWithReceivedGames() const;
    std::optional<SubAnswer> EventAnswer(const ReceivedSubRequest& request, const std::string& path);
    std::optional<SubAnswer> NewsLikesAnswer(const std::string& method, const std::string& path);

    struct NewsLikes {
        int othersCount = 0;
        bool playerLiked = false;
    };

    LocalHttpServer http_;
    std::shared_ptr<Gate> batchGate_;
    std::string token_;
    std::string salt_;
    std::string saveSalt_;
    std::optional<nlohmann::ordered_json> cloudSave_;
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::map<std::string, SubAnswer> forcedAnswers_;
    std::optional<nlohmann::json> profile_;
    std::vector<nlohmann::json> games_;
    std::optional<nlohmann::json> league_;
    std::size_t leagueGamesFrom_ = 0;
    int crownsOnWin_ = 10;
    std::vector<nlohmann::json> recentGames_;
    std::map<std::string, nlohmann::json> closedGroups_;
    std::vector<nlohmann::json> globalLeaderboard_;
    std::optional<nlohmann::json> currentEvent_;
    std::map<std::string, nlohmann::json> editions_;
    nlohmann::json joinResponse_ = {{"Success", true}, {"EntryFeeInCoins", 0}, {"Message", ""}};
    int receivedEventPoints_ = 0;
    std::map<std::string, NewsLikes> newsLikes_;
    std::vector<std::vector<ReceivedSubRequest>> batches_;
    std::vector<std::string> rawBodies_;
    int batchStatus_ = 200;
    bool answerNull_ = false;
    bool dropLastAnswer_ = false;
    std::optional<std::string> batchRedirect_;
};

} // namespace ZoltoTest
