// Test main for modules that need Qt: one QApplication for the whole run, always on the
// offscreen platform so that no test opens a window on a developer's desktop or needs a display.
// Prompts expecting nothing are installed for the whole run: a prompt that a test did not script
// fails that test and is answered with Cancel instead of waiting on a window.
#include <QApplication>
#include <gtest/gtest.h>

#include "scripted_prompts.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    tvntest::ScriptedPrompts unexpected;
    return RUN_ALL_TESTS();
}
