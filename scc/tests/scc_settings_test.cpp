// The plug-in's settings share the client's file: its own defaults apply to it alone.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "client_settings.h"
#include "platform/protected_data.h"
#include "platform/settings_store.h"
#include "scc_app.h"

namespace {

TEST(SccSettings, OwnDefaultsAreNeverWrittenOverTheClients) {
  QTemporaryDir dir;
  const std::string file = dir.filePath("user.reg").toStdString();
  {
    scc::CSccApp plugin(scc::SccAppFiles{file, dir.filePath("keys").toStdString()});
    EXPECT_EQ(plugin.settings.proxyPort, 8080);
    EXPECT_EQ(plugin.settings.serversToKeep, 5);
    EXPECT_FALSE(plugin.settings.makeFilesReadOnly);
    plugin.SaveSettings();
  }
  platform::SettingsStore store(file);
  platform::ProtectedData protection(dir.filePath("keys").toStdString());
  ClientSettings client(store, protection);
  client.LoadSettings();
  EXPECT_EQ(client.proxyPort, 3124);
  EXPECT_EQ(client.serversToKeep, 16);
  EXPECT_TRUE(client.makeFilesReadOnly);
}

}  // namespace
