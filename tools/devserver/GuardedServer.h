#pragma once
// cpp-httplib's server with the connection limits applied: each connection is read through a
// stream whose reads stop at the request's deadline, and bodies that declare more than the limit
// (or no length at all) are refused before they are read.

#include "ConnectionLimits.h"

#include <httplib.h>

namespace devserver {

class GuardedServer : public httplib::Server {
public:
    explicit GuardedServer(ConnectionLimits limits);

private:
    // Serves one connection: requests one after another until the client stops, a request is
    // refused or cut off, or the server stops; then closes the socket.
    bool process_and_close_socket(socket_t sock) override;
    httplib::Server::HandlerResponse refuseOversizedBody(const httplib::Request& request,
                                                        httplib::Response& response) const;

    ConnectionLimits limits_;
};

} // namespace devserver
