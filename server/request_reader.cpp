#include "request_reader.h"

#include <zlib.h>

#include <algorithm>

#include "wire_codes.h"
#include "wire_number.h"

namespace tvnserver {

namespace {

// The inflated body grows by this much at a time, each step taken from the allowance first.
constexpr size_t kInflateChunk = 256 * 1024;

const char* const kTooLarge =
    "Request refused: its body is larger than the memory the server allows for one request";

bool CarriesBody(int code) {
    switch (code) {
    case wire::AddFile:
    case wire::CheckInFile:
    case wire::ResolveBugs:
        return true;
    default:
        return false;
    }
}

Message FromWire(const WireMessage& wire) {
    Message message;
    message.code = wire.code;
    for (int i = 0; const WireHeader* header = wire.GetHeaderAt(i); ++i)
        message.Add(header->name, header->value);
    return message;
}

enum class Inflated { Whole, Malformed, OverBudget };

// Inflates to exactly `size` bytes. The output is never allowed past `size`, so a body that
// inflates to more than it announced stops there instead of growing on.
Inflated Inflate(const std::string& compressed, size_t size, BodyAllowance& allowance,
                 std::string& out) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return Inflated::Malformed;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    Inflated result = Inflated::Malformed;
    int rc = Z_OK;
    while (rc == Z_OK) {
        // One byte beyond the announced size is room enough to notice a body that is longer.
        const size_t room = std::min(kInflateChunk, size + 1 - out.size());
        if (room == 0) break;
        if (!allowance.Take(room)) {
            result = Inflated::OverBudget;
            break;
        }
        const size_t before = out.size();
        out.resize(before + room);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + before);
        stream.avail_out = static_cast<uInt>(room);
        rc = inflate(&stream, Z_NO_FLUSH);
        out.resize(before + room - stream.avail_out);
        allowance.Give(stream.avail_out);
        if (rc == Z_STREAM_END && out.size() == size) result = Inflated::Whole;
    }
    inflateEnd(&stream);
    return result;
}

}  // namespace

RequestReader::RequestReader(BodyAllowance& allowance)
    : m_allowance(allowance),
      m_wire(std::make_unique<WireReader>(InflateTrigger::OriginalSizeHeader)) {}

RequestReader::Step RequestReader::Fail(Step step, Status status, std::string why) {
    m_failed = true;
    m_error = std::move(why);
    step.status = status;
    return step;
}

RequestReader::Step RequestReader::Parse(const char* data, size_t size) {
    if (m_failed) return Fail(Step{}, Status::Failed, m_error);
    if (size > 0) m_started = true;
    return m_inBody ? BodyStep(data, size) : HeadStep(data, size);
}

RequestReader::Step RequestReader::HeadStep(const char* data, size_t size) {
    WireReader::Step wireStep = m_wire->Parse(data, size);
    Step step{wireStep.consumed, Status::NeedMore};
    if (wireStep.status == WireReader::Status::Failed)
        return Fail(step, Status::Failed, m_wire->Error());
    if (m_wire->Current().HeaderCount() > kMaxHeaders)
        return Fail(step, Status::Failed, "too many header lines");
    if (!wireStep.headDone) return step;
    const WireMessage& head = m_wire->Current();
    m_message = FromWire(head);
    if (wireStep.status == WireReader::Status::Complete) {
        m_wire->TakeMessage();  // starts the wire reader on the next request
        return Finish(step);
    }
    // The wire reader has checked "Content-Length"; from here on the body is read here, and
    // the wire reader starts afresh on the next request.
    m_bodyLeft = static_cast<size_t>(head.bodyLength);
    m_wire = std::make_unique<WireReader>(InflateTrigger::OriginalSizeHeader);
    m_inBody = true;
    m_storeBody = m_keepBodies && CarriesBody(m_message.code);
    if (m_storeBody) {
        // A body that could never fit is refused at once; the bytes of one that could are
        // taken from the allowance as they arrive, so a client that announces much and sends
        // little holds back only what it sent.
        if (m_bodyLeft > m_allowance.Available()) return Fail(step, Status::Refused, kTooLarge);
        m_message.body.reserve(m_bodyLeft);
    }
    return step;
}

RequestReader::Step RequestReader::BodyStep(const char* data, size_t size) {
    const size_t piece = std::min(size, m_bodyLeft);
    Step step{piece, Status::NeedMore};
    if (m_storeBody) {
        if (!m_allowance.Take(piece)) return Fail(step, Status::Refused, kTooLarge);
        m_message.body.append(data, piece);
    }
    m_bodyLeft -= piece;
    if (m_bodyLeft > 0) return step;
    m_inBody = false;
    return Finish(step);
}

RequestReader::Step RequestReader::Finish(Step step) {
    const std::string* original = m_message.Get("Original-Size");
    if (m_storeBody && original && !m_message.body.empty()) {
        std::optional<int32_t> size = wire::ParseByteCount(*original, WireReader::kMaxBodySize);
        if (!size) return Fail(step, Status::Failed, "missing or bad Original-Size");
        // Room is made once, never beyond what the allowance could still give, so the buffer
        // never holds more than is taken from it.
        std::string inflated;
        inflated.reserve(std::min(static_cast<size_t>(*size) + 1, m_allowance.Available()));
        switch (Inflate(m_message.body, static_cast<size_t>(*size), m_allowance, inflated)) {
        case Inflated::Whole:
            break;
        case Inflated::Malformed:
            return Fail(step, Status::Failed, "body does not inflate to Original-Size bytes");
        case Inflated::OverBudget:
            return Fail(step, Status::Refused, kTooLarge);
        }
        m_allowance.Give(m_message.body.size());
        m_message.body = std::move(inflated);
    }
    m_message.hasBody = !m_message.body.empty();
    m_storeBody = false;
    m_started = false;
    step.status = Status::Complete;
    return step;
}

Message RequestReader::Take() {
    Message taken = std::move(m_message);
    m_message = Message();
    return taken;
}

}  // namespace tvnserver
