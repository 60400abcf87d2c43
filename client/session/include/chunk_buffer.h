#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string_view>
#include <utility>

// One piece of a CChunkBuffer. `start` marks bytes already consumed from the front, so that
// sending a large body in small pieces does not move the rest of it after every piece.
struct BufferChunk {
    std::unique_ptr<char[]> data;
    size_t start = 0;
    size_t used = 0;
    size_t capacity = 0;
};

// FIFO byte queue: the socket's send queue. A request body is copied once, into its own chunk,
// and that chunk is spliced onto the queue without another copy.
class CChunkBuffer
{
public:
    // Small appends share the tail chunk; a chunk holds at least 2048 bytes, rounded up to 8.
    void Append(const char *bytes, size_t n);
    void AppendString(std::string_view text) { Append(text.data(), text.size()); }
    // The unconsumed bytes of the first chunk (an empty view when the queue is empty).
    std::string_view PeekFront() const;
    // Drops n bytes (at most the size of PeekFront) from the front.
    void ConsumeFront(size_t n);
    // Moves every chunk of `other` behind the tail; `other` is left empty.
    void AppendBuffer(CChunkBuffer &other);

    bool IsEmpty() const { return m_chunks.empty(); }
    size_t Size() const;
    size_t ChunkCount() const { return m_chunks.size(); }

private:
    std::list<BufferChunk> m_chunks;
};
