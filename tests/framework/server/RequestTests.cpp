/*
 * Checks Request against real HTTP transfers to a local server, from the headers and body sent to
 * the result or error record handed back. Requests are used in two ways: a task that is awaited,
 * or a callback that is reached by pumping the client. The tests cover default headers, timeouts
 * on the engine clock, file URLs, typed JSON results, bearer tokens, redirects and size limits.
 * Server handlers record or shape each exchange, and the test then compares what arrived with what
 * the caller got.
 */
#include "engine/core/Exceptions.h"
#include "platform/Folders.h"
#include "tests/framework/server/ServerTestFixture.h"
#include "tests/support/http/Gzip.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using namespace Quorvanel::Common;
using Engine::LogLevel;

namespace {

struct TimeData {
    std::string dateTime;
};
// The JSON library finds this by argument type when a typed request asks for TimeData. A missing
// dateTime makes at throw, so an incomplete object is not read as an empty one.
void from_json(const nlohmann::json& json, TimeData& data) { json.at("dateTime").get_to(data.dateTime); }

class RequestTest : public ZoltoTest::ServerTestFixture {
protected:
    void SetUp() override {
        ServerTestFixture::SetUp();
        // Answers with the method, a space and the body, so a request without a body gives "GET "
        // with the space at the end.
        auto echo = [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.method + " " + request.body, "text/plain");
        };
        server.Get("/echo", echo);
        server.Post("/echo", echo);
        server.Put("/echo", echo);
        server.Patch("/echo", echo);
        server.Delete("/echo", echo);
    }
};

TEST_F(RequestTest, EveryVerbSendsItsMethodBodyAndContentType) {
    Form form{{"name", "a b&c"}, {"id", "7"}};
    struct Case {
        std::string method;
        // A function and not a started task, so requests go out one by one in the loop and the
        // server's list has the same order as the table.
        std::function<Engine::Task<Request::Result<std::string>>()> send;
        std::string body;
        std::string contentType;
    };
    std::string url = server.Url("/echo");
    // Form values are percent-encoded: "a b&c" becomes a%20b%26c, so the & inside the value cannot
    // be taken for a separator. An empty content type means that the row does not check it.
    std::vector<Case> cases = {
        {"GET", [&] { return Request::Get(url); }, "", ""},
        {"POST", [&] { return Request::Post(url, form); }, "name=a%20b%26c&id=7",
         "application/x-www-form-urlencoded"},
        {"PUT", [&] { return Request::Put(url, form); }, "name=a%20b%26c&id=7", ""},
        {"PATCH", [&] { return Request::Patch(url, form); }, "name=a%20b%26c&id=7", ""},
        {"DELETE", [&] { return Request::Delete(url); }, "", ""},
        {"POST", [&] { return Request::PostJson(url, R"({"x":1})"); }, R"({"x":1})", "application/json"},
        {"PATCH", [&] { return Request::PatchJson(url, R"({"y":2})"); }, R"({"y":2})", "application/json"},
    };

    for (auto& current : cases) {
        auto result = Await(current.send());
        EXPECT_FALSE(result.error.hasError) << current.method << " " << result.error.ToString();
        EXPECT_EQ(result.data, current.method + " " + current.body);
    }
    auto requests = server.RequestsTo("/echo");
    // Also guards the indexing below, which pairs each received request with its row.
    ASSERT_EQ(requests.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(requests[i].method, cases[i].method);
        if (!cases[i].contentType.empty()) {
            EXPECT_EQ(requests[i].Header("Content-Type"), cases[i].contentType) << cases[i].method;
        }
    }
    // Index 5 is the PostJson row.
    EXPECT_EQ(requests[5].Header("Charset"), "utf-8");
}

TEST_F(RequestTest, GivenHeadersReplaceTheDefaultsInsteadOfMerging) {
    Request::SetDefaultHeader("X-Default", "d");
    Request::SetDefaultHeader("Authorization", "Bearer secret");
    std::string url = server.Url("/echo");

    Await(Request::Get(url));
    Await(Request::Get(url, Headers{{"X-Given", "g"}}));
    // An empty set still counts as given, so it drops the defaults; leaving the argument out, as
    // in the first call, keeps them.
    Await(Request::Get(url, Headers{}));
    // The caller's header wins over the application/json that PostJson otherwise sends, although
    // the name is written in lower case.
    Await(Request::PostJson(url, "{}", Headers{{"content-type", "text/plain"}}));

    auto requests = server.RequestsTo("/echo");
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].Header("X-Default"), "d");
    EXPECT_EQ(requests[0].Header("Authorization"), "Bearer secret");
    EXPECT_EQ(requests[1].Header("X-Given"), "g");
    EXPECT_FALSE(requests[1].HasHeader("X-Default"));
    EXPECT_FALSE(requests[1].HasHeader("Authorization"));
    EXPECT_FALSE(requests[2].HasHeader("X-Default"));
    EXPECT_EQ(requests[3].Header("Content-Type"), "text/plain");
}

TEST_F(RequestTest, DefaultHeadersAreACopyAndApplyToLaterCallsOnly) {
    Request::SetDefaultHeaders(Headers{{"A", "1"}});
    Headers copy = Request::DefaultHeaders();
    // Changes the returned copy; the size checked next shows that the stored defaults still hold
    // one header.
    copy["B"] = "2";
    EXPECT_EQ(Request::DefaultHeaders().size(), 1u);
    EXPECT_EQ(Request::DefaultTimeout(), 180);
}

TEST_F(RequestTest, FailedAnswersBecomeErrorRecords) {
    // Four answers for four outcomes: a body that is not JSON becomes the message as it is, a JSON
    // message field is taken out, JSON without that field gives an empty message, and an empty 200
    // is no error.
    server.ServeText("/missing", 404, "<html><body>Not here</body></html>", "text/html");
    server.Post("/broken", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content(R"({"message":"database down","code":12})", "application/json");
    });
    server.Post("/silent", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content(R"({"reason":"x"})", "application/json");
    });
    server.ServeText("/empty", 200, "");

    auto notFound = Await(Request::Get(server.Url("/missing")));
    EXPECT_TRUE(notFound.error.hasError);
    EXPECT_EQ(notFound.error.code, 404);
    EXPECT_EQ(notFound.error.method, "GET");
    EXPECT_EQ(notFound.error.uri, server.Url("/missing"));
    EXPECT_EQ(notFound.error.message, "<html><body>Not here</body></html>");
    EXPECT_EQ(notFound.data, "");

    auto broken = Await(Request::Post(server.Url("/broken"), Form{}));
    EXPECT_EQ(broken.error.message, "database down");
    // The code is the HTTP status 500, not the 12 inside the body.
    EXPECT_EQ(broken.error.code, 500);
    EXPECT_EQ(broken.error.method, "POST");

    auto silent = Await(Request::Post(server.Url("/silent"), Form{}));
    EXPECT_TRUE(silent.error.hasError);
    EXPECT_EQ(silent.error.message, "");
    EXPECT_EQ(silent.error.code, 500);

    auto empty = Await(Request::Get(server.Url("/empty")));
    EXPECT_EQ(empty.error, Error{});
    EXPECT_EQ(empty.data, "");
}

TEST_F(RequestTest, RefusedConnectionHasCodeZeroAndTheClientsDescription) {
    std::string url = "http://127.0.0.1:" + std::to_string(ZoltoTest::LocalHttpServer::UnusedPort()) + "/x";
    auto result = Await(Request::Get(url));
    EXPECT_TRUE(result.error.hasError);
    // No HTTP answer arrived, so there is no status to report. The message comes from the client
    // and its wording is left open.
    EXPECT_EQ(result.error.code, 0);
    EXPECT_FALSE(result.error.message.empty());
    EXPECT_EQ(result.error.uri, url);
}

TEST_F(RequestTest, TimeOutOnTheEngineClockEndsTheTransfer) {
    // The gate holds the answer back, so the engine clock alone can end this request.
    auto gate = server.ServeTextAfterGate("/slow", 200, "late");
    Request::SetDefaultTimeout(5);
    auto task = Request::Get(server.Url("/slow"));
    // Waits until the request has reached the server, so the timeout hits a transfer that is under
    // way.
    ASSERT_TRUE(ZoltoTest::PumpHttpUntil([&] { return gate->IsWaiting(); }));

    // 4.9 seconds is short of the limit of 5, and the 0.2 added next makes 5.1.
    Engine::Application::Instance().AdvanceSeconds(4.9);
    EXPECT_FALSE(task.IsCompleted());
    Engine::Application::Instance().AdvanceSeconds(0.2);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result().error.hasError);
    EXPECT_EQ(task.Result().error.code, 0);
    EXPECT_EQ(task.Result().error.message, "Request timeout");
    // Releases the server's handler, which is still waiting at the gate after the client has given
    // up.
    gate->Open();
}

TEST_F(RequestTest, ProtocolIsCheckedAtTheCallForEveryVerb) {
    const std::string expected =
        "You must precise protocol (\"http://\", \"https://\", \"file://\") for your uri. (current uri : "
        "\"example.com/a\")";
    // The exception has to leave the call itself. A fault stored in the returned task would not
    // reach this catch and would count as no exception.
    auto expectRejected = [&](const std::function<void()>& call) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const Engine::ArgumentException& e) {
            EXPECT_EQ(std::string(e.what()), expected);
        }
    };
    expectRejected([] { Request::Get("example.com/a").Forget(); });
    expectRejected([] { Request::PostJson("example.com/a", "{}").Forget(); });
    expectRejected([] { Request::PatchJson("example.com/a", "{}").Forget(); });
    expectRejected([] { Request::Delete("example.com/a", RequestResult{}); });
    expectRejected([] { Request::Get<TimeData>("example.com/a").Forget(); });
    // The rejected calls must not leave a transfer behind in the client.
    EXPECT_EQ(Platform::HttpClient::Instance().ActiveCount(), 0u);
    // The check accepts other schemes than the three named in the message.
    EXPECT_TRUE(Request::HasProtocol("ftp://host/file"));
    EXPECT_TRUE(Request::HasProtocol("jar:file://a!/b"));
}

TEST_F(RequestTest, FileUrlsReadBuiltInFiles) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("zolto_request_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The length is passed because the data holds a zero byte, which would end a plain C string.
    // The temporary stream closes with the statement, so the file is complete before it is read.
    std::ofstream(folder / "table.bin", std::ios::binary).write("\x01\x00\xff", 3);

    auto bytes = Await(Request::GetBytes("file://" + (folder / "table.bin").string()));
    EXPECT_FALSE(bytes.error.hasError);
    EXPECT_EQ(bytes.data, (Request::Bytes{0x01, 0x00, 0xff}));

    auto missing = Await(Request::GetBytes("file://" + (folder / "absent.bin").string()));
    EXPECT_TRUE(missing.error.hasError);
    EXPECT_TRUE(missing.data.empty());
    std::filesystem::remove_all(folder);
}

TEST_F(RequestTest, PathHelpersJoinWithTheBuiltInAndPersistentFolders) {
    std::string streaming = Platform::Folders::StreamingAssets().string();
    EXPECT_EQ(Request::ToStreamingAssetPath("exp0.bin"), "file://" + streaming + "/exp0.bin");
    EXPECT_EQ(Request::ToStreamingAssetPath("exp0.bin", false), streaming + "/exp0.bin");
    // An absolute path is kept and not joined to the folder.
    EXPECT_EQ(Request::ToStreamingAssetPath("/abs/x.json", false), "/abs/x.json");
    std::string url = "http://host/x";
    // The URL already has a protocol, so it stays unchanged.
    Request::AddFileProtocol(url);
    EXPECT_EQ(url, "http://host/x");
    EXPECT_EQ(Request::ToPersistentAssetPath("a.json"),
              "file://" + Platform::Folders::PersistentData().string() + "/a.json");
}

TEST_F(RequestTest, TypedTaskParsesOrFaults) {
    server.ServeText("/time", 200, R"({"dateTime":"2026-12-27T10:00:00Z"})");
    server.ServeText("/times", 200, R"([{"dateTime":"a"},{"dateTime":"b"}])");
    server.ServeText("/garbage", 200, "not json");
    server.ServeText("/gone", 410, "gone");

    EXPECT_EQ(Await(Request::Get<TimeData>(server.Url("/time"))).data.dateTime, "2026-12-27T10:00:00Z");
    EXPECT_EQ(Await(Request::GetArray<TimeData>(server.Url("/times"))).data.size(), 2u);

    // An HTTP failure does not fault the task: the caller gets an error record and a default
    // TimeData.
    auto gone = Await(Request::Get<TimeData>(server.Url("/gone")));
    EXPECT_TRUE(gone.error.hasError);
    EXPECT_EQ(gone.data.dateTime, "");

    // Pumped by hand so that the faulted task can be inspected. Unlike the 410 above, text that
    // cannot be parsed is thrown again by Result.
    auto garbage = Request::Get<TimeData>(server.Url("/garbage"));
    ASSERT_TRUE(ZoltoTest::PumpHttpUntil([&] { return garbage.IsCompleted(); }));
    EXPECT_TRUE(garbage.IsFaulted());
    EXPECT_THROW(garbage.Result(), nlohmann::json::exception);
}

TEST_F(RequestTest, TypedCallbackTurnsParseFailuresIntoErrorRecords) {
    server.ServeText("/garbage", 200, "not json");
    std::optional<Error> one, array;
    // The callback's type chooses between a single object and an array, although both calls name
    // TimeData.
    Request::Get<TimeData>(
        server.Url("/garbage"),
        RequestResultOf<TimeData>([&](const Error& error, const TimeData&) { one = error; }));
    Request::Get<TimeData>(server.Url("/garbage"),
                           RequestResultOf<std::vector<TimeData>>(
                               [&](const Error& error, const std::vector<TimeData>&) { array = error; }));
    // Both callbacks write to locals by reference, so the test has to wait for both before it goes
    // on.
    ASSERT_TRUE(ZoltoTest::PumpHttpUntil([&] { return one && array; }));

    EXPECT_TRUE(one->hasError);
    auto lineBreak = one->message.find('\n');
    ASSERT_NE(lineBreak, std::string::npos);
    // For a single object, a second line names the type and quotes the text. The array form has
    // the parser's message alone, which is why no line break is expected there.
    EXPECT_EQ(one->message.substr(lineBreak), "\nFailed to get object TimeData from \"not json\"");
    // The code is 0 although the server answered 200, because the failure came from reading the
    // body.
    EXPECT_EQ(one->code, 0);
    EXPECT_TRUE(array->hasError);
    EXPECT_EQ(array->message.find('\n'), std::string::npos);
    EXPECT_NE(array->message.find("parse error"), std::string::npos);
}

TEST_F(RequestTest, CallbackWithoutCallbackLogsOneErrorLineOnFailureOnly) {
    server.ServeText("/missing", 404, "nope");
    server.ServeText("/ok", 200, "fine");
    Request::Get(server.Url("/missing"), RequestResult{});
    Request::Get(server.Url("/ok"), RequestResult{});
    // With empty callbacks nothing signals the end, so the test waits until the client has no work
    // left.
    ASSERT_TRUE(ZoltoTest::PumpHttpUntilIdle());
    auto errors = LogLines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The log line holds the whole error record as JSON. The successful request adds no line,
    // hence the count of one.
    EXPECT_NE(errors[0].find(R"({"hasError":true,"uri":")" + server.Url("/missing") +
                             R"(","message":"nope","method":"GET","code":404})"),
              std::string::npos);
}

TEST_F(RequestTest, CallbackSeesTheAnswerAndNoStatusOnSuccess) {
    server.ServeText("/ok", 201, "made");
    std::optional<Error> seen;
    std::string body;
    long status = 0;
    Request::Get(server.Url("/ok"), [&](const Error& error, const Response& response) {
        seen = error;
        body = response.Text();
        status = response.StatusCode();
    });
    ASSERT_TRUE(ZoltoTest::PumpHttpUntil([&] { return seen.has_value(); }));
    // On success the record equals a default Error, so its code is 0; the 201 is found only in the
    // response.
    EXPECT_EQ(*seen, Error{});
    EXPECT_EQ(body, "made");
    EXPECT_EQ(status, 201);
}

TEST_F(RequestTest, BearerTokensTravelOnlyOverHttpsOrLoopback) {
    Headers withToken{{"Authorization", "Bearer t0ken"}};
    auto local = Await(Request::Get(server.Url("/echo"), withToken));
    EXPECT_FALSE(local.error.hasError);
    // The local server is reached over plain http, but on the loopback address, so the token is
    // sent.
    EXPECT_EQ(server.RequestsTo("/echo").back().Header("Authorization"), "Bearer t0ken");

    // Elsewhere the request goes out without the token (here it fails: the host does not exist).
    auto remote = Await(Request::PostJson("http://game.example.invalid/batch/", "{}", withToken));
    EXPECT_TRUE(remote.error.hasError);
    // The warning about the dropped token may name the method and URL but must not quote the
    // token.
    EXPECT_FALSE(Logged(LogLevel::Warning, "t0ken"));
    EXPECT_FALSE(Logged(LogLevel::Error, "t0ken"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "not https: POST http://game.example.invalid/batch/"));
}

TEST_F(RequestTest, APlainHttpRequestElsewhereGoesOutWithoutTheToken) {
    // The local server stands in as the proxy for plain-http requests, so it sees what would have
    // gone to the remote host.
    server.Post(".*", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    });
    ::setenv("http_proxy", server.BaseUrl().c_str(), 1);
    Headers withToken{{"Authorization", "Bearer t0ken"}};
    // Awaited before the variable is removed, so the proxy applies to the whole transfer and not
    // to later tests.
    auto sent = Await(Request::PostJson("http://game.example.invalid/batch/", "{}", withToken));
    ::unsetenv("http_proxy");

    EXPECT_FALSE(sent.error.hasError) << sent.error.ToString();
    auto received = server.Requests();
    ASSERT_EQ(received.size(), 1U);
    // The Host header still names the remote host, which shows that this is the request meant for
    // it.
    EXPECT_EQ(received[0].Header("Host"), "game.example.invalid");
    EXPECT_FALSE(received[0].HasHeader("Authorization"));
}

TEST_F(RequestTest, OnlyAReadWithoutATokenFollowsARedirect) {
    // A second server, so that a followed redirect shows up in a separate request list.
    ZoltoTest::LocalHttpServer elsewhere;
    auto land = [](const httplib::Request& request, httplib::Response& response) {
        response.set_content("landed " + request.body, "text/plain");
    };
    elsewhere.Get("/landing", land);
    elsewhere.Post("/landing", land);
    auto redirect = [&elsewhere](const httplib::Request&, httplib::Response& response) {
        // 307 keeps the method and body, so a client that followed it would send the post's body
        // to the other server. The word secret in the target lets the test check that error
        // messages do not quote the address.
        response.set_redirect(elsewhere.Url("/landing?key=secret"), 307);
    };
    server.Get("/moved", redirect);
    server.Post("/moved", redirect);

    auto plainRead = Await(Request::Get(server.Url("/moved")));
    EXPECT_FALSE(plainRead.error.hasError) << plainRead.error.ToString();
    EXPECT_EQ(plainRead.data, "landed ");
    // Forgets the plain read, which was allowed to land there, so the last check covers the
    // refused requests.
    elsewhere.ClearRequests();

    struct Case {
        const char* name;
        // A task and not a function: both requests are started while the table is built.
        Engine::Task<Request::Result<std::string>> send;
    };
    Case cases[] = {
        {"a post of a body", Request::PostJson(server.Url("/moved"), R"({"token":"t0ken"})", Headers{})},
        {"a read with a token",
         Request::Get(server.Url("/moved"), Headers{{"Authorization", "Bearer t0ken"}})},
    };
    for (auto& [name, send] : cases) {
        const auto refused = Await(send);
        EXPECT_TRUE(refused.error.hasError) << name;
        EXPECT_EQ(refused.error.code, 307) << name;
        EXPECT_NE(refused.error.message.find("follows no redirect"), std::string::npos)
            << refused.error.message;
        EXPECT_EQ(refused.error.message.find("secret"), std::string::npos) << refused.error.message;
    }
    EXPECT_TRUE(elsewhere.Requests().empty());
}

TEST_F(RequestTest, ARedirectThatNamesNoAddressIsAFailureAndItsBodyIsNotTheAnswer) {
    // A 302 without a Location header.
    auto nowhere = [](const httplib::Request&, httplib::Response& response) {
        response.status = 302;
        response.set_content(R"({"message":"moved somewhere"})", "application/json");
    };
    server.Get("/nowhere", nowhere);
    server.Post("/nowhere", nowhere);
    // A read may follow redirects and a post may not, yet with no address given both end in the
    // same failure.
    for (auto send :
         {Request::Get(server.Url("/nowhere")), Request::PostJson(server.Url("/nowhere"), "{}")}) {
        const auto answer = Await(send);
        EXPECT_TRUE(answer.error.hasError);
        EXPECT_EQ(answer.error.code, 302);
        EXPECT_TRUE(answer.data.empty()) << answer.data;
        // The message is the client's own and not the "moved somewhere" from the body, unlike the
        // 500 answer with a message field.
        EXPECT_NE(answer.error.message.find("names no address to follow"), std::string::npos)
            << answer.error.message;
    }
}

TEST_F(RequestTest, FileReadsWorkWhileADefaultBearerTokenIsSet) {
    auto folder = std::filesystem::temp_directory_path() / ("zolto_token_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "defaults.json") << R"({"a":1})";
    Request::SetDefaultHeader("Authorization", "Bearer t0ken");

    auto read = Await(Request::Get("file://" + (folder / "defaults.json").string()));
    EXPECT_FALSE(read.error.hasError) << read.error.ToString();
    EXPECT_EQ(read.data, R"({"a":1})");
    // A file read sends nothing over the network, so the default token must not cause the warning
    // given for plain http.
    EXPECT_TRUE(LogLines(LogLevel::Warning).empty());
    std::filesystem::remove_all(folder);
}

TEST_F(RequestTest, AnswersAreBoundedOnceDecoded) {
    const std::size_t limit = 16 * 1024 * 1024;
    auto serveGzip = [this](const std::string& path, std::size_t decodedBytes) {
        // Shared so that the handler can keep the body after this lambda has returned.
        auto body = std::make_shared<std::string>(ZoltoTest::GzipCompress(std::string(decodedBytes, '0')));
        server.Get(path, [body](const httplib::Request&, httplib::Response& response) {
            response.set_header("Content-Encoding", "gzip");
            response.set_content(*body, "application/octet-stream");
        });
    };
    serveGzip("/small", 1024 * 1024);
    // One byte over the limit once decoded. A run of equal characters compresses to a small
    // fraction of that, so a limit on the bytes received would not notice it.
    serveGzip("/bomb", limit + 1);

    auto small = Await(Request::GetBytes(server.Url("/small")));
    EXPECT_FALSE(small.error.hasError) << small.error.ToString();
    EXPECT_EQ(small.data.size(), 1024U * 1024U);

    auto bomb = Await(Request::GetBytes(server.Url("/bomb")));
    EXPECT_TRUE(bomb.error.hasError);
    // The status stays 200 although the result is an error, and the part already decoded is not
    // handed over. The number in the message is 16 * 1024 * 1024.
    EXPECT_EQ(bomb.error.code, 200);
    EXPECT_NE(bomb.error.message.find("larger than 16777216 bytes"), std::string::npos) << bomb.error.message;
    EXPECT_TRUE(bomb.data.empty());
}

TEST_F(RequestTest, ErrorLinesQuoteOnlyTheStartOfAHugeAnswer) {
    server.ServeText("/huge", 500, std::string(100000, 'e'));
    Request::Get(server.Url("/huge"), RequestResult{});
    ASSERT_TRUE(ZoltoTest::PumpHttpUntilIdle());
    auto errors = LogLines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1U);
    // The body has 100,000 characters, while the whole line with URL, method and code must stay
    // below 1024.
    EXPECT_LT(errors[0].size(), 1024U);
}

TEST(ErrorTest, TextFormsAndConversions) {
    Error error;
    EXPECT_FALSE(static_cast<bool>(error));
    EXPECT_EQ(error.ToString(), R"({"hasError":false,"uri":"","message":"","method":"","code":0})");
    // Text converts to an error when it is not empty; the empty string below gives a record
    // without one.
    Error fromText = std::string("batch element failed");
    EXPECT_TRUE(fromText.hasError);
    EXPECT_EQ(fromText.message, "batch element failed");
    EXPECT_FALSE(Error(std::string()).hasError);
    // These bytes are not valid UTF-8, which the JSON library refuses to write by default, so
    // ToString has to cope with them.
    Error binary("\xff\xfe");
    EXPECT_NO_THROW((void)binary.ToString());
}

} // namespace
