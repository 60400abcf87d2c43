#include "chunk_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Drain(CChunkBuffer &buffer, size_t piece)
{
    std::string out;
    while (!buffer.IsEmpty()) {
        std::string_view front = buffer.PeekFront();
        size_t n = std::min(piece, front.size());
        out.append(front.substr(0, n));
        buffer.ConsumeFront(n);
    }
    return out;
}

TEST(ChunkBuffer, SmallAppendsShareTheTailUntilItIsFull)
{
    CChunkBuffer buffer;
    buffer.AppendString(std::string(2000, 'a'));
    buffer.AppendString(std::string(47, 'b')); // 2047 < 2048: still the first chunk
    EXPECT_EQ(buffer.ChunkCount(), 1u);
    buffer.AppendString("c"); // 2048 is not strictly below the capacity
    EXPECT_EQ(buffer.ChunkCount(), 2u);
    buffer.AppendString(std::string(5001, 'd')); // a new chunk of 5008 bytes holds it whole
    EXPECT_EQ(buffer.ChunkCount(), 3u);
    EXPECT_EQ(buffer.Size(), 2000u + 47 + 1 + 5001);
    EXPECT_EQ(Drain(buffer, 333),
              std::string(2000, 'a') + std::string(47, 'b') + "c" + std::string(5001, 'd'));
    EXPECT_EQ(buffer.PeekFront().size(), 0u);
}

TEST(ChunkBuffer, AppendBufferMovesTheChunksInOrder)
{
    CChunkBuffer queue;
    queue.AppendString("head;");
    CChunkBuffer body;
    body.AppendString("body bytes");
    queue.AppendBuffer(body);
    EXPECT_TRUE(body.IsEmpty());
    queue.AppendString(";next"); // lands behind the spliced body, not in the first chunk
    EXPECT_EQ(Drain(queue, 3), "head;body bytes;next");

    CChunkBuffer empty;
    CChunkBuffer more;
    more.AppendString("x");
    empty.AppendBuffer(more);
    EXPECT_EQ(Drain(empty, 10), "x");
}

} // namespace
