#pragma once

#include <memory>

#include "client_settings.h"
#include "server_socket_options.h"

namespace platform {
class NamedMutex;
class ProtectedData;
class SettingsStore;
}  // namespace platform

// What start-up and exit need from the windows and files of later layers: the main frame
// (which owns connection control) and the record of temporary files.
class ClientAppHooks
{
public:
    virtual ~ClientAppHooks() = default;
    // Creates the main frame with its panes and icons, shows it; false when it cannot be made.
    virtual bool CreateMainFrame() = 0;
    // The last step of start-up: connect to the last server or open the connect dialog.
    virtual void AutoConnect() = 0;
    // Deletes the temporary files and folders recorded during the run.
    virtual void DeleteTemporaryFiles() = 0;
};

// The graphical client's one application object: its settings for the whole run, the
// state-file mutex, start-up and exit.
class CClientApp
{
public:
    // `store` is the current user's settings (one file for client, plug-in and tool);
    // `protection` keeps the stored passwords.
    CClientApp(platform::SettingsStore &store, const platform::ProtectedData &protection);
    ~CClientApp();
    CClientApp(const CClientApp &) = delete;
    CClientApp &operator=(const CClientApp &) = delete;

    // Start-up: program folder, settings, main frame, "TvnMutex", auto-connect. False when the
    // program cannot start.
    bool InitInstance(ClientAppHooks &hooks);
    // Saves the settings, closes "TvnMutex", deletes the recorded temporary files.
    int ExitInstance();

    // The current settings and server capability that the server socket works with; the socket
    // asks for them at every send.
    ServerSocketOptions SocketOptions() const;

    ClientSettings settings;
    // What the server announced; set by the greeting and the login reply, never saved.
    int serverAllowsCompression = 0;   // the Challenge's "Protocol-Version" above 1.0
    bool serverExtendedBuild = false;  // "Extended-Build": shares, branches, password change
    bool serverSupportsPinStatus = false;
    bool serverSupportsBugTracking = false;
    std::unique_ptr<platform::NamedMutex> stateMutex;

private:
    ClientAppHooks *m_hooks = nullptr;
};
