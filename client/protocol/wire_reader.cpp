#include "wire_reader.h"

#include "wire_header_names.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The code as C's atoi reads it: leading blanks, an optional sign, the digits up to the first
// non-digit, 0 without digits. The line is at most 11 bytes, so the sum cannot overflow 64 bits;
// a value outside 32 bits is reported instead of being wrapped.
std::optional<int32_t> ParseCode(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// A byte count from the peer: optional leading blanks, decimal digits and nothing else, at most
// WireReader::kMaxBodySize. Anything else is refused rather than guessed at.
std::optional<int32_t> ParseSize(const std::string &text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i == text.size())
        return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > WireReader::kMaxBodySize)
            return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

} // namespace

WireReader::WireReader(InflateTrigger trigger)
    : m_trigger(trigger), m_message(std::make_unique<WireMessage>())
{
    m_line.reserve(kLineBufferSize);
}

WireReader::Step WireReader::Fail(Step step, std::string why)
{
    m_failed = true;
    m_error = std::move(why);
    step.status = Status::Failed;
    return step;
}

WireReader::Step WireReader::Parse(const char *data, size_t size)
{
    Step step;
    if (m_failed)
        return Fail(step, m_error);
    if (m_state == 4) {
        step.status = Status::Complete;
        return step;
    }
    if (m_state == 3) {
        WireMessage &message = *m_message;
        size_t piece = std::min<size_t>(size, message.bodyLength - message.bodyPos);
        if (piece == 0)
            return step;
        if (!message.body)
            message.body = AllocateBody(message.bodyLength);
        std::memcpy(message.body.get() + message.bodyPos, data, piece);
        message.bodyPos += static_cast<int32_t>(piece);
        step.consumed = piece;
        step.bodyProgress = piece > 0;
        if (message.bodyPos == message.bodyLength && !Finish())
            return Fail(step, m_error);
        step.status = m_state == 4 ? Status::Complete : Status::NeedMore;
        return step;
    }
    while (step.consumed < size) {
        char c = data[step.consumed++];
        if (c != '\n') {
            size_t limit = m_state == 1 ? kMaxCodeLine : kLineBufferSize;
            if (m_line.size() == limit)
                return Fail(step, m_state == 1 ? "code line too long" : "header line too long");
            m_line.push_back(c);
            continue;
        }
        // Only a carriage return before the line feed belongs to the line end.
        if (!m_line.empty() && m_line.back() == '\r')
            m_line.pop_back();
        if (m_state == 1) {
            if (!EndCodeLine())
                return Fail(step, m_error);
            continue;
        }
        if (!EndHeaderLine(step.headDone))
            return Fail(step, m_error);
        if (step.headDone) {
            step.status = m_state == 4 ? Status::Complete : Status::NeedMore;
            return step;
        }
    }
    return step;
}

bool WireReader::EndCodeLine()
{
    std::optional<int32_t> code = ParseCode(m_line);
    m_line.clear();
    if (!code) {
        m_error = "code out of range";
        return false;
    }
    m_message->code = *code;
    m_state = 2;
    return true;
}

bool WireReader::EndHeaderLine(bool &headDone)
{
    if (m_line.empty()) {
        headDone = true;
        return StartBodyOrFinish();
    }
    auto header = std::make_unique<WireHeader>();
    size_t colon = m_line.find(':');
    if (colon == std::string::npos) {
        header->value = m_line;
    } else {
        header->name = m_line.substr(0, colon);
        header->value = m_line.substr(colon + 1);
    }
    m_line.clear();
    m_message->AddHeader(std::move(header));
    return true;
}

bool WireReader::StartBodyOrFinish()
{
    WireMessage &message = *m_message;
    message.FreeBody();
    if (const std::string *length = message.GetHeader(wire::hdr::ContentLength)) {
        std::optional<int32_t> size = ParseSize(*length);
        if (!size) {
            m_error = "bad Content-Length";
            return false;
        }
        message.bodyLength = *size;
    }
    if (message.bodyLength == 0)
        return Finish();
    m_state = 3;
    return true;
}

bool WireReader::Finish()
{
    WireMessage &message = *m_message;
    const char *trigger = m_trigger == InflateTrigger::UseCompressionHeader ? wire::hdr::UseCompression
                                                                           : wire::hdr::OriginalSize;
    if (message.bodyLength != 0 && message.GetHeader(trigger)) {
        const std::string *originalText = message.GetHeader(wire::hdr::OriginalSize);
        std::optional<int32_t> original = originalText ? ParseSize(*originalText) : std::nullopt;
        if (!original) {
            m_error = "missing or bad Original-Size";
            return false;
        }
        auto inflated = AllocateBody(*original);
        uLongf length = static_cast<uLongf>(*original);
        int rc = uncompress(reinterpret_cast<Bytef *>(inflated.get()), &length,
                            reinterpret_cast<const Bytef *>(message.body.get()),
                            static_cast<uLong>(message.bodyLength));
        if (rc != Z_OK || length != static_cast<uLongf>(*original)) {
            m_error = "body does not inflate to Original-Size bytes";
            return false;
        }
        message.body = std::move(inflated);
        message.bodyLength = message.bodyPos = *original;
    }
    m_state = 4;
    return true;
}

std::unique_ptr<WireMessage> WireReader::TakeMessage()
{
    if (m_state != 4 || m_failed)
        return nullptr;
    m_state = 1;
    return std::exchange(m_message, std::make_unique<WireMessage>());
}

bool WireReader::Feed(std::string_view bytes, std::vector<std::unique_ptr<WireMessage>> &out)
{
    while (true) {
        Step step = Parse(bytes.data(), bytes.size());
        bytes.remove_prefix(step.consumed);
        if (step.status == Status::Failed)
            return false;
        if (step.status == Status::Complete)
            out.push_back(TakeMessage());
        else if (bytes.empty())
            return true;
    }
}
