#pragma once

#include "wire_message.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Which header says that a complete body must be inflated. A client inflates a reply that
// carries "Use-Compression"; the server inflates a request exactly when it carries
// "Original-Size", because the graphical client also marks plain bodies with "Use-Compression".
enum class InflateTrigger { UseCompressionHeader, OriginalSizeHeader };

// Cuts a byte stream into messages: bytes in, complete messages or an error out, with the state
// kept between feeds so that a message may arrive in any number of pieces. Pure code without I/O.
//
// Everything that comes from the peer is checked: a code line over 11 bytes, a head line over the
// 2048-byte line buffer, a "Content-Length" or "Original-Size" that is not a plain decimal count
// or exceeds kMaxBodySize, and a body that zlib refuses or that inflates to more than
// "Original-Size" bytes all put the reader into the failed state, which it never leaves; the
// connection must be closed. A body that inflates to fewer bytes is taken with that length.
class WireReader
{
public:
    enum class Status { NeedMore, Complete, Failed };

    // What one call of Parse did.
    struct Step {
        size_t consumed = 0;
        Status status = Status::NeedMore;
        bool headDone = false;     // the head of the current message was completed in this step
        bool bodyProgress = false; // body bytes were copied in this step
    };

    static constexpr size_t kMaxCodeLine = 11;
    static constexpr size_t kLineBufferSize = 2048;
    static constexpr int32_t kMaxBodySize = 256 * 1024 * 1024;

    explicit WireReader(InflateTrigger trigger);

    // Consumes bytes until the head or the whole message is complete, one piece of body has been
    // copied, the bytes run out or the input is found malformed. After Complete, take the message
    // before parsing on; in the Complete and Failed states nothing is consumed.
    Step Parse(const char *data, size_t size);

    // The completed message; the reader starts on a fresh one.
    std::unique_ptr<WireMessage> TakeMessage();

    // Parses all of `bytes`, appending every completed message to `out`; false once failed.
    bool Feed(std::string_view bytes, std::vector<std::unique_ptr<WireMessage>> &out);

    // The message being read (its head is valid once a Step reported headDone).
    const WireMessage &Current() const { return *m_message; }
    // 1 code line, 2 headers, 3 body, 4 complete.
    int State() const { return m_state; }
    bool Failed() const { return m_failed; }
    // Why the reader failed, for logs and tests.
    const std::string &Error() const { return m_error; }

private:
    Step Fail(Step step, std::string why);
    bool EndCodeLine();
    bool EndHeaderLine(bool &headDone);
    bool StartBodyOrFinish();
    bool Finish();

    InflateTrigger m_trigger;
    std::unique_ptr<WireMessage> m_message;
    int m_state = 1;
    bool m_failed = false;
    std::string m_error;
    std::string m_line;
};
