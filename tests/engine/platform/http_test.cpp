/*
 * Sends web requests to a server on the local machine and checks bodies, redirects, headers,
 * limits and failures. The fixture's server maps paths to canned answers, and `await` runs frames
 * until a request is done, since a response is delivered while the world runs. Failures arrive as
 * text in the response's `error`, and the tests look for a telling word in it.
 */
#include "engine/platform/http.hpp"

#include "support/child_process.hpp"
#include "support/loopback_server.hpp"
#include "support/world.hpp"

namespace engine {
namespace {

using support::LoopbackServer;
using testing::HasSubstr;

class WebRequests : public testing::Test {
protected:
    HttpResponse await(const std::shared_ptr<HttpRequest>& request) {
        // A request must not be done at once, so a caller still has time to add a handler to
        // `completed`.
        EXPECT_FALSE(request->done);
        EXPECT_TRUE(support::eventually([&] {
            world.runFrames();
            return request->done;
        }));
        return request->response;
    }

    // "/cut" promises 100 bytes and sends 9, while "/large" gives no length, so its size shows
    // only as it arrives. "/silent" is absent on purpose of this table; the tests that use it
    // expect no answer. The server is declared before the world and therefore outlives it.
    LoopbackServer server{{
        {"/text", LoopbackServer::answer("200 OK", "hello")},
        {"/moved", LoopbackServer::answer("302 Found\r\nLocation: /text")},
        {"/to-file", LoopbackServer::answer("302 Found\r\nLocation: file:///etc/passwd")},
        {"/circle", LoopbackServer::answer("302 Found\r\nLocation: /circle")},
        {"/missing", LoopbackServer::answer("404 Not Found", "sorry")},
        {"/cut", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this"},
        {"/large", "HTTP/1.1 200 OK\r\n\r\n" + std::string(100'000, 'x')},
    }};
    support::World world;
};

TEST_F(WebRequests, DeliverTheBodyOnceEvenIfNobodyHoldsThem) {
    std::vector<std::string> bodies;
    // The returned pointer is dropped right after the handler is added, so the request has to stay
    // alive without its caller.
    Http::get(server.url("/moved"))->completed.add([&](const HttpResponse& response) {
        bodies.push_back(response.body);
    });
    // The limit equals the size of the body, which is still allowed; 99,999 is refused in the
    // table of failures further down.
    const HttpResponse response = await(Http::get(server.url("/large"), {.maxBytes = 100'000}));
    EXPECT_TRUE(response.succeeded());
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body.size(), 100'000u);

    await(Http::get(server.url("/moved")));
    // A few more frames give a repeated delivery the chance to show up as a second "hello".
    world.runFrames(3);
    EXPECT_THAT(bodies, testing::ElementsAre("hello"));
}

TEST_F(WebRequests, IntroduceThemselvesAsTheGameUnlessToldOtherwise) {
    await(Http::get(server.url("/text")));
    EXPECT_THAT(server.lastRequest(), HasSubstr("User-Agent: Dentworks/1.0.0\r\n"));
    await(Http::get(server.url("/text"), {}, "Browser/2.0 (Desktop)"));
    EXPECT_THAT(server.lastRequest(), HasSubstr("User-Agent: Browser/2.0 (Desktop)\r\n"));
}

TEST_F(WebRequests, EveryFailureHasAReasonAndNoBody) {
    Http::setStandIn({});
    const struct {
        std::string url;
        std::string reason;
        HttpLimits limits;
    } cases[] = {
        {server.url("/missing"), "404"},
        {server.url("/cut"), "partial"},
        {server.url("/large"), "larger than 99999", {.maxBytes = 99'999}},
        {server.url("/silent"), "Timeout", {.timeout = 0.05f}},
        {server.url("/circle"), "redirects"},
        {server.url("/to-file"), "protocol"},
        {"file:///etc/passwd", "protocol"},
        {"http://127.0.0.1:1/", "connect"},
        {"", "URL"},
    };
    for (const auto& [url, reason, limits] : cases) {
        const HttpResponse response = await(Http::get(url, limits));
        EXPECT_THAT(response.error, HasSubstr(reason)) << url;
        EXPECT_EQ(response.body, "") << url;
    }
}

TEST_F(WebRequests, ASilentServerHoldsUpNeitherFramesNorQuitting) {
    const auto request = Http::get(server.url("/silent"));
    world.runFrames(100);
    // Quitting while the request is pending must return, and must not mark it as done.
    world.runtime().quit();
    EXPECT_FALSE(request->done);
}

} // namespace
} // namespace engine
