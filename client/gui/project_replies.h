#pragma once

#include <string>

#include "history_dlg.h"
#include "properties_dlg.h"

class MainFrameCore;
class WireMessage;

// The replies that open the reading windows (histories, properties, search results, bug lists)
// and the plain successes of the pin commands. Also the main frame's side of the history window:
// what its buttons ask for goes through the operation bracket and the socket.
class ProjectReplies : public HistoryDlgHost, public PropertiesDlgHost
{
public:
    explicit ProjectReplies(MainFrameCore &frame) : m_frame(frame) {}

    void OnFileHistory(WireMessage &reply, const WireMessage &request, bool final);
    void OnProjectHistory(WireMessage &reply, const WireMessage &request, bool final);
    void OnPinChanged(const WireMessage &reply, const WireMessage &request, bool final);
    void OnProperties(const WireMessage &reply, const WireMessage &request, bool final);
    // Every reply lets an open properties sheet use its buttons again; a 300 to recover or
    // purge also drops the row that request named.
    void OnAnyReply();
    void OnDeletedItemDone(const WireMessage &request, bool final);
    void OnBugList(const WireMessage &reply, bool final);
    // The server wants the bug-tracking account: asked for, then the request goes again with it.
    void OnBugTrackingLoginRequired(const WireMessage &request);

    // HistoryDlgHost
    void GetFileVersion(const std::string &project, const std::string &file, const std::string &version) override;
    void GetByLabel(const std::string &path, const std::string &label) override;
    void SetPin(const std::string &project, const std::string &file, const std::string &version) override;
    void CompareVersions(const std::string &project, const std::string &file, const std::string &first,
                         const std::string &second) override;
    bool ProjectExists(const std::string &path) const override;

    // PropertiesDlgHost
    void RecoverOrPurge(bool purge, const std::string &project, const std::string &file) override;

private:
    void OpenHistory(const std::string &project, const std::string &file, const WireMessage &reply, int pinnedVersion);
    void Send(std::unique_ptr<WireMessage> request, bool reload);

    MainFrameCore &m_frame;
};
