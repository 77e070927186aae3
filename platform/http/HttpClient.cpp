/*
 * Runs HTTP and file transfers through one libcurl multi handle without blocking. Send turns a
 * request into a Transfer, configures its easy handle, files it in the active map and gives it a
 * first push. Each Poll then drives the network, takes finished and expired transfers out of the
 * map, settles their outcome and only afterwards runs their completions. While libcurl works, it
 * calls OnBody and OnHeader, which write straight into the Transfer, so that object must stay at
 * its address until its handle leaves the multi handle. None of this takes a lock, so all calls
 * belong on one thread.
 */
#include "platform/http/HttpClient.h"

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "platform/http/LoggedUrl.h"
#include "platform/http/NetworkSettings.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <map>

namespace Platform {

namespace {

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold for bytes above 127.
std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A later header of the same name replaces an earlier one, as callers expect when they override
// a default such as "Content-Type".
std::vector<std::pair<std::string, std::string>> WithoutDuplicates(
    const std::vector<std::pair<std::string, std::string>>& headers) {
    std::vector<std::pair<std::string, std::string>> unique;
    for (const auto& [name, value] : headers) {
        auto sameName = [&](const auto& entry) { return Lowercase(entry.first) == Lowercase(name); };
        // Erasing before appending moves the surviving entry to the later position: "Accept",
        // "Content-Type: a", "content-type: b" becomes "Accept", "content-type: b", with the later
        // spelling of the name kept.
        unique.erase(std::remove_if(unique.begin(), unique.end(), sameName), unique.end());
        unique.emplace_back(name, value);
    }
    return unique;
}

std::string Trim(std::string_view text) {
    auto begin = text.find_first_not_of(" \t\r\n");
    // Text made only of blanks has no first character to keep, and without this return substr
    // would be given npos and throw.
    if (begin == std::string_view::npos)
        return {};
    auto end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

double Now() { return Engine::Application::Instance().RealtimeSinceStartup(); }

constexpr double kDefaultMaxAnswerBytes = 16.0 * 1024 * 1024;

// The largest answer body accepted once decoded (the "maxAnswerBytes" network setting), so a small
// compressed answer cannot expand into gigabytes of memory.
std::size_t MaxAnswerBytes() {
    // The setting is read anew for each transfer that starts, while running ones keep the bound
    // they were given. A negative number falls back to the default of 16777216 bytes; zero is
    // accepted and refuses any answer with a body.
    const double bytes = NetworkSettings::GetNumber("maxAnswerBytes", kDefaultMaxAnswerBytes);
    return bytes >= 0 ? static_cast<std::size_t>(bytes) : static_cast<std::size_t>(kDefaultMaxAnswerBytes);
}

} // namespace

bool FollowsRedirects(const HttpRequest& request) {
    // The method is compared exactly, so "get" in lower case does not count as a read, whereas
    // header names are matched in any case.
    const bool reads = request.method == "GET" || request.method == "HEAD";
    const bool carriesCredentials =
        std::any_of(request.headers.begin(), request.headers.end(),
                    [](const auto& header) { return Lowercase(header.first) == "authorization"; });
    return reads && !request.body && !carriesCredentials;
}

// Everything one request needs until its completion runs. libcurl keeps raw pointers to this
// object, its error buffer, its header list and its request body, so it lives behind a unique_ptr:
// moving that pointer leaves the addresses unchanged.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string requestBody;
    HttpResponse response;
    HttpClient::Completion done;
    // In seconds on the clock that Now() reads, not a duration.
    double deadline = 0;
    std::size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
    bool followsRedirects = true;
    // Starts zeroed, so an empty first character tells Poll that libcurl left no detailed message.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first because it still refers to the header list, which libcurl
        // neither copies nor frees.
        if (easy)
            curl_easy_cleanup(easy);
        if (headerList)
            curl_slist_free_all(headerList);
    }
};

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    // Keyed by easy handle, since that is what libcurl names in its messages. An entry means that
    // the transfer is attached to the multi handle and its outcome is still open.
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    Engine::Subscription pollSubscription;

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        // Comparing with the room left avoids a sum that could overflow. The subtraction cannot
        // wrap, because the body never grows past the bound: with a bound of 1000 and 900 bytes
        // stored, a chunk of 100 is accepted and one of 101 stops the transfer.
        if (size * count > transfer->maxBodyBytes - transfer->response.body.size()) {
            transfer->bodyTooLarge = true;
            return 0; // libcurl stops the transfer: nothing more is decoded
        }
        transfer->response.body.append(data, size * count);
        return size * count;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        // libcurl does not end the line with a zero byte, so the view takes its length from the
        // arguments. Only the first colon splits it, which keeps colons inside a value, and the
        // blank line that closes the headers has none and is skipped.
        std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            transfer->response.headers.clear(); // a new answer after a redirect
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            transfer->response.headers.emplace_back(Trim(line.substr(0, colon)),
                                                    Trim(line.substr(colon + 1)));
        }
        // Any other count would make libcurl abort the transfer.
        return size * count;
    }

    void Configure(Transfer& transfer, const HttpRequest& request) {
        CURL* easy = transfer.easy;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Kept in the transfer because RefuseUnfollowedRedirect needs it later to word its error,
        // when the request itself is gone.
        transfer.followsRedirects = FollowsRedirects(request);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, transfer.followsRedirects ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        // Built-in files are read by URL; a server must never redirect us onto the local disk.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                         request.httpsRedirectsOnly ? "https" : "http,https");
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);

        if (request.method == "GET") {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else if (request.method != "POST") {
            // POST is left out here because setting the post fields below already selects it.
            // Other verbs, such as PUT, get their name from this option and their body from those
            // same fields.
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        if (request.body) {
            // CURLOPT_POSTFIELDS stores the pointer without copying, so the body is first copied
            // into the transfer, which outlives the request. The explicit size lets it contain
            // zero bytes.
            transfer.requestBody = *request.body;
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.requestBody.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(transfer.requestBody.size()));
        } else if (request.method == "POST") {
            // Without these two options a POST that has no body would go out as a GET, since
            // nothing else here selects the verb.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t{0});
        }
        for (const auto& [name, value] : WithoutDuplicates(request.headers)) {
            // "Name;" is curl's way to send a header whose value is empty.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
        }
        // Without this curl would add "Expect: 100-continue" to larger bodies and wait for it.
        transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
    }

    // Hands ownership of a transfer to the caller, or null if the handle is not active. The handle
    // leaves the multi handle here, before the Transfer destructor can clean it up, and the
    // transfer no longer counts as active.
    std::unique_ptr<Transfer> Detach(CURL* easy) {
        auto found = active.find(easy);
        if (found == active.end())
            return nullptr;
        auto transfer = std::move(found->second);
        active.erase(found);
        curl_multi_remove_handle(multi, easy);
        return transfer;
    }

    // A redirect answer that was not followed is no usable answer: to a request that follows none, or
    // one that names no address to go to (no "Location"). Its body (the page of the redirect) is dropped
    // so that no caller reads it as the answer it asked for.
    static void RefuseUnfollowedRedirect(Transfer& transfer) {
        const long status = transfer.response.status;
        if (status < 300 || status > 399)
            return;
        // The address belongs to the easy handle, so the error text is built from it while the
        // transfer still exists. Status and headers stay in the response; only the body goes.
        char* target = nullptr;
        curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &target);
        transfer.response.transportFailed = true;
        if (target == nullptr) {
            transfer.response.transportErrorText = "The answer is a redirect (HTTP " +
                                                   std::to_string(status) +
                                                   ") that names no address to follow";
        } else if (transfer.followsRedirects) {
            transfer.response.transportErrorText = "The answer is a redirect (HTTP " +
                                                   std::to_string(status) + ") to " + UrlForLog(target) +
                                                   " that was not followed";
        } else {
            transfer.response.transportErrorText =
                "The answer is a redirect (HTTP " + std::to_string(status) + ") to " + UrlForLog(target) +
                "; a request that sends a body or credentials follows no redirect, so nothing was sent there";
        }
        transfer.response.body.clear();
    }

    // Runs a completion at most once, as it is moved out along with the response before the
    // transfer is destroyed. A std::exception thrown by it is logged here, so the remaining
    // completions of the same Poll still run.
    static void Complete(std::unique_ptr<Transfer> transfer) {
        HttpResponse response = std::move(transfer->response);
        auto done = std::move(transfer->done);
        transfer.reset(); // the request and its buffers go before the outcome is delivered
        if (!done)
            return;
        try {
            done(std::move(response));
        } catch (const std::exception& e) {
            Engine::Console::LogException(std::string("HTTP completion failed: ") + e.what());
        }
    }
};

std::string UrlEscape(std::string_view text) {
    // A length of zero tells curl_easy_escape to measure the text with strlen, which is wrong for
    // a view that may have no terminator.
    if (text.empty())
        return {};
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped)
        return std::string(text);
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

HttpClient& HttpClient::Instance() {
    static HttpClient instance;
    return instance;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    // The global set-up has to come before the first use of any other libcurl function in this
    // class.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    impl_->active.clear();
    curl_multi_cleanup(impl_->multi);
}

void HttpClient::Send(HttpRequest request, Completion done) {
    // Re-attached on every send: a reset of the application (between tests) clears its callbacks.
    impl_->pollSubscription = Engine::Application::Instance().OnUpdate().Subscribe([this] { Poll(); });
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    transfer->done = std::move(done);
    transfer->deadline = Now() + std::max(0.0, request.timeoutSeconds);
    // A request can tighten the bound but not widen it: with the default setting, 1000 stays 1000,
    // while 32 MiB is cut to 16 MiB.
    transfer->maxBodyBytes =
        request.maxBodyBytes ? std::min(*request.maxBodyBytes, MaxAnswerBytes()) : MaxAnswerBytes();
    impl_->Configure(*transfer, request);
    // Copied out first, because the transfer is moved into the map on the next line while the
    // handle is still needed after it.
    CURL* easy = transfer->easy;
    impl_->active.emplace(easy, std::move(transfer));
    curl_multi_add_handle(impl_->multi, easy);
    int running = 0;
    // A transfer that ends within this call stays in libcurl's message queue until the next Poll,
    // so a completion never runs inside Send.
    curl_multi_perform(impl_->multi, &running);
}

void HttpClient::Poll() {
    if (impl_->active.empty())
        return;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);

    // Completions wait in this list until the loops are done, because one may call Send or
    // AbortAll and change the active map being walked.
    std::vector<std::unique_ptr<Transfer>> finished;
    int pending = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &pending)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // Read before Detach, since removing the handle from the multi handle invalidates the
        // message.
        CURLcode code = message->data.result;
        auto transfer = impl_->Detach(message->easy_handle);
        if (!transfer)
            continue;
        long status = 0;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
        transfer->response.status = status;
        // Tested before the result code: OnBody stopping the transfer also surfaces as a libcurl
        // write error, whose text would hide the real reason.
        if (transfer->bodyTooLarge) {
            transfer->response.transportFailed = true;
            transfer->response.transportErrorText = "The answer is larger than " +
                                                    std::to_string(transfer->maxBodyBytes) +
                                                    " bytes once decoded; it was refused";
            transfer->response.body.clear();
            transfer->response.body.shrink_to_fit();
        } else if (code != CURLE_OK) {
            transfer->response.transportFailed = true;
            transfer->response.transportErrorText =
                transfer->errorBuffer[0] ? transfer->errorBuffer : curl_easy_strerror(code);
        } else {
            Impl::RefuseUnfollowedRedirect(*transfer);
        }
        finished.push_back(std::move(transfer));
    }

    // Deadlines are checked after the finished transfers have been detached, so an answer that
    // arrived in this same Poll wins over its timeout.
    double now = Now();
    std::vector<CURL*> expired;
    for (const auto& [easy, transfer] : impl_->active) {
        if (now >= transfer->deadline)
            expired.push_back(easy);
    }
    for (CURL* easy : expired) {
        auto transfer = impl_->Detach(easy);
        // A fresh response drops whatever part of the answer had arrived, leaving status 0 and no
        // headers or body.
        transfer->response = HttpResponse{};
        transfer->response.transportFailed = true;
        transfer->response.transportErrorText = "Request timeout";
        finished.push_back(std::move(transfer));
    }

    for (auto& transfer : finished)
        Impl::Complete(std::move(transfer));
}

// Finished transfers count until Poll detaches them; by the time completions run, they are no
// longer included.
std::size_t HttpClient::ActiveCount() const { return impl_->active.size(); }

void HttpClient::WaitForActivity(int maxMilliseconds) {
    // curl_multi_poll would otherwise sleep for the full time even with nothing to wait for. It
    // only waits, so Poll must follow to move data and deliver results.
    if (impl_->active.empty())
        return;
    int ready = 0;
    curl_multi_poll(impl_->multi, nullptr, 0, maxMilliseconds, &ready);
}

void HttpClient::AbortAll() {
    // Handles are detached in place rather than through Detach, which would erase map entries
    // during the loop. Clearing the map then destroys the transfers along with their completions.
    for (auto& [easy, transfer] : impl_->active)
        curl_multi_remove_handle(impl_->multi, easy);
    impl_->active.clear();
}

} // namespace Platform
