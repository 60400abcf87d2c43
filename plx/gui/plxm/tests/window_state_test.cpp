#include "window_state.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/settings_store.h"
#include "plxmgui_settings_key.h"

namespace plxm {
namespace {

TEST(WindowStateTest, AStoredRectangleIsClampedToTheVirtualScreen) {
  struct Case {
    const char* why;
    WindowState stored;
    WindowState expected;
  };
  const Case cases[] = {
      {"off the left and far too wide", {-50, 20, 99999, 400}, {0, 20, 1920, 400}},
      {"below the screen and too tall", {10, 5000, 300, 2000}, {10, 1080, 300, 1080}},
      {"negative sizes become empty", {0, 0, -5, -5}, {0, 0, 0, 0}},
      {"inside stays as it was", {100, 100, 800, 600}, {100, 100, 800, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(ClampWindowState(c.stored, 1920, 1080), c.expected);
  }
}

TEST(WindowStateTest, OnlyAStringThatScansAsFourNumbersIsAPlacement) {
  QTemporaryDir dir;
  const std::string file = dir.filePath("hive.reg").toStdString();
  platform::SettingsStore store(file);
  EXPECT_FALSE(LoadWindowState(store, 1920, 1080)) << "nothing stored";
  store.WriteInteger(plxmgui::kToolSettingsKey, "WindowState", 5);
  EXPECT_FALSE(LoadWindowState(store, 1920, 1080)) << "a number is not a placement";
  store.WriteString(plxmgui::kToolSettingsKey, "WindowState", "xywh:1,2,3");
  EXPECT_FALSE(LoadWindowState(store, 1920, 1080)) << "three numbers are not enough";

  SaveWindowState(store, {-50, 20, 99999, 400});
  EXPECT_EQ(store.ReadString(plxmgui::kToolSettingsKey, "WindowState", ""),
            "xywh:-50,20,99999,400");
  EXPECT_EQ(LoadWindowState(store, 1920, 1080), (WindowState{0, 20, 1920, 400}));
}

}  // namespace
}  // namespace plxm
