// tvn: the graphical client.
#include <QApplication>

#include <memory>

#include "client_app.h"
#include "main_frame.h"
#include "platform/app_data_folder.h"
#include "platform/protected_data.h"
#include "platform/qt_prompts.h"
#include "platform/settings_store.h"

namespace {

// Start-up and exit steps that need the window.
class ClientHooks : public ClientAppHooks
{
public:
    explicit ClientHooks(CClientApp &app) : m_app(app) {}

    bool CreateMainFrame() override
    {
        m_frame = std::make_unique<CMainFrame>(m_app);
        m_frame->show();
        return true;
    }
    void AutoConnect() override
    {
        m_frame->Core().openedByConnectCommand = false;
        m_frame->Core().Session().AutoConnect();
    }
    void DeleteTemporaryFiles() override { m_frame->Core().DeleteTemporaryFiles(); }

private:
    CClientApp &m_app;
    std::unique_ptr<CMainFrame> m_frame;
};

}  // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Telvane"));
    ui::QtPrompts prompts;
    ui::InstallPrompts(&prompts);

    platform::SettingsStore store;
    const platform::ProtectedData protection(platform::ProductDataFolder() + "/keys");
    CClientApp app(store, protection);
    ClientHooks hooks(app);
    if (!app.InitInstance(hooks))
        return 1;
    const int result = application.exec();
    app.ExitInstance();
    return result;
}
