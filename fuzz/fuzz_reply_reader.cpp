// Feeds arbitrary bytes to the reply reader, whole and in pieces whose sizes come from the input
// itself, and requires both to agree: the reader must cut a stream the same way however it is
// split, must never crash or leak, and must keep every completed message self-consistent.
#include "wire_reader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Describe(const WireMessage &message)
{
    std::string text = std::to_string(message.code);
    for (int i = 0; const WireHeader *header = message.GetHeaderAt(i); ++i) {
        text += '\n';
        text += header->name;
        text += '\0';
        text += header->value;
    }
    text += '\n';
    text.append(message.Body());
    return text;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Outcome {
    std::vector<std::string> messages;
    bool ok = true;
};

Outcome ReadWhole(InflateTrigger trigger, std::string_view stream)
{
    WireReader reader(trigger);
    std::vector<std::unique_ptr<WireMessage>> messages;
    Outcome outcome;
    outcome.ok = reader.Feed(stream, messages);
    for (const auto &message : messages) {
        Check(message->bodyLength >= 0 && message->bodyLength <= WireReader::kMaxBodySize);
        Check(message->bodyLength == 0 || (message->body && message->body[message->bodyLength] == '\0'));
        outcome.messages.push_back(Describe(*message));
    }
    return outcome;
}

Outcome ReadInPieces(InflateTrigger trigger, std::string_view stream, uint8_t seed)
{
    WireReader reader(trigger);
    Outcome outcome;
    size_t piece = seed % 7 + 1;
    while (outcome.ok) {
        const std::string_view chunk = stream.substr(0, piece);
        size_t used = 0;
        while (true) {
            const WireReader::Step step = reader.Parse(chunk.data() + used, chunk.size() - used);
            used += step.consumed;
            if (step.status == WireReader::Status::Failed) {
                outcome.ok = false;
                break;
            }
            if (step.status == WireReader::Status::Complete)
                outcome.messages.push_back(Describe(*reader.TakeMessage()));
            else if (used == chunk.size())
                break;
        }
        stream.remove_prefix(chunk.size());
        if (stream.empty())
            break;
        piece = piece * 5 % 13 + 1;
    }
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view stream(reinterpret_cast<const char *>(data) + 1, size - 1);
    for (InflateTrigger trigger : {InflateTrigger::UseCompressionHeader, InflateTrigger::OriginalSizeHeader}) {
        const Outcome whole = ReadWhole(trigger, stream);
        const Outcome pieces = ReadInPieces(trigger, stream, data[0]);
        Check(whole.ok == pieces.ok);
        Check(whole.messages == pieces.messages);
    }
    return 0;
}
