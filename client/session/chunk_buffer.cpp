#include "chunk_buffer.h"

#include <algorithm>
#include <cstring>

void CChunkBuffer::Append(const char *bytes, size_t n)
{
    if (!m_chunks.empty()) {
        BufferChunk &tail = m_chunks.back();
        if (tail.used + n < tail.capacity) {
            std::memcpy(tail.data.get() + tail.used, bytes, n);
            tail.used += n;
            return;
        }
    }
    BufferChunk chunk;
    chunk.capacity = (std::max<size_t>(n, 2048) + 7) / 8 * 8;
    chunk.data = std::make_unique<char[]>(chunk.capacity);
    if (n)
        std::memcpy(chunk.data.get(), bytes, n);
    chunk.used = n;
    m_chunks.push_back(std::move(chunk));
}

std::string_view CChunkBuffer::PeekFront() const
{
    if (m_chunks.empty())
        return {};
    const BufferChunk &front = m_chunks.front();
    return {front.data.get() + front.start, front.used - front.start};
}

void CChunkBuffer::ConsumeFront(size_t n)
{
    if (m_chunks.empty())
        return;
    BufferChunk &front = m_chunks.front();
    front.start += std::min(n, front.used - front.start);
    if (front.start == front.used)
        m_chunks.pop_front();
}

void CChunkBuffer::AppendBuffer(CChunkBuffer &other)
{
    m_chunks.splice(m_chunks.end(), other.m_chunks);
}

size_t CChunkBuffer::Size() const
{
    size_t size = 0;
    for (const BufferChunk &chunk : m_chunks)
        size += chunk.used - chunk.start;
    return size;
}
