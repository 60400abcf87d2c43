// The options sheet: every page's settings reach the settings file, the machine-wide provider
// switch is written only when changed, and the file-group editor keeps what it is given.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "about_dlg.h"
#include "client_settings.h"
#include "file_groups.h"
#include "hyper_link.h"
#include "options_dlg.h"
#include "platform/protected_data.h"
#include "platform/settings_store.h"
#include "scripted_prompts.h"

using client_options::COptionsDlg;

namespace {

template <class Control>
Control &Get(QWidget &root, int id)
{
    auto *control = root.findChild<Control *>(QString::number(id));
    if (!control)
        throw std::runtime_error("no control " + std::to_string(id));
    return *control;
}

class OptionsTest : public ::testing::Test
{
protected:
    OptionsTest()
    {
        qputenv("TVN_MACHINE_SETTINGS", MachineFile().toLocal8Bit());
        Reload();
    }

    QString MachineFile() const { return dir.filePath("machine.reg"); }
    std::string UserFile() const { return dir.filePath("user.reg").toStdString(); }

    void Reload()
    {
        settings.reset();
        store = std::make_unique<platform::SettingsStore>(UserFile());
        settings = std::make_unique<ClientSettings>(*store, protection);
        settings->LoadSettings();
    }

    // Opens the sheet, shows the page with this template id and lets `change` work on it, then
    // presses the sheet's button `button` ("1" OK, "2" Cancel).
    void RunSheet(const char *pageId, const std::function<void(QWidget &)> &change,
                  const char *button = "1")
    {
        platform::SettingsStore machine(MachineFile().toStdString(),
                                        platform::SettingsStore::Hive::LocalMachine);
        client_options::OptionsContext context;
        context.serverAllowsCompression = true;
        context.machineSettings = &machine;
        COptionsDlg sheet(*settings, context);
        sheet.show();
        auto *tabs = sheet.Tabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->objectName() == pageId)
                tabs->setCurrentIndex(i);
        QWidget &page = *tabs->currentWidget();
        ASSERT_EQ(page.objectName().toStdString(), pageId);
        change(page);
        Get<QPushButton>(sheet, std::stoi(button)).click();
    }

    void SaveAndReload()
    {
        ASSERT_TRUE(settings->SaveSettings());
        Reload();
    }

    tvntest::ScriptedPrompts prompts;
    QTemporaryDir dir;
    platform::ProtectedData protection{dir.filePath("keys").toStdString()};
    std::unique_ptr<platform::SettingsStore> store;
    std::unique_ptr<ClientSettings> settings;
};

void SetEdit(QWidget &page, int id, const char *text)
{
    Get<QLineEdit>(page, id).setText(QString::fromUtf8(text));
}

void Toggle(QWidget &page, int id)
{
    Get<QCheckBox>(page, id).click();
}

TEST_F(OptionsTest, EveryPageWritesItsSettings)
{
    const bool recurse = settings->recurseProjects;
    const bool userColumn = settings->viewUserColumn;
    const bool checksums = settings->useChecksums;
    const bool deploy = settings->projectDeploy;
    const bool systemProgram = !settings->useDefaultSystemApplicationForEdit;
    RunSheet("159", [](QWidget &page) {
        Toggle(page, 1089);  // keep-alive on
        SetEdit(page, 1090, "7");
        Get<QComboBox>(page, 1075).setCurrentIndex(2);
        Toggle(page, 1050);
    });
    RunSheet("160", [](QWidget &page) {
        Toggle(page, 1029);
        SetEdit(page, 1031, "12");
        SetEdit(page, 1037, "99");
        Toggle(page, 1177);
    });
    RunSheet("161", [](QWidget &page) {
        Toggle(page, 1101);
        Get<QComboBox>(page, 1059).setCurrentIndex(1);
        Get<QComboBox>(page, 1079).setCurrentIndex(1);
        Get<QComboBox>(page, 1165).setCurrentIndex(1);
    });
    RunSheet("168", [](QWidget &page) {
        Toggle(page, 1050);
        SetEdit(page, 1077, "proxy.example");
        SetEdit(page, 1078, "8088");
    });
    RunSheet("172", [](QWidget &page) {
        Toggle(page, 1205);
        SetEdit(page, 1061, "/usr/bin/meld");
        SetEdit(page, 1089, "/opt/merge tool");
    });
    RunSheet("176", [](QWidget &page) { Toggle(page, 1121); });
    SaveAndReload();

    const ClientSettings &s = *settings;
    EXPECT_TRUE(s.sendKeepAlive);
    EXPECT_EQ(s.keepAliveUpdateMinutes, 7);
    EXPECT_EQ(s.doubleClickFiles, "编辑文件");
    EXPECT_EQ(s.recurseProjects, !recurse);
    EXPECT_EQ(s.updateMinutes, 12);
    EXPECT_EQ(s.mwSaveLines, 99);
    EXPECT_EQ(s.viewUserColumn, !userColumn);
    EXPECT_EQ(s.useChecksums, !checksums);
    EXPECT_EQ(s.setTimeLocalFiles, "Check In");
    EXPECT_EQ(s.endOfLine, "Unix EOL (\\n)");
    EXPECT_EQ(s.handleModifiedLocalFiles, "不覆盖, 稍后合并");
    EXPECT_TRUE(s.useHttpProxy);
    EXPECT_EQ(s.proxy, "proxy.example");
    EXPECT_EQ(s.proxyPort, 8088);
    // The box means "the system's program"; the setting means "the configured program".
    EXPECT_EQ(s.useDefaultSystemApplicationForEdit, systemProgram);
    EXPECT_EQ(s.diffProgram, "/usr/bin/meld");
    EXPECT_EQ(s.mergeProgram, "/opt/merge tool");
    EXPECT_EQ(s.projectDeploy, !deploy);
}

TEST_F(OptionsTest, NumbersAreCheckedAndZeroMinutesTurnTheTimersOff)
{
    // 1001 minutes: the range message, the sheet stays open; Cancel then leaves everything.
    prompts.ExpectMessage([](const std::string &text, unsigned) {
        EXPECT_NE(text.find("1000"), std::string::npos) << text;
        return ui::IdOk;
    });
    const int minutes = settings->updateMinutes;
    RunSheet("160", [](QWidget &page) { SetEdit(page, 1031, "1001"); });
    EXPECT_EQ(settings->updateMinutes, minutes);

    RunSheet("160", [](QWidget &page) {
        if (!Get<QCheckBox>(page, 1029).isChecked())
            Toggle(page, 1029);
        SetEdit(page, 1031, "0");
    });
    EXPECT_FALSE(settings->updateFileList);
    RunSheet("159", [](QWidget &page) {
        if (!Get<QCheckBox>(page, 1089).isChecked())
            Toggle(page, 1089);
        SetEdit(page, 1090, "0");
    });
    EXPECT_FALSE(settings->sendKeepAlive);
    RunSheet("168", [](QWidget &page) { SetEdit(page, 1078, "eighty"); });
    EXPECT_EQ(settings->proxyPort, 0);
}

TEST_F(OptionsTest, OnlyShownPagesStoreAndCancelStoresNothing)
{
    const std::string proxy = settings->proxy;
    RunSheet("168", [](QWidget &page) { SetEdit(page, 1077, "changed.example"); }, "2");
    EXPECT_EQ(settings->proxy, proxy);
    // A page never shown must not write back the copy it took when the sheet was built.
    RunSheet("168", [this](QWidget &) { settings->mwSaveLines = 321; });
    EXPECT_EQ(settings->mwSaveLines, 321);
}

TEST_F(OptionsTest, ProviderIsWrittenOnlyWhenTheSwitchChanges)
{
    {
        platform::SettingsStore machine(MachineFile().toStdString(),
                                        platform::SettingsStore::Hive::LocalMachine);
        machine.WriteString(client_options::kProviderKey, client_options::kProviderValueName,
                            "Software\\Someone\\Else");
        ASSERT_TRUE(machine.Flush());
    }
    const auto provider = [this] {
        platform::SettingsStore machine(MachineFile().toStdString(),
                                        platform::SettingsStore::Hive::LocalMachine);
        return machine.ReadString(client_options::kProviderKey, client_options::kProviderValueName, "");
    };
    RunSheet("159", [](QWidget &page) { Toggle(page, 1048); });  // another option only
    EXPECT_EQ(provider(), "Software\\Someone\\Else");
    RunSheet("159", [](QWidget &page) { Toggle(page, 1133); });
    EXPECT_EQ(provider(), client_options::kThisProvider);
    RunSheet("159", [](QWidget &page) { EXPECT_TRUE(Get<QCheckBox>(page, 1133).isChecked()); });
    EXPECT_EQ(provider(), client_options::kThisProvider);
    RunSheet("159", [](QWidget &page) { Toggle(page, 1133); });
    EXPECT_EQ(provider(), client_options::kOtherProvider);
}

TEST(FileGroups, ParseAndFormat)
{
    const std::vector<FileGroup> groups =
        ParseFileTypes(" 所有文件(*.*),Visual C++(*.cpp;*.h) ,Broken");
    ASSERT_EQ(groups.size(), 2u);  // the third group has no parentheses: reading stops there
    EXPECT_EQ(groups[0].name, "所有文件");
    EXPECT_EQ(groups[1].patterns, "*.cpp;*.h");
    EXPECT_EQ(FormatFileTypes({{"Text", "*.txt,*.md"}, {"C", "*.c"}}), "Text(*.txt;*.md), C(*.c)");
    EXPECT_EQ(ParseFileTypes(FormatFileTypes(groups)).size(), 2u);
    for (const char *bad : {"a(b", "a,b", "", "  "})
        EXPECT_FALSE(IsValidFileGroupName(bad)) << bad;
    EXPECT_TRUE(IsValidFileGroupName("Web pages"));
}

TEST_F(OptionsTest, FileGroupEditorAddsEditsAndDeletes)
{
    settings->fileTypes = "Text(*.txt), Code(*.cpp)";
    const auto addGroup = [this](const char *name) {
        prompts.ExpectDialog("174", [name](QDialog &dialog) {
            Get<QLineEdit>(dialog, 1095).setText(QString::fromUtf8(name));
            Get<QPushButton>(dialog, 1).click();
            return dialog.result();
        });
    };
    addGroup("bad(name");  // refused: the dialog stays open, so it never ends with OK
    prompts.ExpectMessage("文件组名称不能包含“(”或“,”");
    addGroup("text");      // differs only in case: nothing added
    addGroup("Web");
    RunSheet("173", [](QWidget &page) {
        auto &list = Get<QListWidget>(page, 1092);
        Get<QPushButton>(page, 1093).click();
        Get<QPushButton>(page, 1093).click();
        EXPECT_EQ(list.count(), 2);
        Get<QPushButton>(page, 1093).click();
        ASSERT_EQ(list.count(), 3);
        EXPECT_EQ(list.currentRow(), 2);
        SetEdit(page, 1027, "*.html,*.css");
        list.setCurrentRow(0);
        EXPECT_EQ(Get<QLineEdit>(page, 1027).text().toStdString(), "*.txt");
        Get<QPushButton>(page, 1094).click();  // deletes Text
        EXPECT_EQ(list.count(), 2);
        EXPECT_TRUE(Get<QLineEdit>(page, 1027).text().isEmpty());
    });
    EXPECT_EQ(settings->fileTypes, "Code(*.cpp), Web(*.html;*.css)");
}

TEST(AboutBox, LinksOpenThroughTheDesktopOpener)
{
    CAboutDlg dialog;
    dialog.show();
    auto &link = Get<CHyperLink>(dialog, CAboutDlg::kIdSiteLink);
    std::vector<std::string> opened;
    link.SetOpener([&](const std::string &target) {
        opened.push_back(target);
        return 33;
    });
    QTest::mouseClick(&link, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), link.GetTarget());
    EXPECT_TRUE(link.IsVisited());
}

}  // namespace
