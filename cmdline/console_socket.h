// The console client's one blocking TCP connection (IPv4, no proxy, no time-outs).
#pragma once

#include <cstddef>
#include <string>

// Connects; prints the failure and returns -1 when it cannot.
int socket_connect(const std::string& host, long port);

// Sends all bytes; returns the count, or -1 when the peer is gone or the send fails.
long socket_send(int socket, const char* data, std::size_t size);

// Receives at most `size` bytes; returns the count, or -1 on failure. A closed connection is a
// failure too: no caller can do anything with zero bytes but wait for ever.
long socket_receive(int socket, char* data, std::size_t size);

// Shuts the connection down in both directions and closes it.
void socket_close(int socket);
