// gui_get_bench <projects> <files-per-project> <file-bytes> <work-folder>: starts tvnserver with
// that many projects of that many files below $/bench, then drives the graphical client's window
// offscreen through a get of the latest versions of $/bench (recursive) into an empty working
// folder and prints the milliseconds from the command to the end of its operation.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "client_app.h"
#include "main_frame.h"
#include "platform/named_mutex.h"
#include "platform/prompts.h"
#include "platform/protected_data.h"
#include "platform/settings_store.h"
#include "project_view.h"
#include "test_server.h"
#include "wire_test_client.h"

namespace {

// Answers the connect, login and working-folder dialogs; every other prompt is an error.
class BenchPrompts : public ui::Prompts
{
public:
    BenchPrompts(int port, std::string password, std::string folder)
        : m_port(port), m_password(std::move(password)), m_folder(std::move(folder))
    {
    }
    int Message(const std::string &text, unsigned, const std::string &) override
    {
        std::fprintf(stderr, "gui_get_bench: unexpected message: %s\n", text.c_str());
        ++unexpected;
        return ui::IdOk;
    }
    int RunModal(QDialog &dialog) override
    {
        const std::string id = dialog.objectName().toStdString();
        if (id == "130") {
            Fill(dialog, "1096", "127.0.0.1");
            Fill(dialog, "1097", std::to_string(m_port));
        } else if (id == "131") {
            Fill(dialog, "1002", "alice");
            Fill(dialog, "1003", m_password);
        } else if (id == "133") {
            Fill(dialog, "1006", m_folder);
        } else {
            std::fprintf(stderr, "gui_get_bench: unexpected dialog %s\n", id.c_str());
            ++unexpected;
            return ui::IdCancel;
        }
        dialog.findChild<QPushButton *>("1")->click();
        return dialog.result();
    }
    std::optional<std::string> FileName(const ui::FileNameSpec &) override { return std::nullopt; }
    bool ShiftHeld() override { return false; }
    void Beep() override {}

    int unexpected = 0;

private:
    static void Fill(QDialog &dialog, const char *id, const std::string &text)
    {
        if (auto *edit = dialog.findChild<QLineEdit *>(id))
            edit->setText(QString::fromStdString(text));
        else if (auto *combo = dialog.findChild<QComboBox *>(id))
            combo->setEditText(QString::fromStdString(text));
    }

    int m_port;
    std::string m_password;
    std::string m_folder;
};

bool WaitFor(const std::function<bool()> &done, int seconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool Seed(const tvntest::TestServer &server, int projects, int files, int bytes)
{
    tvntest::WireTestClient client(server.Port());
    if (client.Login("alice", server.Password())->code != 300)
        return false;
    if (client.Call(103, {{"Project", "$/bench"}})->code != 300)
        return false;
    const std::string body(static_cast<size_t>(bytes), 'x');
    for (int p = 0; p < projects; ++p) {
        char project[32];
        std::snprintf(project, sizeof project, "$/bench/p%02d", p);
        if (client.Call(103, {{"Project", project}})->code != 300)
            return false;
        for (int f = 0; f < files; ++f) {
            const auto added = client.Call(104, {{"Project", project}, {"File", "f" + std::to_string(f) + ".txt"},
                                                 {"Mod Time", "01/02/2026 10:00"}},
                                           body);
            if (!added || added->code != 303)
                return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: gui_get_bench <projects> <files-per-project> <file-bytes> <work-folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int projects = std::atoi(argv[1]);
    const int files = std::atoi(argv[2]);
    const int bytes = std::atoi(argv[3]);
    const std::string folder = argv[4];
    std::filesystem::create_directories(folder);

    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    QApplication qapp(argc, argv);

    tvntest::TestServer server;
    if (!Seed(server, projects, files, bytes)) {
        std::fprintf(stderr, "gui_get_bench: could not seed the server\n");
        return 1;
    }
    BenchPrompts prompts(server.Port(), server.Password(), folder);
    ui::InstallPrompts(&prompts);
    platform::SettingsStore store(home.filePath("HKEY_CURRENT_USER.reg").toStdString());
    platform::ProtectedData protection(home.filePath("keys").toStdString());
    CClientApp app(store, protection);
    app.settings.LoadSettings();
    app.settings.projectGetLatestVersion = false;
    app.settings.recurseProjects = true;
    app.stateMutex = std::make_unique<platform::NamedMutex>("TvnMutex");
    CMainFrame frame(app);
    MainFrameCore &core = frame.Core();
    const auto idle = [&] { return core.BusyLevel() == 0; };

    core.RunCommand(IdConnectToServer);
    if (!WaitFor([&] { return core.Session().loggedIn; }, 30) || !WaitFor(idle, 60) ||
        !frame.ProjectView().SelectPath("$/bench") || !WaitFor(idle, 60)) {
        std::fprintf(stderr, "gui_get_bench: could not log in and select $/bench\n");
        return 1;
    }
    core.SetFocusedPane(FocusedPane::ProjectTree);
    core.RunCommand(IdSetWorkingFolder);

    QElapsedTimer timer;
    timer.start();
    core.RunCommand(IdGetLatestVersion);
    if (!WaitFor(idle, 600)) {
        std::fprintf(stderr, "gui_get_bench: the get did not end\n");
        return 1;
    }
    const qint64 ms = timer.elapsed();
    size_t written = 0;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
        written += entry.is_regular_file() ? 1 : 0;
    ui::InstallPrompts(nullptr);
    if (written != static_cast<size_t>(projects * files) || prompts.unexpected) {
        std::fprintf(stderr, "gui_get_bench: %zu files written, %d expected\n", written, projects * files);
        return 1;
    }
    std::printf("get-ms: %lld\nfiles: %zu\n", static_cast<long long>(ms), written);
    return 0;
}
