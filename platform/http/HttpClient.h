#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

// One HTTP (or file://) transfer as handed to libcurl.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    // Sent in this order; a later entry of the same name (case-insensitive) replaces an earlier one.
    std::vector<std::pair<std::string, std::string>> headers;
    // Raw request body; absent for bodiless verbs.
    std::optional<std::string> body;
    // Measured on the engine's real-time clock, so tests on the virtual clock can expire it.
    double timeoutSeconds = 180.0;
    // A tighter bound than the "maxAnswerBytes" setting for this transfer's decoded body; a larger
    // answer stops the transfer and fails it.
    std::optional<std::size_t> maxBodyBytes;
    // A redirect may lead only to an https address (for downloads that must stay on https).
    bool httpsRedirectsOnly = false;
};

// Redirects: only a GET (or HEAD) without an "Authorization" header follows them (at most 10). Any other
// request follows none, since a 307 or 308 would send its body, and every token in it or in its
// headers, to whatever address the answer names: its redirect answer fails the transfer.
bool FollowsRedirects(const HttpRequest& request);

struct HttpResponse {
    // No usable answer: unreachable host, broken connection, time-out, unsupported protocol, a
    // redirect the request does not follow (`status` keeps its code), or a data-processing error while
    // reading the answer.
    bool transportFailed = false;
    std::string transportErrorText;
    long status = 0; // 0 when no HTTP answer came (also for file:// reads)
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

// The libcurl multi-interface driver. Everything runs on the main thread: Send queues a transfer,
// Poll (called once per frame from the engine's update) advances all transfers and runs the
// completions of the finished ones.
// Percent-encodes every byte outside the unreserved set (RFC 3986), for query and form parts.
std::string UrlEscape(std::string_view text);

class HttpClient {
public:
    using Completion = std::function<void(HttpResponse&&)>;

    static HttpClient& Instance();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the transfer at once (the first bytes leave within this call when possible).
    void Send(HttpRequest request, Completion done);

    // Advances every transfer without blocking and completes the finished ones.
    void Poll();

    std::size_t ActiveCount() const;

    // Blocks the calling (main) thread until a transfer has activity or the time passes; for tests
    // and tools that pump frames while a real socket is busy. Returns at once when nothing is active.
    void WaitForActivity(int maxMilliseconds);

    // Drops every running transfer without completing it (test isolation).
    void AbortAll();

    ~HttpClient();

private:
    HttpClient();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Platform
