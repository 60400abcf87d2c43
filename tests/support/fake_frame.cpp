#include "fake_frame.h"

#include <gtest/gtest.h>

#include "wire_message.h"

namespace tvntest {

namespace {

const char *TrueOrFalse(bool value)
{
    return value ? "true" : "false";
}

}  // namespace

void FakeFrame::DispatchReply(WireMessage &reply, const WireMessage *request, bool)
{
    replies.push_back(reply.code);
    EXPECT_EQ(request, nullptr);
    if (onReply)
        onReply(reply);
}

bool FakeFrame::BeginOperation(bool reload)
{
    calls.push_back(std::string("begin(") + TrueOrFalse(reload) + ")");
    return false;
}

int FakeFrame::EndOperation(bool save, bool reset)
{
    calls.push_back(std::string("end(") + TrueOrFalse(save) + ", " + TrueOrFalse(reset) + ")");
    return 0;
}

bool FakeFrame::RunConnectDialog(ConnectChoice &choice)
{
    ++dialogsShown;
    EXPECT_NE(choice.connections, nullptr);
    shownHost = choice.host;
    shownAutoConnect = choice.autoConnect;
    if (!dialogAnswer)
        return false;
    choice.host = dialogAnswer->host;
    choice.port = dialogAnswer->port;
    choice.autoConnect = dialogAnswer->autoConnect;
    return true;
}

void FakeFrame::OnDisconnected(const char *reason)
{
    disconnects.push_back(reason ? reason : "<none>");
}

}  // namespace tvntest
