#pragma once

#include "engine/core/event.hpp"

#include <optional>
#include <string>

namespace engine {

struct HttpLimits {
    float timeout = 30;              ///< Seconds on the device's own clock, for the whole request.
    std::size_t maxBytes = 16 << 20; ///< Of the body, once it is decompressed.
};

struct HttpResponse {
    int status = 0;    ///< 0 if no server answered.
    std::string body;  ///< Empty after an error.
    std::string error; ///< Empty if the whole body arrived with a status of 200 to 299.

    bool succeeded() const { return error.empty(); }
};

/// A request under way. It ends as a later frame begins, never inside the call that made it.
struct HttpRequest {
    std::string url;
    std::string userAgent; ///< How the request introduces itself; empty for the game's name and version.
    bool done = false;
    HttpResponse response; ///< Once done.
    Event<const HttpResponse&> completed;
};

/// Fetches over http and https without holding up the frame. Certificates are checked, and a redirection is never
/// followed from https to http. Requests that are under way when the engine quits never complete.
class Http {
public:
    /// The request goes on even if the caller lets go of it.
    static std::shared_ptr<HttpRequest> get(std::string url, const HttpLimits& limits = {},
                                            std::string_view userAgent = {});

    /// Answers in place of the network; an address for which it gives nothing is fetched as usual.
    using StandIn = std::function<std::optional<HttpResponse>(const std::string& url)>;
    static void setStandIn(StandIn standIn);
};

} // namespace engine
