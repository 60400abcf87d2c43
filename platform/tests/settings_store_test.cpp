#include "platform/settings_store.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/registry_file_format.h"

namespace platform {
namespace {

const char kKey[] = "SOFTWARE\\Telvane\\Telvane\\Settings";

class SettingsStoreTest : public ::testing::Test {
 protected:
  std::string FileText() const {
    QFile file(QString::fromStdString(path_));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
  }
  // What a fresh reader finds in the file, bypassing the store's in-process cache.
  QSettings::SettingsMap FileValues() const {
    QFile file(QString::fromStdString(path_));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QSettings::SettingsMap map;
    EXPECT_TRUE(ReadRegistryFile(file, map));
    return map;
  }
  void WriteFile(const std::string& text) const {
    ASSERT_TRUE(QDir().mkpath(dir_.filePath("Telvane")));
    QFile file(QString::fromStdString(path_));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
  }

  QTemporaryDir dir_;
  std::string path_ = dir_.filePath("Telvane/HKEY_CURRENT_USER.reg").toStdString();
};

TEST_F(SettingsStoreTest, ValuesKeepTheirTypeInTheExportFile) {
  {
    SettingsStore store(path_);
    store.WriteInteger(kKey, "Window Left", 100);
    store.WriteInteger(kKey, "Sort Column", static_cast<std::uint32_t>(-1));
    store.WriteString(kKey, "Proxy", "C:\\a \"b\" 中文");
    store.WriteString(kKey, "Handle Modified Local Files", "尝试自动合并");
    store.WriteBinary(kKey, "Password0", std::string("\x01\x00\xff", 3));
    store.WriteString("Software\\Orrick\\Twin Mend Tool\\Settings", "FontName", "Mono");
    ASSERT_TRUE(store.Flush());
  }
  const std::string text = FileText();
  EXPECT_EQ(text.rfind("Windows Registry Editor Version 5.00\n", 0), 0u);
  EXPECT_NE(text.find("[HKEY_CURRENT_USER\\SOFTWARE\\Telvane\\Telvane\\Settings]\n"), std::string::npos);
  EXPECT_NE(text.find("\"Window Left\"=dword:00000064\n"), std::string::npos);
  EXPECT_NE(text.find("\"Sort Column\"=dword:ffffffff\n"), std::string::npos);
  EXPECT_NE(text.find("\"Proxy\"=\"C:\\\\a \\\"b\\\" 中文\"\n"), std::string::npos);
  EXPECT_NE(text.find("\"Password0\"=hex:01,00,ff\n"), std::string::npos);
  EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Orrick\\Twin Mend Tool\\Settings]\n"
                      "\"FontName\"=\"Mono\"\n"),
            std::string::npos);

  const QSettings::SettingsMap map = FileValues();
  const QString settings = "HKEY_CURRENT_USER/SOFTWARE/Telvane/Telvane/Settings/";
  EXPECT_EQ(map.value(settings + "Window Left").typeId(), QMetaType::UInt);
  EXPECT_EQ(map.value(settings + "Sort Column").toUInt(), 0xFFFFFFFFu);
  EXPECT_EQ(map.value(settings + "Proxy").typeId(), QMetaType::QString);
  EXPECT_EQ(map.value(settings + "Proxy").toString(), QString::fromUtf8("C:\\a \"b\" 中文"));
  EXPECT_EQ(map.value(settings + "Password0").typeId(), QMetaType::QByteArray);
  EXPECT_EQ(map.value(settings + "Password0").toByteArray(), QByteArray("\x01\x00\xff", 3));
}

TEST_F(SettingsStoreTest, ReadsAnExportFileWithContinuedHexAndSkipsWhatItDoesNotKeep) {
  WriteFile(
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n"
      "; a comment\r\n"
      "[HKEY_CURRENT_USER\\SOFTWARE\\Telvane\\Telvane\\Settings]\r\n"
      "\"Update Minutes\"=dword:0000000a\r\n"
      "\"Password1\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\r\n"
      "  16,17\r\n"
      "\"Multi\"=hex(1):61,00,0a,00,62,00,00,00\r\n"
      "\"Expand\"=hex(2):61,00,00,00\r\n"
      "\"Broken\"=dword:zz\r\n"
      "@=\"default\"\r\n"
      "\"Last Server\"=\"host\"\r\n");
  SettingsStore store(path_);
  EXPECT_EQ(store.ReadInteger(kKey, "Update Minutes", 5), 10);
  const auto password = store.Read(kKey, "Password1");
  ASSERT_TRUE(password);
  EXPECT_EQ(password->type, ValueType::Binary);
  ASSERT_EQ(password->bytes.size(), 24u);
  EXPECT_EQ(password->bytes[23], '\x17');
  EXPECT_EQ(store.ReadString(kKey, "Multi", ""), "a\nb");
  EXPECT_FALSE(store.Read(kKey, "Expand"));
  EXPECT_FALSE(store.Read(kKey, "Broken"));
  EXPECT_EQ(store.ReadString(kKey, "Last Server", ""), "host");
}

TEST_F(SettingsStoreTest, TypedReadsFallBackOnOtherTypesAndDeleteRemoves) {
  SettingsStore store(path_);
  store.WriteString(kKey, "Update Minutes", "10");
  store.WriteInteger(kKey, "Proxy", 7);
  EXPECT_EQ(store.ReadInteger(kKey, "Update Minutes", 5), 5);
  EXPECT_EQ(store.ReadString(kKey, "Proxy", "none"), "none");
  EXPECT_EQ(store.ReadString(kKey, "Missing", "dflt"), "dflt");
  store.Delete(kKey, "Proxy");
  EXPECT_FALSE(store.Read(kKey, "Proxy"));
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(FileText().find("Proxy"), std::string::npos);
}

TEST_F(SettingsStoreTest, TextWithLineBreaksSurvivesTheFile) {
  {
    SettingsStore store(path_);
    store.WriteString(kKey, "Reason", "HTTP 代理返回:\n\"x\"\r\n");
  }
  EXPECT_NE(FileText().find("\"Reason\"=hex(1):"), std::string::npos);
  EXPECT_EQ(FileValues().value("HKEY_CURRENT_USER/SOFTWARE/Telvane/Telvane/Settings/Reason").toString(),
            QString::fromUtf8("HTTP 代理返回:\n\"x\"\r\n"));
}

// The client and the plug-in run in different processes on the same file; each one's flush
// must keep what the other wrote in the meantime.
TEST_F(SettingsStoreTest, FlushKeepsWhatAnotherProcessWroteMeanwhile)
{
  SettingsStore store(path_);
  store.WriteString(kKey, "Last Server", "from client");
  ASSERT_TRUE(store.Flush());
  store.WriteInteger(kKey, "Update Minutes", 9);  // pending in this process

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SettingsStore other(path_);
    other.WriteString(kKey, "Output Status Messages", "Through the IDE");
    _exit(other.Flush() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  ASSERT_TRUE(store.Flush());
  const QSettings::SettingsMap map = FileValues();
  const QString settings = "HKEY_CURRENT_USER/SOFTWARE/Telvane/Telvane/Settings/";
  EXPECT_EQ(map.value(settings + "Output Status Messages").toString(), "Through the IDE");
  EXPECT_EQ(map.value(settings + "Update Minutes").toUInt(), 9u);
  EXPECT_EQ(map.value(settings + "Last Server").toString(), "from client");
  EXPECT_EQ(store.ReadString(kKey, "Output Status Messages", ""), "Through the IDE");
}

TEST(SettingsStoreLocation, CurrentUserFileIsUnderTheConfigHome) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(SettingsStore::CurrentUserFile(),
            std::string(config) + "/Telvane/HKEY_CURRENT_USER.reg");
}

}  // namespace
}  // namespace platform
