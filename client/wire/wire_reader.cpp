#include "wire_reader.h"

#include "wire_header_names.h"
#include "wire_number.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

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
    std::optional<int32_t> code = wire::ParseAtoi(m_line);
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
        std::optional<int32_t> size = wire::ParseByteCount(*length, kMaxBodySize);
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
        std::optional<int32_t> original = originalText ? wire::ParseByteCount(*originalText, kMaxBodySize)
                                                          : std::nullopt;
        if (!original) {
            m_error = "missing or bad Original-Size";
            return false;
        }
        auto inflated = AllocateBody(*original);
        uLongf length = static_cast<uLongf>(*original);
        int rc = uncompress(reinterpret_cast<Bytef *>(inflated.get()), &length,
                            reinterpret_cast<const Bytef *>(message.body.get()),
                            static_cast<uLong>(message.bodyLength));
        // zlib checks the data itself: a body that needs more room than "Original-Size" gives
        // or that is not a whole stream is refused here. One that inflates to fewer bytes is
        // whole, and the inflated count is its length.
        if (rc != Z_OK) {
            m_error = "body does not inflate within Original-Size bytes";
            return false;
        }
        inflated[length] = '\0';
        message.body = std::move(inflated);
        message.bodyLength = message.bodyPos = static_cast<int32_t>(length);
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
