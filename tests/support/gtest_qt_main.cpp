// Test main for modules that need Qt: one QApplication for the whole run, always on the
// offscreen platform so that no test opens a window on a developer's desktop or needs a display.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
