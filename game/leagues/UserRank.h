#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Sprite.h"
#include "framework/serialization/EngineSerializationContractResolver.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// One leaderboard row, shared by reference between the lists that hold it and the row views that
// show it. Updated is raised after IsHidden, SetScore or SetRank changed the row.
class UserRank {
public:
    std::string id;
    std::string displayName;
    std::string avatarID;
    int rank = 0;
    int score = 0;

    UserRank() = default;
    UserRank(std::string id, std::string displayName, std::string avatarID, int rank, int score,
             std::vector<std::string> rewards = {});

    const std::vector<std::string>& Rewards() const { return rewards_; }
    bool IsHidden() const { return isHidden_; }
    void SetIsHidden(bool hidden);
    void SetScore(int newScore);
    void SetRank(int newRank);

    // The row of the local player: its id is the local user's id.
    bool IsLocalUser() const;
    // The local user's current name and avatar for the local row, the row's own otherwise.
    std::string GetDisplayName() const;
    std::string GetAvatarID() const;
    Engine::SpritePtr GetAvatar() const;

    Engine::EventSource<UserRank&>& Updated() { return updated_; }

    template <class BasicJson>
    friend void to_json(BasicJson& json, const UserRank& row) {
        json = BasicJson::object();
        json["id"] = row.id;
        json["displayName"] = row.displayName;
        json["avatarID"] = row.avatarID;
        json["rank"] = row.rank;
        json["score"] = row.score;
        json["rewards"] = row.rewards_;
    }
    // Missing or null members keep their defaults; a row that is not an object, or a rank or score
    // that is no integer in range, is malformed.
    template <class BasicJson>
    friend void from_json(const BasicJson& json, UserRank& row) {
        if (!json.is_object())
            throw nlohmann::json::type_error::create(302, "a leaderboard row must be an object", &json);
        const auto read = [&](const char* key, auto& field) {
            const auto found = json.find(key);
            if (found != json.end() && !found->is_null())
                Common::JsonRecordFields::ReadValue(*found, field);
        };
        read("id", row.id);
        read("displayName", row.displayName);
        read("avatarID", row.avatarID);
        read("rank", row.rank);
        read("score", row.score);
        read("rewards", row.rewards_);
    }

private:
    std::vector<std::string> rewards_;
    bool isHidden_ = false;
    Engine::Event<UserRank&> updated_;
};

using UserRankPtr = std::shared_ptr<UserRank>;

} // namespace Quorvanel::Zolto

// Rows travel as {id, displayName, avatarID, rank, score, rewards}; a null row stays null.
template <>
struct nlohmann::adl_serializer<Quorvanel::Zolto::UserRankPtr> {
    template <class BasicJson>
    static void to_json(BasicJson& json, const Quorvanel::Zolto::UserRankPtr& row) {
        if (row)
            json = *row;
        else
            json = nullptr;
    }
    template <class BasicJson>
    static void from_json(const BasicJson& json, Quorvanel::Zolto::UserRankPtr& row) {
        if (json.is_null()) {
            row = nullptr;
            return;
        }
        row = std::make_shared<Quorvanel::Zolto::UserRank>();
        json.get_to(*row);
    }
};
