#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "framework/timing/DateTime.h"

namespace Quorvanel::Zolto {

// The game server's likes of one news: how many players like it and whether the current one does.
struct NewsLikeResponse {
    int count = 0;
    bool playerLiked = false;

    bool operator==(const NewsLikeResponse&) const = default;
};

QUORVANEL_SERIALIZE_RECORD(NewsLikeResponse, count, playerLiked)

// An answer kept in memory with the device time it arrived.
struct NewsLikeCache {
    Common::DateTime lastUpdateTime;
    NewsLikeResponse response;
};

} // namespace Quorvanel::Zolto
