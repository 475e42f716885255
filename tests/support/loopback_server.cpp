/*
 * Listens on a free loopback port and answers HTTP requests from a fixed table on a thread of its
 * own. The constructor has the socket listening before it returns, so a client may connect at
 * once. The table does not change after that; the last request is shared between threads and has a
 * lock.
 */
#include "support/loopback_server.hpp"

#include "engine/text/strings.hpp"

#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

namespace support {

LoopbackServer::LoopbackServer(std::map<std::string, std::string> answers)
    : answers_(std::move(answers)), socket_(socket(AF_INET, SOCK_STREAM, 0)) {
    // Clients that heed this variable then connect directly, even where a proxy is set.
    setenv("no_proxy", "127.0.0.1", true);
    // The port is left at 0, so the system picks a free one and getsockname reads it back.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* anyAddress = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(socket_, anyAddress, size) != 0 || listen(socket_, SOMAXCONN) != 0 ||
        getsockname(socket_, anyAddress, &size) != 0)
        throw std::runtime_error("Cannot listen on loopback");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
        for (int connection; (connection = accept(socket_, nullptr, nullptr)) >= 0; close(connection))
            serve(connection);
    });
}

LoopbackServer::~LoopbackServer() {
    // Shutting down first makes a waiting accept fail and wakes the poll in serve, so the thread
    // can end. The descriptor is closed only after the join, when nothing uses it any longer.
    shutdown(socket_, SHUT_RDWR);
    thread_.join();
    close(socket_);
}

std::string LoopbackServer::url(std::string_view path) const {
    return fmt::format("http://127.0.0.1:{}{}", port_, path);
}

std::string LoopbackServer::lastRequest() const {
    const std::scoped_lock guard(lastLock_);
    return last_;
}

std::string LoopbackServer::answer(std::string_view status, std::string_view body) {
    return fmt::format("HTTP/1.1 {}\r\nConnection: close\r\nContent-Length: {}\r\n\r\n{}", status, body.size(), body);
}

void LoopbackServer::serve(int connection) const {
    std::string request;
    // Reads up to the blank line that ends the headers. A client that hangs up earlier leaves no
    // record.
    for (char byte; !request.ends_with("\r\n\r\n"); request += byte)
        if (read(connection, &byte, 1) != 1)
            return;
    {
        // Stored before the answer goes out, so a client that has its answer will find its own
        // request here.
        const std::scoped_lock guard(lastLock_);
        last_ = request;
    }
    // "GET /a HTTP/1.1" splits into three, and the second, "/a", is the key.
    if (const auto found = answers_.find(engine::split(request, ' ').at(1)); found != answers_.end()) {
        // Without the flag, a client that has gone would end the whole process with SIGPIPE.
        send(connection, found->second.data(), found->second.size(), MSG_NOSIGNAL);
        return;
    }
    // The listening socket reports a hang-up when the server is told to stop.
    pollfd endings[] = {{.fd = connection, .events = POLLIN}, {.fd = socket_}};
    // Waits without limit for either socket; which one woke it does not matter, as the connection
    // is closed in both cases.
    poll(endings, std::size(endings), -1);
}

} // namespace support
