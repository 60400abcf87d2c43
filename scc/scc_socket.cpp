#include "scc_socket.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "wire_writer.h"

namespace scc {

CSccSocket::CSccSocket() : reader_(InflateTrigger::UseCompressionHeader) {}

CSccSocket::~CSccSocket() { Close(); }

void CSccSocket::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool CSccSocket::Connect(const std::string& host, int port) {
  Close();
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
    error_ = "unknown host";
    return false;
  }
  for (addrinfo* address = found; address; address = address->ai_next) {
    // Close-on-exec: programs the plug-in starts must not inherit the connection.
    const int fd = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC,
                            address->ai_protocol);
    if (fd < 0) continue;
    int result;
    do {
      result = ::connect(fd, address->ai_addr, address->ai_addrlen);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
      fd_ = fd;
      break;
    }
    ::close(fd);
  }
  freeaddrinfo(found);
  if (fd_ < 0) error_ = std::strerror(errno);
  return fd_ >= 0;
}

bool CSccSocket::SendProxyConnect(const std::string& host, int port) {
  tunnelTarget_ = host;
  proxyReplyConsumed_ = false;
  return SendBytes("CONNECT " + host + ":" + std::to_string(port) + " HTTP/1.1\r\n\r\n");
}

bool CSccSocket::SendBytes(std::string_view bytes) {
  while (!bytes.empty()) {
    if (fd_ < 0) {
      error_ = kConnectionClosed;
      return false;
    }
    // MSG_NOSIGNAL: a peer that went away is a failed send, not the end of the host program.
    const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) {
      error_ = kConnectionClosed;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

bool CSccSocket::SendWireMessage(WireMessage& message, bool compressionAllowed) {
  wire::AddCompressionMarker(message, compressionAllowed);
  const auto bytes = wire::WriteMessage(message);
  if (!bytes) {
    error_ = "The request cannot be sent: a header holds a line break";
    return false;
  }
  return SendBytes(*bytes);
}

bool CSccSocket::ReadProxyReply() {
  ssize_t received;
  do {
    received = fd_ < 0 ? -1 : ::recv(fd_, receiveBuffer_, kReceiveBufferSize, 0);
  } while (received < 0 && errno == EINTR);
  // A peer that closed the connection ends the read as an error does: waiting on would spin.
  if (received <= 0) {
    error_ = kConnectionClosed;
    return false;
  }
  byteCount_ = static_cast<size_t>(received);
  readPosition_ = 0;
  if (tunnelTarget_.empty() || proxyReplyConsumed_) return true;
  const std::string_view bytes(receiveBuffer_, byteCount_);
  if (bytes.substr(0, 4) != "HTTP") return true;
  const size_t headEnd = bytes.find("\r\n\r\n");
  if (bytes.size() < 12 || bytes.substr(9, 3) != "200") {
    const std::string_view text =
        headEnd == std::string_view::npos ? std::string_view() : bytes.substr(headEnd + 4);
    error_ = text.empty() ? std::string(kProxyFailed) : kProxyReplied + std::string(text);
    return false;
  }
  proxyReplyConsumed_ = true;
  readPosition_ = headEnd == std::string_view::npos ? byteCount_ : headEnd + 4;
  return true;
}

std::unique_ptr<WireMessage> CSccSocket::ReceiveMessage() {
  for (;;) {
    while (readPosition_ < byteCount_) {
      const auto step =
          reader_.Parse(receiveBuffer_ + readPosition_, byteCount_ - readPosition_);
      readPosition_ += step.consumed;
      if (step.status == WireReader::Status::Complete) return reader_.TakeMessage();
      if (step.status == WireReader::Status::Failed) {
        error_ = kConnectionClosed;
        Close();
        return nullptr;
      }
    }
    if (reader_.Failed() || !ReadProxyReply()) return nullptr;
  }
}

}  // namespace scc
