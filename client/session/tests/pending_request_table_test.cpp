#include "pending_request_table.h"
#include "wire_codes.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<WireMessage> Request(int32_t code)
{
    auto request = std::make_unique<WireMessage>();
    request->code = code;
    return request;
}

TEST(PendingRequestTable, IdsCountFromZeroAndAreNeverReused)
{
    PendingRequestTable table;
    EXPECT_EQ(*table.Add(Request(100)).GetHeader("Message-ID"), "0");
    EXPECT_EQ(*table.Add(Request(101)).GetHeader("Message-ID"), "1");
    EXPECT_TRUE(table.Remove(1));
    EXPECT_FALSE(table.Remove(1));
    EXPECT_EQ(table.Find(1), nullptr);
    EXPECT_EQ(*table.Add(Request(102)).GetHeader("Message-ID"), "2");
    EXPECT_EQ(table.Find(2)->code, 102);
    EXPECT_EQ(table.Size(), 2u);
}

TEST(PendingRequestTable, FinalReplyRule)
{
    struct Case {
        int32_t request;
        int32_t reply;
        bool final;
    };
    const Case cases[] = {
        {wire::GetProject, wire::File, false},         {wire::GetProject, wire::FileLocked, false},
        {wire::GetProject, wire::FileInfo, true},      {wire::GetProject, wire::Success, true},
        {wire::CheckOutProject, wire::File, false},    {wire::CheckOutProject, wire::FileLocked, false},
        {wire::CheckOutProject, wire::Success, true},  {wire::ShareProject, wire::File, false},
        {wire::ShareProject, wire::FileInfo, false},   {wire::ShareProject, wire::FileLocked, false},
        {wire::ShareProject, wire::Success, true},     {wire::ShareProject, wire::OperationFailed, true},
        {wire::GetFile, wire::File, true},             {wire::CheckOutFile, wire::FileLocked, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsFinalReply(c.request, c.reply), c.final) << c.request << " " << c.reply;
}

} // namespace
