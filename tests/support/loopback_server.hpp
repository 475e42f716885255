#pragma once

#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace support {

/// A web server on this machine that gives canned answers, one connection at a time.
class LoopbackServer {
public:
    /// The raw bytes to send for each path. For any other path it stays silent until the client gives up.
    explicit LoopbackServer(std::map<std::string, std::string> answers);
    ~LoopbackServer();

    std::string url(std::string_view path) const;
    /// The request line and headers of the last request that came in.
    std::string lastRequest() const;

    /// A whole answer. `status` is such as "200 OK", and may go on with header lines.
    static std::string answer(std::string_view status, std::string_view body = {});

private:
    void serve(int connection) const;

    std::map<std::string, std::string> answers_;
    mutable std::mutex lastLock_;
    mutable std::string last_;
    int socket_ = -1;
    int port_ = 0;
    std::thread thread_;
};

} // namespace support
