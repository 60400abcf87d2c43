#include "client_app.h"

#include "platform/named_mutex.h"

CClientApp::CClientApp(platform::SettingsStore &store, const platform::ProtectedData &protection)
    : settings(store, protection)
{
}

CClientApp::~CClientApp() = default;

ServerSocketOptions CClientApp::SocketOptions() const
{
    ServerSocketOptions options;
    options.endOfLine = settings.endOfLine;
    options.useCompression = settings.useCompression;
    options.serverAllowsCompression = serverAllowsCompression != 0;
    options.useHttpProxy = settings.useHttpProxy;
    options.proxyHost = settings.proxy;
    options.proxyPort = settings.proxyPort;
    return options;
}

bool CClientApp::InitInstance(ClientAppHooks &hooks)
{
    // Sockets and OLE need no start-up here; the settings store is the registry.
    m_hooks = &hooks;
    serverAllowsCompression = 0;
    settings.programFolder = ClientSettings::FindProgramFolder();
    settings.LoadSettings();
    if (!hooks.CreateMainFrame())
        return false;
    stateMutex = std::make_unique<platform::NamedMutex>("TvnMutex");
    hooks.AutoConnect();
    return true;
}

int CClientApp::ExitInstance()
{
    settings.SaveSettings();
    stateMutex.reset();
    if (m_hooks)
        m_hooks->DeleteTemporaryFiles();
    return 0;
}
