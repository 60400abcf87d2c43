#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server_socket_owner.h"
#include "session_control.h"

namespace tvntest {

// The main frame as connection control and the server socket see it: records what it is asked
// to do and answers the connect dialog with `dialogAnswer` (none: cancelled).
class FakeFrame : public ServerSocketOwner, public SessionHost
{
public:
    void DispatchReply(WireMessage &reply, const WireMessage *request, bool final) override;
    void LogMessage(const std::string &text) override { log.push_back(text); }
    void SetProgress(double) override {}
    void SetLastCommandCode(int32_t) override {}

    void ClearViews() override { ++viewsCleared; }
    void DeleteTemporaryFiles() override { ++temporaryFilesDeleted; }
    bool BeginOperation(bool reload) override;
    int EndOperation(bool save, bool reset) override;
    void ForgetStateFileTime() override { ++stateTimeForgotten; }
    void SetRestarted() override { restarted = true; }
    bool RunConnectDialog(ConnectChoice &choice) override;
    void OnDisconnected(const char *reason) override;

    // Runs for every reply, as the reply dispatcher would (for example on the Challenge).
    std::function<void(const WireMessage &reply)> onReply;
    std::vector<int32_t> replies;  // codes of the replies that answer no request
    std::vector<std::string> log;
    std::vector<std::string> calls;        // "begin(false)", "end(false, true)", ...
    std::vector<std::string> disconnects;  // the reasons, "<none>" for none
    int viewsCleared = 0;
    int temporaryFilesDeleted = 0;
    int stateTimeForgotten = 0;
    bool restarted = false;
    int dialogsShown = 0;
    std::string shownHost;
    bool shownAutoConnect = false;
    std::optional<ConnectChoice> dialogAnswer;
};

}  // namespace tvntest
