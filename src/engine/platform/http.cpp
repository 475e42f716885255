#include "engine/platform/http.hpp"

#include "engine/core/log.hpp"
#include "engine/core/system.hpp"
#include "engine/platform/device.hpp"
#include "engine/text/strings.hpp"

#include <curl/curl.h>

#include <list>

namespace engine {
namespace {

constexpr long maxRedirections = 8;

/// One request on the network, for as long as this lives.
class Transfer {
public:
    Transfer(CURLM* client, std::shared_ptr<HttpRequest> request, const HttpLimits& limits)
        : client_(client), request_(std::move(request)), maxBytes_(limits.maxBytes) {
        const std::string& url = request_->url;
        const std::string agent = request_->userAgent.empty()
                                      ? Device::info().applicationName + "/" + Device::info().applicationVersion
                                      : request_->userAgent;
        // curl copies the strings it is given, so `agent` may go when the constructor ends.
        curl_easy_setopt(handle_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle_, CURLOPT_USERAGENT, agent.c_str());
        curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
        // A request that begins with https stays on it through every redirection; one that begins
        // with http may move to either.
        curl_easy_setopt(handle_, CURLOPT_REDIR_PROTOCOLS_STR,
                         toLower(url).starts_with("https:") ? "https" : "http,https");
        curl_easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(handle_, CURLOPT_MAXREDIRS, maxRedirections);
        curl_easy_setopt(handle_, CURLOPT_ACCEPT_ENCODING, "");
        // curl takes 0 for no time limit at all, so a timeout that rounds to 0, such as 0.0004
        // seconds, becomes 1 millisecond.
        curl_easy_setopt(handle_, CURLOPT_TIMEOUT_MS, std::max(1L, std::lround(limits.timeout * 1000)));
        curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
        // Or giving up on a slow name look-up would wait for it, and hold up the frame.
        curl_easy_setopt(handle_, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &receive);
        // curl keeps this address for `receive`, so a transfer must never move in memory.
        curl_easy_setopt(handle_, CURLOPT_WRITEDATA, this);
        curl_multi_add_handle(client_, handle_);
    }
    ~Transfer() {
        // A handle must leave the multi client before it is cleaned up, and the client must still
        // exist then.
        curl_multi_remove_handle(client_, handle_);
        curl_easy_cleanup(handle_);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    const CURL* handle() const { return handle_; }

    /// Fills in the response.
    std::shared_ptr<HttpRequest> finish(CURLcode outcome) {
        HttpResponse& response = request_->response;
        long status = 0;
        curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        // `receive` refuses a body that is too large, and curl reports that as a write error,
        // hence the message of its own. Other failures of curl come before the status, and the
        // body is handed over only when nothing failed: a 404 leaves it empty.
        if (outcome == CURLE_WRITE_ERROR)
            response.error = fmt::format("The answer is larger than {} bytes", maxBytes_);
        else if (outcome != CURLE_OK)
            response.error = curl_easy_strerror(outcome);
        else if (status < 200 || status > 299)
            response.error = fmt::format("HTTP status {}", status);
        else
            response.body = std::move(body_);
        return request_;
    }

private:
    // curl's second argument is always 1, so `count` is the number of bytes.
    static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* transfer) {
        Transfer& self = *static_cast<Transfer*>(transfer);
        // With a limit of 16 and 10 bytes held, 6 more are accepted, but 7 end the transfer.
        if (self.body_.size() + count > self.maxBytes_)
            return CURL_WRITEFUNC_ERROR;
        self.body_.append(bytes, count);
        return count;
    }

    CURLM* client_;
    CURL* handle_ = curl_easy_init();
    std::shared_ptr<HttpRequest> request_;
    std::size_t maxBytes_;
    std::string body_;
};

class HttpClient : public System {
public:
    Http::StandIn standIn;

    void send(const std::shared_ptr<HttpRequest>& request, const HttpLimits& limits) {
        if (std::optional<HttpResponse> response = standIn ? standIn(request->url) : std::nullopt) {
            request->response = std::move(*response);
            // Only queued here: raising the event now would run before the caller has the request
            // in hand.
            answered_.push_back(request);
            return;
        }
        // Made at the first request that needs the network, and kept for the later ones.
        if (!client_)
            client_.reset(curl_multi_init());
        transfers_.emplace_back(client_.get(), request, limits);
    }

private:
    void pollInput() override {
        if (!transfers_.empty())
            advanceTransfers();
        for (const std::shared_ptr<HttpRequest>& request : std::exchange(answered_, {})) {
            request->done = true;
            guarded("a web request's handler", [&] { request->completed.raise(request->response); });
            // A handler may hold the request, which would then keep itself alive.
            request->completed.clear();
        }
    }

    void advanceTransfers() {
        int ignored = 0;
        // Does what can be done at once and returns without waiting for the network.
        curl_multi_perform(client_.get(), &ignored);
        while (const CURLMsg* message = curl_multi_info_read(client_.get(), &ignored)) {
            const auto transfer = std::ranges::find(transfers_, message->easy_handle, &Transfer::handle);
            // The result must be read before the erase, which removes the handle from the client
            // and so makes `message` invalid.
            answered_.push_back(transfer->finish(message->data.result));
            transfers_.erase(transfer);
        }
    }

    // Declared before the transfers so that it is destroyed after them; their destructors still
    // use it.
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> client_{nullptr, &curl_multi_cleanup};
    // A list, because its elements keep their addresses while others come and go.
    std::list<Transfer> transfers_;
    std::vector<std::shared_ptr<HttpRequest>> answered_;
};

} // namespace

std::shared_ptr<HttpRequest> Http::get(std::string url, const HttpLimits& limits, std::string_view userAgent) {
    auto request =
        std::make_shared<HttpRequest>(HttpRequest{.url = std::move(url), .userAgent = std::string(userAgent)});
    engineSystem<HttpClient>().send(request, limits);
    return request;
}

// Affects only later requests; transfers already under way go on. An empty function sends
// everything to the network again.
void Http::setStandIn(StandIn standIn) {
    engineSystem<HttpClient>().standIn = std::move(standIn);
}

} // namespace engine
