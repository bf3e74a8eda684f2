// What the local test servers share: a listening socket on 127.0.0.1 and reading a request's head.
#pragma once

#include <string>

struct LoopbackListener {
  int socket = -1;
  int port = 0;
};

// Listens on `address` (127.0.0.1 or another loopback address) at a free port the system picks;
// throws when it cannot.
LoopbackListener listen_on_loopback(const char* address = "127.0.0.1");

// How many connections wait on the listener to be accepted, taking them: a client that connected
// is there even when it sent nothing.
int take_waiting_connections(const LoopbackListener& listener);

// A port on 127.0.0.1 that refuses connections while the socket holding it is open: bound, never
// listening.
LoopbackListener refusing_port();

// Reads from `socket` until the blank line that ends a request's head, or until the client stops
// sending; returns what came: without the blank line when the client stopped early, and with the
// first bytes of a body when they arrived together with the head.
std::string read_request_head(int socket);
