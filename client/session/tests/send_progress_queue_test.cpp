#include "send_progress_queue.h"
#include "server_socket_owner.h"
#include "wire_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ProgressOwner : ServerSocketOwner {
    void DispatchReply(WireMessage &, const WireMessage *, bool) override {}
    void LogMessage(const std::string &text) override { events.push_back(text); }
    void SetProgress(double fraction) override { events.push_back("bar " + std::to_string(fraction)); }
    void SetLastCommandCode(int32_t) override {}
    std::vector<std::string> events;
};

TEST(SendProgressQueue, LogsEachUploadOnceAndFillsTheBar)
{
    ProgressOwner owner;
    SendProgressQueue queue(owner);
    queue.Advance(10); // nothing queued: nothing shown
    queue.Add(100, "$/p/a.c", wire::CheckInFile);
    queue.Add(50, "$/p/b.c", wire::AddFile);
    queue.Add(10, "$/p/c.c", wire::ResolveBugs);

    queue.Advance(40);
    queue.Advance(60); // ends exactly at the boundary: b.c is announced once, not twice
    queue.Advance(25);
    queue.Advance(25);
    queue.Advance(10);
    EXPECT_TRUE(queue.IsEmpty());
    const std::vector<std::string> expected = {
        "bar -1.000000", "正在签入文件: $/p/a.c", "bar 0.400000",
        "bar 1.000000",  "添加文件: $/p/b.c",     "bar -1.000000",
        "bar 0.500000",  "bar 1.000000",          "bar -1.000000",
        "bar 1.000000",  "bar -1.000000",
    };
    EXPECT_EQ(owner.events, expected);
}

} // namespace
