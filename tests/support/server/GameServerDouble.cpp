/*
 * Plays the game server for tests: an HTTP handler takes a batch, answers its elements from
 * forced, scripted or stored JSON, and records what came in. The handler gives the body to
 * HandleBatch, which calls Dispatch per element; Dispatch checks the authorization, then tries
 * forced answers, test routes and the built-in paths in that order. Setters and handler share
 * their state under one non-recursive mutex, so the helpers that Dispatch calls for the built-in
 * paths run with it already held and must not lock it again. The salts are read at construction,
 * so the settings asset must be loadable by then.
 */
#include "tests/support/server/GameServerDouble.h"

#include "engine/resources/Resources.h"

#include <httplib.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <regex>

namespace ZoltoTest {

namespace {

// The one spelling under which routes and forced answers are stored and looked up, such as "GET
// /zolto/v2/players/me". The match is exact, case included.
std::string Key(const std::string& method, const std::string& path) { return method + " " + path; }

// The order of the tests matters: operator[] on a const object requires the key to exist, so
// contains() has to come first.
bool IsNumber(const nlohmann::json& json, const char* key) {
    return json.is_object() && json.contains(key) && json[key].is_number();
}

// The crowns a finished game earns its first player in `league`, as the game server counts them.
int CrownsOfGame(const nlohmann::json& game, const nlohmann::json& league, int crownsOnWin) {
    // value() returns a copy, which the const reference keeps alive. A game without player1 gives
    // an empty object, so the reads below fall back to their defaults.
    const nlohmann::json& player = game.value("player1", nlohmann::json::object());
    int crowns = player.value("isWinner", false)
                     ? crownsOnWin
                     : (IsNumber(league, "crownsOnLose") ? league["crownsOnLose"].get<int>() : 0);
    const int perZolto = IsNumber(league, "crownsPerZolto") ? league["crownsPerZolto"].get<int>() : 0;
    // With 10 crowns for a win and crownsPerZolto 5, a won game with box 12 scored and a bonus on
    // another box gives 10 + 5 + 5 = 20, or 40 when doubled.
    for (const auto& box : player.value("savedCombinations", nlohmann::json::array())) {
        const nlohmann::json& value = box.value("value", nlohmann::json::object());
        // One box adds at most one share: box 12 with a score and a bonus still counts once, and
        // box 12 filled with 0 counts only if it has the bonus.
        if ((box.value("key", 0) == 12 && value.value("score", 0) > 0) || value.value("hasZoltoBonus", false))
            crowns += perZolto;
    }
    return player.value("doubleLeaderboardScore", false) ? 2 * crowns : crowns;
}

// Writes each digest byte as two lowercase digits, high half first: 47 gives 2 and 15, so "2f".
// Lowercase matters, because checksums are compared as exact text and the pattern in
// ExpectedChecksum accepts no capitals.
std::string Md5Hex(const std::string& text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr);
    static constexpr char hex[] = "0123456789abcdef";
    std::string result;
    for (unsigned int i = 0; i < length; ++i) {
        result += hex[digest[i] >> 4];
        result += hex[digest[i] & 15];
    }
    return result;
}

// An asset that does not load, or one without the member, gives empty text instead of an error.
std::string ReadSalt(const char* member = "gameChecksumSalt") {
    const auto json = Engine::Resources::LoadJson("Settings/GameServerSettings");
    return json && json->contains(member) ? (*json)[member].get<std::string>() : std::string();
}

// Every key is written even when its value is empty; a SubAnswer without headers sends an empty
// object, not null.
nlohmann::json ToJson(const SubAnswer& answer) {
    return nlohmann::json{{"contenttype", answer.contenttype},
                          {"response", answer.response},
                          {"status", answer.status},
                          {"headers", answer.headers}};
}

} // namespace

GameServerDouble::GameServerDouble(std::string token)
    : token_(std::move(token)), salt_(ReadSalt()), saveSalt_(ReadSalt("saveChecksumSalt")) {
    http_.Post("/batch/", [this](const httplib::Request& request, httplib::Response& response) {
        std::shared_ptr<Gate> gate;
        std::optional<std::string> redirect;
        {
            // Gate and redirect are copied under the lock and used after its release. Waiting on
            // the gate with the mutex held would block every setter and getter of the test until
            // the gate opens.
            std::lock_guard lock(mutex_);
            gate = batchGate_;
            redirect = batchRedirect_;
        }
        // The redirect goes before the gate, so a redirected batch neither waits nor reaches
        // HandleBatch, and it does not show up in Batches(). Status 307 makes the client repeat
        // the POST with the same body.
        if (redirect) {
            response.set_redirect(*redirect, 307);
            return;
        }
        if (gate)
            gate->Wait();
        int status = 200;
        std::string answer;
        HandleBatch(request.body, status, answer);
        response.status = status;
        response.set_content(answer, "application/json");
    });
}

// Applies to batches that arrive after the call; one already waiting keeps its own pointer to the
// earlier gate. A held batch is recorded only after the gate lets it through, so BatchCount() does
// not include it yet.
std::shared_ptr<Gate> GameServerDouble::HoldBatches() {
    auto gate = http_.NewGate();
    std::lock_guard lock(mutex_);
    batchGate_ = gate;
    return gate;
}

// Replaces an earlier route for the same method and path. Routes go before the built-in paths, so
// a test can also take over one of those. Register the path without a query, since Dispatch cuts
// the query off before the lookup.
void GameServerDouble::On(const std::string& method, const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[Key(method, path)] = std::move(route);
}

void GameServerDouble::SetProfile(std::optional<nlohmann::json> profile) {
    std::lock_guard lock(mutex_);
    profile_ = std::move(profile);
}

std::optional<nlohmann::json> GameServerDouble::Profile() const {
    std::lock_guard lock(mutex_);
    return profile_;
}

std::vector<nlohmann::json> GameServerDouble::StoredGames() const {
    std::lock_guard lock(mutex_);
    return games_;
}

void GameServerDouble::SetCloudSave(std::optional<nlohmann::ordered_json> save) {
    std::lock_guard lock(mutex_);
    cloudSave_ = std::move(save);
}

std::optional<nlohmann::ordered_json> GameServerDouble::CloudSave() const {
    std::lock_guard lock(mutex_);
    return cloudSave_;
}

// Takes no lock, so CloudSaveAnswer can call it with the mutex held; it reads only the salt, which
// is set at construction.
std::string GameServerDouble::SaveBodyChecksum(const std::string& body) const {
    return Md5Hex(body + saveSalt_);
}

// Called with the mutex held.
SubAnswer GameServerDouble::CloudSaveAnswer(const ReceivedSubRequest& request) {
    if (request.method == "GET") {
        if (!cloudSave_)
            return SubAnswer{204, ""};
        // The checksum covers the very text that is sent, so the copy is dumped once and that
        // string is used for both. ordered_json keeps the members in the order they were stored.
        const std::string body = cloudSave_->dump();
        return SubAnswer{200, body, "application/json", {{"X-Body-Checksum", SaveBodyChecksum(body)}}};
    }
    const std::string body = request.body.value_or("");
    const auto header = request.headers.find("X-Body-Checksum");
    // The header is checked against the raw body before any parsing, so a body that is both badly
    // signed and malformed answers "Invalid body checksum".
    if (header == request.headers.end() || header->second != SaveBodyChecksum(body))
        return SubAnswer{400, "Invalid body checksum"};
    const auto parsed = nlohmann::ordered_json::parse(body, nullptr, false);
    // contains() is false for anything but an object, so a list or a plain number is refused here
    // too.
    if (parsed.is_discarded() || !parsed.contains("content") || !parsed.contains("checksum"))
        return SubAnswer{400, "Invalid save"};
    nlohmann::ordered_json copy = nlohmann::ordered_json::object();
    copy["checksum"] = parsed["checksum"];
    // A fixed time keeps the stored copy, and so its checksum, the same from run to run.
    copy["createdAt"] = "2026-01-01T00:00:00Z";
    copy["content"] = parsed["content"];
    cloudSave_ = std::move(copy);
    return SubAnswer{201, ""};
}

void GameServerDouble::SetBatchStatus(int status) {
    std::lock_guard lock(mutex_);
    batchStatus_ = status;
}

void GameServerDouble::SetAnswerNull(bool answerNull) {
    std::lock_guard lock(mutex_);
    answerNull_ = answerNull;
}

void GameServerDouble::RedirectBatchesTo(std::optional<std::string> location) {
    std::lock_guard lock(mutex_);
    batchRedirect_ = std::move(location);
}

void GameServerDouble::SetDropLastAnswer(bool drop) {
    std::lock_guard lock(mutex_);
    dropLastAnswer_ = drop;
}

// A forced answer beats both test routes and built-in paths, which then do not run: a game posted
// to a forced path is not stored. The authorization check still comes first. A second call for the
// same key replaces the answer.
void GameServerDouble::SetStatusFor(const std::string& method, const std::string& path, std::int64_t status,
                                    std::string response) {
    std::lock_guard lock(mutex_);
    forcedAnswers_[Key(method, path)] = SubAnswer{status, std::move(response), "application/json", {}};
}

std::vector<std::vector<ReceivedSubRequest>> GameServerDouble::Batches() const {
    std::lock_guard lock(mutex_);
    return batches_;
}

std::vector<std::string> GameServerDouble::RawBatchBodies() const {
    std::lock_guard lock(mutex_);
    return rawBodies_;
}

std::size_t GameServerDouble::BatchCount() const {
    std::lock_guard lock(mutex_);
    return batches_.size();
}

// Empties the request records only. The profile, stored games, event points, routes and forced
// answers stay, so BatchCount() restarts at 0 while StoredGames() does not.
void GameServerDouble::ClearRecords() {
    std::lock_guard lock(mutex_);
    batches_.clear();
    rawBodies_.clear();
}

// Blanks the first checksum member and hashes the rest byte for byte: {"checksum":"ab12","x":1} is
// hashed as {"checksum":"","x":1} plus the salt. The pattern allows no space around the colon, so
// the body must be compact JSON. It takes no lock, as Dispatch calls it with the mutex held.
std::string GameServerDouble::ExpectedChecksum(const std::string& body) const {
    static const std::regex checksum("\"checksum\":\"[0-9a-f]*\"");
    return Md5Hex(
        std::regex_replace(body, checksum, "\"checksum\":\"\"", std::regex_constants::format_first_only) +
        salt_);
}

void GameServerDouble::HandleBatch(const std::string& body, int& status, std::string& answer) {
    std::vector<ReceivedSubRequest> received;
    // All elements are read before the first is dispatched, so one malformed element refuses the
    // whole batch with 400, changes no state and leaves no record. at() throws on a missing key:
    // "body" and "headers" must be present, even if null.
    try {
        const nlohmann::json envelope = nlohmann::json::parse(body);
        for (const auto& element : envelope.at("requests")) {
            ReceivedSubRequest request;
            request.method = element.at("method").get<std::string>();
            request.path = element.at("path").get<std::string>();
            if (!element.at("body").is_null())
                request.body = element.at("body").get<std::string>();
            if (!element.at("headers").is_null())
                request.headers = element.at("headers").get<std::map<std::string, std::string>>();
            received.push_back(std::move(request));
        }
    } catch (const std::exception& error) {
        status = 400;
        answer = error.what();
        return;
    }
    nlohmann::json answers = nlohmann::json::array();
    // Runs without the mutex, because Dispatch takes it itself. The elements take effect in order,
    // so a GET after a PATCH in the same batch sees the new profile.
    for (const auto& request : received)
        answers.push_back(ToJson(Dispatch(request)));
    std::lock_guard lock(mutex_);
    batches_.push_back(received);
    rawBodies_.push_back(body);
    // The batch faults come after dispatch and recording: a game in a batch answered 500 is still
    // stored, as if only the answer had been lost. The batch status wins over the null answer, and
    // that over the dropped element.
    if (batchStatus_ != 200) {
        status = batchStatus_;
        answer.clear();
        return;
    }
    if (answerNull_) {
        answer = "null";
        return;
    }
    if (dropLastAnswer_ && !answers.empty())
        answers.erase(answers.size() - 1);
    answer = answers.dump();
}

SubAnswer GameServerDouble::Dispatch(const ReceivedSubRequest& request) {
    const auto authorization = request.headers.find("Authorization");
    if (authorization == request.headers.end() || authorization->second != "Bearer " + token_)
        return SubAnswer{401, "Unauthorized"};
    // Without a query find() gives npos, and substr then keeps the whole path.
    const std::string path = request.path.substr(0, request.path.find('?'));
    const std::string key = Key(request.method, path);
    // The route is copied out and called after the lock is released, so a test's route may call
    // the double's own setters and getters without a deadlock. An empty route falls through to the
    // built-in paths.
    Route route;
    {
        std::lock_guard lock(mutex_);
        if (const auto forced = forcedAnswers_.find(key); forced != forcedAnswers_.end())
            return forced->second;
        if (const auto found = routes_.find(key); found != routes_.end())
            route = found->second;
    }
    if (route)
        return route(request);
    const std::string profilePath = std::string(PREFIX) + "/players/me";
    std::lock_guard lock(mutex_);
    if (key == Key("GET", profilePath))
        return profile_ ? SubAnswer{200, profile_->dump()} : SubAnswer{404, ""};
    if (key == Key("PATCH", profilePath)) {
        // The body becomes the whole profile; it is not merged into the old one, so members it
        // leaves out are gone.
        profile_ = nlohmann::json::parse(request.body.value_or("{}"));
        return SubAnswer{200, profile_->dump()};
    }
    if (key == Key("GET", profilePath + "/save") || key == Key("POST", profilePath + "/save"))
        return CloudSaveAnswer(request);
    if (key == Key("POST", profilePath + "/games")) {
        const std::string game = request.body.value_or("");
        const auto parsed = nlohmann::json::parse(game, nullptr, false);
        if (parsed.is_discarded() || parsed.value("checksum", "") != ExpectedChecksum(game))
            return SubAnswer{400, "Invalid checksum"};
        // Every post is kept and counted, a game posted twice too: the client must not send one twice.
        games_.push_back(parsed);
        return SubAnswer{201, ""};
    }
    // Each helper returns nullopt for a path that is not its own, which passes the request on to
    // the next; an answer, even a 404, ends the search.
    if (const auto league = LeagueAnswer(request.method, path))
        return *league;
    if (const auto event = EventAnswer(request, path))
        return *event;
    if (const auto likes = NewsLikesAnswer(request.method, path))
        return *likes;
    return SubAnswer{404, ""};
}

std::optional<SubAnswer> GameServerDouble::EventAnswer(const ReceivedSubRequest& request,
                                                       const std::string& path) {
    const std::string eventsPath = std::string(PREFIX) + "/events";
    if (path == eventsPath && request.method == "GET")
        return SubAnswer{200, currentEvent_ ? currentEvent_->dump() : "null"};
    if (path == eventsPath && request.method == "POST") {
        const auto body = nlohmann::json::parse(request.body.value_or(""), nullptr, false);
        // A missing "points" becomes null and fails the integer test, as does 2.5, so the total
        // changes only by whole numbers.
        if (body.is_discarded() || !body.value("points", nlohmann::json()).is_number_integer())
            return SubAnswer{400, "Invalid points"};
        receivedEventPoints_ += body["points"].get<int>();
        return SubAnswer{200, ""};
    }
    if (path == eventsPath + "/participants" && request.method == "POST") {
        // Marks the stored edition, so the next GET of the events shows the player as joined. The
        // join answer is sent either way, with status 200 even when its Success is false.
        if (currentEvent_ && joinResponse_.value("Success", false))
            (*currentEvent_)["Joined"] = true;
        return SubAnswer{200, joinResponse_.dump()};
    }
    if (path.rfind(eventsPath + "/", 0) == 0 && request.method == "GET") {
        // The rest of the path is the key exactly as sent, still encoded, so SetEdition must be
        // given the same encoded form.
        const auto found = editions_.find(path.substr(eventsPath.size() + 1));
        return found != editions_.end() ? SubAnswer{200, found->second.dump()} : SubAnswer{404, ""};
    }
    return std::nullopt;
}

void GameServerDouble::SetCurrentEvent(std::optional<nlohmann::json> edition) {
    std::lock_guard lock(mutex_);
    currentEvent_ = std::move(edition);
}

void GameServerDouble::SetEdition(const std::string& encodedID, nlohmann::json edition) {
    std::lock_guard lock(mutex_);
    editions_[encodedID] = std::move(edition);
}

void GameServerDouble::SetJoinResponse(nlohmann::json response) {
    std::lock_guard lock(mutex_);
    joinResponse_ = std::move(response);
}

int GameServerDouble::ReceivedEventPoints() const {
    std::lock_guard lock(mutex_);
    return receivedEventPoints_;
}

std::optional<SubAnswer> GameServerDouble::LeagueAnswer(const std::string& method,
                                                        const std::string& path) const {
    if (method != "GET")
        return std::nullopt;
    const std::string leaguePath = std::string(PREFIX) + "/players/me/league";
    if (path == leaguePath)
        return league_ ? SubAnswer{200, GroupWithReceivedGames().dump()} : SubAnswer{404, ""};
    if (path == leaguePath + "/recent-games")
        return SubAnswer{200, nlohmann::json(recentGames_).dump()};
    const std::string closedPath = std::string(PREFIX) + "/closed-league-groups/";
    if (path.rfind(closedPath, 0) == 0) {
        const auto found = closedGroups_.find(path.substr(closedPath.size()));
        return found != closedGroups_.end() ? SubAnswer{200, found->second.dump()} : SubAnswer{404, ""};
    }
    if (path == std::string(PREFIX) + "/leaderboards/global")
        return SubAnswer{200, nlohmann::json(globalLeaderboard_).dump()};
    return std::nullopt;
}

std::optional<SubAnswer> GameServerDouble::NewsLikesAnswer(const std::string& method,
                                                           const std::string& path) {
    const std::string newsPath = std::string(PREFIX) + "/news/";
    const std::string likesSuffix = "/likes";
    // The prefix ends and the suffix begins with a slash, so "/zolto/v2/news/likes" matches both
    // by sharing one. The length test refuses it (20 is not above 15 + 6), which keeps the
    // subtraction below from wrapping around; it also refuses an empty id.
    if (!path.starts_with(newsPath) || !path.ends_with(likesSuffix) ||
        path.size() <= newsPath.size() + likesSuffix.size())
        return std::nullopt;
    const std::string id = path.substr(newsPath.size(), path.size() - newsPath.size() - likesSuffix.size());
    if (id.find('/') != std::string::npos)
        return std::nullopt;
    // operator[] creates an entry with no likes for an id seen for the first time.
    auto& likes = newsLikes_[id];
    if (method == "POST")
        likes.playerLiked = true;
    else if (method == "DELETE")
        likes.playerLiked = false;
    else if (method != "GET")
        return SubAnswer{405, ""};
    // The player's like is a flag, not a count, so repeating a request changes nothing: with 4
    // others, POST gives 5, a second POST still 5, and DELETE 4.
    const nlohmann::json answer = {{"count", likes.othersCount + (likes.playerLiked ? 1 : 0)},
                                   {"playerLiked", likes.playerLiked}};
    return SubAnswer{200, answer.dump()};
}

void GameServerDouble::SetNewsLikes(const std::string& encodedID, int othersCount, bool playerLiked) {
    std::lock_guard lock(mutex_);
    newsLikes_[encodedID] = NewsLikes{othersCount, playerLiked};
}

void GameServerDouble::SetLeague(std::optional<nlohmann::json> league) {
    std::lock_guard lock(mutex_);
    league_ = std::move(league);
    // Games stored before this call are taken as already counted in the given scores. With 3 games
    // stored, only those from index 3 on add crowns.
    leagueGamesFrom_ = games_.size();
}

void GameServerDouble::SetCrownsOnWin(int crowns) {
    std::lock_guard lock(mutex_);
    crownsOnWin_ = crowns;
}

// Needs a league to be set, which LeagueAnswer checks first. It works on a copy and adds the games
// anew on each call, so repeated GETs do not count a game twice.
nlohmann::json GameServerDouble::GroupWithReceivedGames() const {
    nlohmann::json group = *league_;
    if (!group.contains("leaderboard") || !group["leaderboard"].is_array())
        return group;
    auto& rows = group["leaderboard"];
    bool changed = false;
    for (std::size_t i = leagueGamesFrom_; i < games_.size(); ++i) {
        const auto& game = games_[i];
        const auto& user =
            game.value("player1", nlohmann::json::object()).value("user", nlohmann::json::object());
        const std::string id = user.value("id", "");
        for (auto& row : rows) {
            if (row.value("id", "") != id)
                continue;
            row["score"] = row.value("score", 0) +
                           CrownsOfGame(game, group.value("league", nlohmann::json::object()), crownsOnWin_);
            changed = true;
        }
    }
    // Without a matching game the group goes out as set, with its own row order and ranks, even if
    // these do not follow the scores.
    if (!changed)
        return group;
    // The stable sort keeps tied rows in their given order, and ranks are then positions: scores
    // 50, 50, 30 get ranks 1, 2, 3.
    std::stable_sort(rows.begin(), rows.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return a.value("score", 0) > b.value("score", 0);
    });
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i]["rank"] = static_cast<int>(i) + 1;
    return group;
}

void GameServerDouble::SetRecentGames(std::vector<nlohmann::json> games) {
    std::lock_guard lock(mutex_);
    recentGames_ = std::move(games);
}

void GameServerDouble::SetClosedGroup(const std::string& encodedID, nlohmann::json group) {
    std::lock_guard lock(mutex_);
    closedGroups_[encodedID] = std::move(group);
}

void GameServerDouble::SetGlobalLeaderboard(std::vector<nlohmann::json> rows) {
    std::lock_guard lock(mutex_);
    globalLeaderboard_ = std::move(rows);
}

} // namespace ZoltoTest
