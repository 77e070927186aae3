/*
 * Sends HTTP and file requests and hands the outcome back through a callback or a task. Each verb
 * picks a method, a body and its own headers, then goes through SendWithCallback or SendWithTask;
 * both check the uri and call Send, which merges headers, applies the bearer token rule and passes
 * the request to the HTTP client. When the response arrives, Send turns it into an Error, default
 * on success, plus status and body. The default timeout and headers are shared by all requests and
 * read as each one is sent.
 */
#include "framework/server/Request.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/core/TextExcerpt.h"
#include "framework/tools/Log.h"
#include "platform/Folders.h"
#include "platform/http/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace Quorvanel::Common {

namespace {

constexpr int START_TIMEOUT_SECONDS = 180;

// What a request uses when its caller gives nothing else; ResetForTests puts back these initial
// values.
struct LayerState {
    int defaultTimeout = START_TIMEOUT_SECONDS;
    Headers defaultHeaders;
};

// Created on first use, which also registers the reset hook, once.
LayerState& State() {
    static LayerState state;
    [[maybe_unused]] static const bool registered = Engine::ServiceResets::Register(&Request::ResetForTests);
    return state;
}

// The outcome of one transfer as the verbs see it: the error record (default on success) and the
// answer's status and body.
using Outcome = std::function<void(const Error& error, long status, const std::string& body)>;

std::string Lowercase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::string HostOf(std::string_view uri) {
    auto schemeEnd = uri.find("://");
    if (schemeEnd == std::string_view::npos)
        return {};
    std::string_view rest = uri.substr(schemeEnd + 3);
    // The authority ends at the first slash, question mark or hash; with none of them
    // find_first_of gives npos and the whole rest is kept. This comes before the '@' search, so an
    // '@' in a path or query is not taken for user info.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = rest.rfind('@'); at != std::string_view::npos)
        rest = rest.substr(at + 1);
    // An IPv6 host contains colons itself, so it is cut after its bracket instead: "[::1]:8080"
    // gives "[::1]". With no closing bracket, npos + 1 wraps to 0 and the host is empty.
    if (rest.starts_with('['))
        return Lowercase(rest.substr(0, rest.find(']') + 1));
    return Lowercase(rest.substr(0, rest.find(':')));
}

bool IsLoopback(std::string_view uri) {
    std::string host = HostOf(uri);
    return host == "localhost" || host == "[::1]" || host.starts_with("127.");
}

bool MayCarryBearerToken(std::string_view uri) {
    return Lowercase(uri).starts_with("https://") ||
           (Lowercase(uri).starts_with("http://") && IsLoopback(uri));
}

// Headers finds the name in any case, and the value is lowered before the test, so "authorization:
// BEARER abc" matches as well. The trailing blank keeps a longer scheme name that merely begins
// with "bearer" from matching.
bool CarriesBearerToken(const Headers& headers) {
    auto found = headers.find("Authorization");
    return found != headers.end() && Lowercase(found->second).starts_with("bearer ");
}

// A transfer failed when no answer came, the answer could not be processed, or the status is an
// HTTP error; the body of a failed answer is the server's explanation.
Error BuildError(const Platform::HttpResponse& response, const std::string& uri, const std::string& method) {
    Error error;
    bool readFromBody = false;
    if (!response.body.empty()) {
        try {
            // The body is tried as a JSON form of Error first, so a server that answers in that
            // form supplies the message itself.
            Engine::ParseExternalJson(response.body).get_to(error);
            readFromBody = true;
        } catch (const std::exception&) {
            readFromBody = false;
        }
    }
    if (!readFromBody) {
        // Replaces the whole record, so nothing a failed parse may have filled in remains. The
        // message is then the raw body, or the transport's own text when there is no body.
        error = Error(response.body.empty() ? response.transportErrorText : response.body);
    }
    // These four are set last and override whatever the body contained. A 429 answer with
    // {"message":"Slow down","code":7,"hasError":false} keeps its message but ends with code 429
    // and hasError true.
    error.code = static_cast<std::int32_t>(response.status);
    error.hasError = true;
    error.uri = uri;
    error.method = method;
    return error;
}

// Rejects a plain path such as "data/a.txt" before anything is sent; AddFileProtocol turns such a
// path into an accepted uri.
void ThrowIfNoProtocol(const std::string& uri) {
    if (!Request::HasProtocol(uri)) {
        throw Engine::ArgumentException(
            "You must precise protocol (\"http://\", \"https://\", \"file://\") for your uri. (current uri : "
            "\"" +
            uri + "\")");
    }
}

// Starts one transfer. `ownHeaders` are the verb's own (the JSON content type); the given or the
// default set is applied over them, so a caller's "Content-Type" wins.
void Send(const std::string& method, const std::string& uri, std::optional<std::string> body,
          Headers ownHeaders, const std::optional<Headers>& headers, Outcome outcome) {
    // A given set replaces the default set instead of adding to it: even an empty one means that
    // no default header is sent, a default Authorization included. Assignment through the map
    // overwrites a verb's header whatever the case of its name.
    for (const auto& [name, value] : headers ? *headers : State().defaultHeaders)
        ownHeaders[name] = value;

    // A token goes only where it is safe: over https or to this machine. Elsewhere the request is
    // still made, without it, so built-in file reads work whatever default headers are set.
    if (CarriesBearerToken(ownHeaders) && !MayCarryBearerToken(uri)) {
        // Only this request's copy loses the header; the default headers keep it for later
        // requests.
        ownHeaders.erase("Authorization");
        if (!Lowercase(uri).starts_with("file://")) {
            Log::Warning("The bearer token was left out of a request that is not https: " + method + " " +
                         uri);
        }
    }

    Platform::HttpRequest request;
    request.method = method;
    request.url = uri;
    request.body = std::move(body);
    // Taken from the defaults at this moment, so a later SetDefaultTimeout does not change a
    // request already handed over.
    request.timeoutSeconds = State().defaultTimeout;
    for (const auto& [name, value] : ownHeaders)
        request.headers.emplace_back(name, value);

    // The uri and method are captured by value because the response can arrive after the caller's
    // strings are gone.
    Platform::HttpClient::Instance().Send(
        std::move(request), [uri, method, outcome = std::move(outcome)](Platform::HttpResponse&& response) {
            // Statuses below 400 count as success as long as the transfer itself went through, so
            // a 204 with an empty body gives a default Error.
            bool failed = response.transportFailed || response.status >= 400;
            outcome(failed ? BuildError(response, uri, method) : Error{}, response.status, response.body);
        });
}

Headers JsonHeaders() { return Headers{{"Content-Type", "application/json"}, {"Charset", "utf-8"}}; }
Headers FormHeaders() { return Headers{{"Content-Type", "application/x-www-form-urlencoded"}}; }

// A uri without a protocol throws straight to the caller, and the callback is then never called.
// Otherwise the callback gets both the error and the response, so it can still read the status and
// body of a failed answer.
void SendWithCallback(const std::string& method, const std::string& uri, std::optional<std::string> body,
                      Headers ownHeaders, const std::optional<Headers>& headers, RequestResult callback) {
    ThrowIfNoProtocol(uri);
    Send(method, uri, std::move(body), std::move(ownHeaders), headers,
         [callback = std::move(callback)](const Error& error, long status, const std::string& text) {
             Response response(status, text);
             if (callback) {
                 callback(error, response);
             } else if (error.hasError) {
                 // With no callback a failure would go unnoticed, so it is logged, as an excerpt
                 // because the message may hold a whole response body. A success without a
                 // callback is dropped silently.
                 Log::Error(Engine::Excerpt(error.ToString()));
             }
         });
}

// The task form of the same transfer, for T as text or as bytes. It is not a coroutine itself, so
// a uri without a protocol throws at the call and not when the task is awaited. A failed transfer
// does not throw: it completes the task with the error set, which the awaiting code has to check
// before using the data.
template <class T>
Engine::Task<Request::Result<T>> SendWithTask(const std::string& method, const std::string& uri,
                                              std::optional<std::string> body, Headers ownHeaders,
                                              const std::optional<Headers>& headers) {
    ThrowIfNoProtocol(uri);
    Engine::TaskCompletionSource<Request::Result<T>> completion;
    // Taken before Send, so the task is already in hand if the transfer completes during that
    // call.
    auto task = completion.Task();
    Send(method, uri, std::move(body), std::move(ownHeaders), headers,
         [completion](const Error& error, long, const std::string& text) mutable {
             Request::Result<T> result;
             result.error = error;
             if (!error.hasError)
                 result.data = T(text.begin(), text.end());
             completion.TrySetResult(std::move(result));
         });
    return task;
}

} // namespace

int Request::DefaultTimeout() { return State().defaultTimeout; }
void Request::SetDefaultTimeout(int seconds) { State().defaultTimeout = seconds; }
// Returns a copy, so editing the result changes no request; use SetDefaultHeader or
// SetDefaultHeaders for that.
Headers Request::DefaultHeaders() { return State().defaultHeaders; }
void Request::SetDefaultHeaders(Headers headers) { State().defaultHeaders = std::move(headers); }
void Request::SetDefaultHeader(const std::string& headerKey, const std::string& headerValue) {
    // Adds the header or overwrites its value. Names match without regard to case, and the map
    // keeps the spelling that was stored first.
    State().defaultHeaders[headerKey] = headerValue;
}

void Request::Get(const std::string& uri, RequestResult callback, OptionalHeaders headers) {
    SendWithCallback("GET", uri, std::nullopt, {}, headers, std::move(callback));
}
// The form is encoded here, before the call returns, so the caller may change or destroy it while
// the transfer runs.
void Request::Post(const std::string& uri, const Form& form, RequestResult callback,
                   OptionalHeaders headers) {
    SendWithCallback("POST", uri, form.Encode(), FormHeaders(), headers, std::move(callback));
}
void Request::Put(const std::string& uri, const Form& form, RequestResult callback, OptionalHeaders headers) {
    SendWithCallback("PUT", uri, form.Encode(), {}, headers, std::move(callback));
}
void Request::Patch(const std::string& uri, const Form& form, RequestResult callback,
                    OptionalHeaders headers) {
    SendWithCallback("PATCH", uri, form.Encode(), {}, headers, std::move(callback));
}
void Request::Delete(const std::string& uri, RequestResult callback, OptionalHeaders headers) {
    SendWithCallback("DELETE", uri, std::nullopt, {}, headers, std::move(callback));
}

Engine::Task<Request::Result<std::string>> Request::Get(const std::string& uri, OptionalHeaders headers) {
    return SendWithTask<std::string>("GET", uri, std::nullopt, {}, headers);
}
Engine::Task<Request::Result<std::string>> Request::Post(const std::string& uri, const Form& form,
                                                         OptionalHeaders headers) {
    return SendWithTask<std::string>("POST", uri, form.Encode(), FormHeaders(), headers);
}
Engine::Task<Request::Result<std::string>> Request::Put(const std::string& uri, const Form& form,
                                                        OptionalHeaders headers) {
    return SendWithTask<std::string>("PUT", uri, form.Encode(), {}, headers);
}
Engine::Task<Request::Result<std::string>> Request::Patch(const std::string& uri, const Form& form,
                                                          OptionalHeaders headers) {
    return SendWithTask<std::string>("PATCH", uri, form.Encode(), {}, headers);
}
Engine::Task<Request::Result<std::string>> Request::Delete(const std::string& uri, OptionalHeaders headers) {
    return SendWithTask<std::string>("DELETE", uri, std::nullopt, {}, headers);
}
// Same transfer as the text Get, with the body copied byte for byte into Bytes.
Engine::Task<Request::Result<Request::Bytes>> Request::GetBytes(const std::string& uri,
                                                                OptionalHeaders headers) {
    return SendWithTask<Bytes>("GET", uri, std::nullopt, {}, headers);
}
// The text goes out as given, without being parsed first, so malformed JSON shows up only in the
// server's answer.
Engine::Task<Request::Result<std::string>> Request::PostJson(const std::string& uri, const std::string& json,
                                                             OptionalHeaders headers) {
    return SendWithTask<std::string>("POST", uri, json, JsonHeaders(), headers);
}
Engine::Task<Request::Result<std::string>> Request::PatchJson(const std::string& uri, const std::string& json,
                                                              OptionalHeaders headers) {
    return SendWithTask<std::string>("PATCH", uri, json, JsonHeaders(), headers);
}

bool Request::HasProtocol(std::string_view uri) { return uri.find("://") != std::string_view::npos; }

void Request::AddFileProtocol(std::string& path) {
    if (!HasProtocol(path))
        path = "file://" + path;
}

// Expects a relative localPath: the path operator / drops the folder on its left when the right
// side is absolute. Pass addFileProtocol when the result goes to a request, which refuses a uri
// without a protocol.
std::string Request::ToStreamingAssetPath(const std::string& localPath, bool addFileProtocol) {
    std::string path = (Platform::Folders::StreamingAssets() / localPath).string();
    if (addFileProtocol)
        AddFileProtocol(path);
    return path;
}

// Works like ToStreamingAssetPath, but starts from the persistent data folder.
std::string Request::ToPersistentAssetPath(const std::string& localPath, bool addFileProtocol) {
    std::string path = (Platform::Folders::PersistentData() / localPath).string();
    if (addFileProtocol)
        AddFileProtocol(path);
    return path;
}

// Puts the timeout back to 180 seconds and empties the default headers, then has the client abort
// its transfers, so neither settings nor requests carry over from one test to the next.
void Request::ResetForTests() {
    State() = LayerState{};
    Platform::HttpClient::Instance().AbortAll();
}

} // namespace Quorvanel::Common
