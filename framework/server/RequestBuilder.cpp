/*
 * Collects path and query pairs and joins them with the base URL into one address, built anew on
 * each call. Setting a key twice overwrites its value but keeps its first place. Path replacement
 * runs first, over base URL and template together, and then the query is appended.
 */
#include "framework/server/RequestBuilder.h"

#include "platform/http/HttpClient.h"

#include <algorithm>

namespace Quorvanel::Common {

namespace {

void ReplaceAll(std::string& text, const std::string& key, const std::string& value) {
    // An empty key matches everywhere, so with an empty value the loop below would never move on.
    if (key.empty())
        return;
    // The search resumes after the inserted value, so a value that contains its own key is not
    // expanded again.
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
        text.replace(at, key.size(), value);
    }
}

} // namespace

RequestBuilder::RequestBuilder(std::string baseUrl, std::string pathTemplate)
    : baseUrl_(std::move(baseUrl)), pathTemplate_(std::move(pathTemplate)) {}

void RequestBuilder::SetInOrder(OrderedPairs& pairs, const std::string& key, const std::string& value) {
    auto found =
        std::find_if(pairs.begin(), pairs.end(), [&](const auto& pair) { return pair.first == key; });
    if (found != pairs.end()) {
        found->second = value;
    } else {
        pairs.emplace_back(key, value);
    }
}

RequestBuilder& RequestBuilder::SetQuery(const std::string& query, const std::string& value) {
    SetInOrder(queries_, query, value);
    return *this;
}

RequestBuilder& RequestBuilder::SetParam(const std::string& param, const std::string& value) {
    SetInOrder(pathParams_, param, value);
    return *this;
}

std::string RequestBuilder::GetFullUrlRequest() const {
    std::string url = baseUrl_ + pathTemplate_;
    // One key after the other on the current text: a value holding a later key is replaced too.
    for (const auto& [key, value] : pathParams_)
        ReplaceAll(url, key, value);
    // Queries page=2 and size=5 give "?page=2&size=5"; with none, no '?' is added.
    bool first = true;
    for (const auto& [name, value] : queries_) {
        url += first ? '?' : '&';
        url += Platform::UrlEscape(name) + "=" + Platform::UrlEscape(value);
        first = false;
    }
    return url;
}

} // namespace Quorvanel::Common
