/*
 * Serves scripted answers over real loopback sockets and keeps a record of what arrived. A hook
 * that runs ahead of routing stores each request, then the wrapped route handler on the same
 * thread adds the body and calls the test's handler. The record list and the gates share one
 * mutex, since server threads and the test both use them. Gates block handlers until opened, so
 * shutdown opens them all before stopping the server.
 */
#include "tests/support/http/LocalHttpServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace ZoltoTest {

namespace {

// Sizes are compared first because the comparison reads as many characters from the second name as
// the first one has. Taking unsigned char keeps tolower defined for bytes above 127.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The pre-routing hook runs before the body is read; the route's handler, on the same thread,
// completes the record with it.
thread_local std::size_t currentRecord = 0;

} // namespace

bool RecordedRequest::HasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& entry) { return SameName(entry.first, name); });
}

// When a header is repeated, the first match in the map's order is returned.
std::string RecordedRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (SameName(key, name))
            return value;
    }
    return {};
}

void Gate::Open() {
    std::lock_guard lock(mutex_);
    // A gate never closes again, so handlers that arrive later pass straight through.
    open_ = true;
    changed_.notify_all();
}

// The count is raised under the same lock that guards the flag, so a test that sees a waiting
// handler knows it has reached the gate. The predicate covers spurious wake-ups and a gate that
// was opened earlier.
void Gate::Wait() {
    std::unique_lock lock(mutex_);
    ++waiting_;
    changed_.wait(lock, [this] { return open_; });
    --waiting_;
}

bool Gate::IsWaiting() const {
    std::lock_guard lock(mutex_);
    return waiting_ > 0;
}

LocalHttpServer::LocalHttpServer() : server_(std::make_unique<httplib::Server>()) {
    // Because this runs before a route is chosen, requests that match no route are recorded as
    // well.
    server_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        RecordedRequest recorded{request.method, request.path, {}, {}, request.body};
        // A query parameter given twice keeps one value here, while repeated headers are all kept
        // below.
        for (const auto& [name, value] : request.params)
            recorded.query[name] = value;
        for (const auto& [name, value] : request.headers)
            recorded.headers.emplace(name, value);
        std::lock_guard lock(mutex_);
        // The index is taken before the append and under the same lock, so it names this request's
        // record even when several connections arrive together.
        currentRecord = requests_.size();
        requests_.push_back(std::move(recorded));
        // Tells httplib to carry on with normal routing.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // One request per connection: a kept-alive client connection would hold stop() for seconds.
    server_->set_keep_alive_max_count(1);
    // Binding happens here rather than on the thread, so the port is known and a failure can be
    // thrown from the constructor.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("the local HTTP server could not bind to 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() is a no-op until the accept loop runs, so the destructor could otherwise hang.
    while (!server_->is_running())
        std::this_thread::yield();
}

LocalHttpServer::~LocalHttpServer() {
    {
        // A handler stuck at a closed gate would keep the server thread from ending and the join
        // would never return. The lock is released before stopping, because handlers still under
        // way need it to complete their records.
        std::lock_guard lock(mutex_);
        for (auto& gate : gates_)
            gate->Open();
    }
    server_->stop();
    if (thread_.joinable())
        thread_.join();
}

std::string LocalHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

LocalHttpServer::Handler LocalHttpServer::Recording(Handler handler) {
    return
        [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(mutex_);
                // The test may have cleared the list between the hook and this handler, so the
                // index is checked before use.
                if (currentRecord < requests_.size())
                    requests_[currentRecord].body = request.body;
            }
            // Called without the lock, so a handler can wait at a gate while the test reads the
            // requests.
            handler(request, response);
        };
}

void LocalHttpServer::Get(const std::string& pattern, Handler handler) {
    server_->Get(pattern, Recording(std::move(handler)));
}
void LocalHttpServer::Post(const std::string& pattern, Handler handler) {
    server_->Post(pattern, Recording(std::move(handler)));
}
void LocalHttpServer::Put(const std::string& pattern, Handler handler) {
    server_->Put(pattern, Recording(std::move(handler)));
}
void LocalHttpServer::Patch(const std::string& pattern, Handler handler) {
    server_->Patch(pattern, Recording(std::move(handler)));
}
void LocalHttpServer::Delete(const std::string& pattern, Handler handler) {
    server_->Delete(pattern, Recording(std::move(handler)));
}

void LocalHttpServer::ServeText(const std::string& path, int status, const std::string& body,
                                const std::string& contentType) {
    // The answer is captured by value, because the handler runs later, on a server thread, after
    // the caller's strings may be gone.
    Get(path, [status, body, contentType](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_content(body, contentType.c_str());
    });
}

std::shared_ptr<Gate> LocalHttpServer::NewGate() {
    auto gate = std::make_shared<Gate>();
    std::lock_guard lock(mutex_);
    // Registered so that the destructor can open it if the test never does.
    gates_.push_back(gate);
    return gate;
}

std::shared_ptr<Gate> LocalHttpServer::ServeTextAfterGate(const std::string& path, int status,
                                                          const std::string& body) {
    auto gate = NewGate();
    // The handler shares ownership of the gate, which therefore lives as long as the route does.
    Get(path, [gate, status, body](const httplib::Request&, httplib::Response& response) {
        gate->Wait();
        response.status = status;
        response.set_content(body, "text/plain");
    });
    return gate;
}

// Returns a copy, so the test can go through it while further requests are being added.
std::vector<RecordedRequest> LocalHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<RecordedRequest> LocalHttpServer::RequestsTo(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<RecordedRequest> matching;
    // Paths are compared exactly and without the query, so "/a" finds a request for "/a?x=1" but
    // not one for "/a/b".
    std::copy_if(requests_.begin(), requests_.end(), std::back_inserter(matching),
                 [&](const auto& request) { return request.path == path; });
    return matching;
}

void LocalHttpServer::ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

int LocalHttpServer::UnusedPort() {
    // Bind an ephemeral port and close it again: nothing listens there afterwards.
    int socketHandle = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname then tells which one it chose.
    address.sin_port = 0;
    ::bind(socketHandle, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(socketHandle, reinterpret_cast<sockaddr*>(&address), &length);
    // The address holds the port in network byte order, so it is converted before being returned.
    int port = ntohs(address.sin_port);
    ::close(socketHandle);
    return port;
}

} // namespace ZoltoTest
