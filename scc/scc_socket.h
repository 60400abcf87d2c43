#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "wire_message.h"
#include "wire_reader.h"

namespace scc {

// The plug-in's connection: a blocking stream socket, strictly one request and then its replies,
// read on the caller's thread. Nothing here shows anything: a failure leaves its text in
// Error() for the session to show.
class CSccSocket {
 public:
  CSccSocket();
  ~CSccSocket();
  CSccSocket(const CSccSocket&) = delete;
  CSccSocket& operator=(const CSccSocket&) = delete;

  // Connects to host and port (blocking); false when that fails.
  bool Connect(const std::string& host, int port);
  // Asks the HTTP proxy we are connected to for a tunnel to host and port; its reply is taken
  // from the front of the first receive.
  bool SendProxyConnect(const std::string& host, int port);

  // Writes the whole message. With `compressionAllowed` (the setting is on and the server's
  // protocol allows it) every request but the login carries "Use-Compression". False when the
  // send failed or the message cannot be written.
  bool SendWireMessage(WireMessage& message, bool compressionAllowed);
  // Blocks until one whole message has been read; null when the connection failed, closed or
  // sent something that is not a message. Bytes after it stay for the next call.
  std::unique_ptr<WireMessage> ReceiveMessage();

  void Close();
  const std::string& Error() const { return error_; }

 private:
  bool SendBytes(std::string_view bytes);
  // One receive of up to kReceiveBufferSize bytes; the proxy's reply is taken off its front.
  bool ReadProxyReply();

  static constexpr size_t kReceiveBufferSize = 2048;

  int fd_ = -1;
  std::string tunnelTarget_;
  bool proxyReplyConsumed_ = false;
  char receiveBuffer_[kReceiveBufferSize];
  size_t byteCount_ = 0;
  size_t readPosition_ = 0;
  WireReader reader_;
  std::string error_;
};

// Texts of connection failures.
inline constexpr char kConnectionClosed[] = "The connection to the server is closed";
inline constexpr char kProxyReplied[] = "HTTP 代理返回:\n";
inline constexpr char kProxyFailed[] = "通过 HTTP 代理连接到远程服务器出错";

}  // namespace scc
