#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace ZoltoTest {

// A request as the local server received it.
struct RecordedRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> query; // decoded
    std::multimap<std::string, std::string> headers;
    std::string body;

    bool HasHeader(const std::string& name) const;
    std::string Header(const std::string& name) const; // "" when absent (names are case-insensitive)
};

// A latch that keeps a handler waiting until the test opens it (or the server stops), so slow
// answers are modelled without any wall-clock delay.
class Gate {
public:
    void Open();
    void Wait();
    bool IsWaiting() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int waiting_ = 0;
};

// An HTTP server on 127.0.0.1 and a free port, running on its own thread for the life of the object.
// Handlers run on the server's threads; keep what they share with the test behind the server's data
// (requests are recorded thread-safely).
class LocalHttpServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const;
    std::string Url(const std::string& path) const { return BaseUrl() + path; }

    // Routes by exact path (regular expressions as httplib reads them).
    void Get(const std::string& pattern, Handler handler);
    void Post(const std::string& pattern, Handler handler);
    void Put(const std::string& pattern, Handler handler);
    void Patch(const std::string& pattern, Handler handler);
    void Delete(const std::string& pattern, Handler handler);

    // A fixed answer for GET (the most common case).
    void ServeText(const std::string& path, int status, const std::string& body,
                   const std::string& contentType = "text/plain");
    // Answers every GET of the path only once the gate is opened.
    std::shared_ptr<Gate> ServeTextAfterGate(const std::string& path, int status, const std::string& body);
    // A closed gate for a handler of the test's own, opened at the latest when the server stops.
    std::shared_ptr<Gate> NewGate();

    std::vector<RecordedRequest> Requests() const;
    std::vector<RecordedRequest> RequestsTo(const std::string& path) const;
    void ClearRequests();

    // A port on 127.0.0.1 where nothing listens (the connection is refused).
    static int UnusedPort();

private:
    Handler Recording(Handler handler);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<RecordedRequest> requests_;
    std::vector<std::shared_ptr<Gate>> gates_;
};

} // namespace ZoltoTest
