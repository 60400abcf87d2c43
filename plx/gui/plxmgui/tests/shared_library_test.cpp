// The shared library as a host loads it: by name, with only its two C exports.
#include <dlfcn.h>

#include <QWidget>
#include <gtest/gtest.h>

#include "plxmgui.h"

namespace {

TEST(SharedLibraryTest, TheTwoExportsGiveTheTableAndItChecksItsArguments) {
  void* library = dlopen(PLXMGUI_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  using Get = const PLXMGUI_InterfaceTable* (*)();
  using Release = void (*)(const PLXMGUI_InterfaceTable*);
  const auto get = reinterpret_cast<Get>(dlsym(library, "PLXMGUI_GetInterface"));
  const auto release = reinterpret_cast<Release>(dlsym(library, "PLXMGUI_ReleaseInterface"));
  ASSERT_TRUE(get && release);
  EXPECT_EQ(dlsym(library, "_ZN7plxmgui5PropsEv"), nullptr) << "internals stay private";

  const PLXMGUI_InterfaceTable* table = get();
  QWidget host;
  PLXMGUI_HWND window = nullptr;
  ASSERT_EQ(table->CreateMainWindow(&host, PLXMGUI_SHELL_WINDOW_ID, nullptr, &window), PLXMGUI_OK);
  EXPECT_EQ(table->QueryCommand(window, PLXMGUI_CMD_OPTIONS), PLXMGUI_OK);
  EXPECT_EQ(table->QueryCommand(&host, PLXMGUI_CMD_OPTIONS), PLXMGUI_BAD_ARGUMENT);
  EXPECT_EQ(table->DestroyMainWindow(window), PLXMGUI_OK);
  release(table);
  dlclose(library);
}

}  // namespace
