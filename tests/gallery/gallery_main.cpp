// tvn-gallery: writes a PNG of every registered window for people to look at. Nothing compares
// these pictures; they exist so that a reviewer sees the windows as a user would.
//
//   tvn-gallery [output folder] [name...]
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdio>

#include "gallery_shot.h"

namespace gallery {
std::vector<Shot> &Shots()
{
    static std::vector<Shot> shots;
    return shots;
}
}  // namespace gallery

namespace {

// The factories write settings and state files; they must never reach the user's own.
bool UsePrivateHome(const QTemporaryDir &home)
{
    if (!home.isValid())
        return false;
    const QByteArray path = home.path().toLocal8Bit();
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR", "TVNHOME"}) {
        const QByteArray folder = path + "/" + name;
        QDir().mkpath(QString::fromLocal8Bit(folder));
        qputenv(name, folder);
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!UsePrivateHome(home)) {
        std::fprintf(stderr, "tvn-gallery: cannot make a private home folder\n");
        return 1;
    }
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString outFolder = args.isEmpty() ? QStringLiteral("gallery") : args.first();
    const QStringList only = args.mid(1);
    if (!QDir().mkpath(outFolder)) {
        std::fprintf(stderr, "tvn-gallery: cannot create %s\n", qPrintable(outFolder));
        return 1;
    }

    auto &shots = gallery::Shots();
    std::sort(shots.begin(), shots.end(),
              [](const gallery::Shot &a, const gallery::Shot &b) { return a.name < b.name; });
    int failures = 0;
    for (const gallery::Shot &shot : shots) {
        if (!only.isEmpty() && !only.contains(QString::fromStdString(shot.name)))
            continue;
        std::unique_ptr<QWidget> window = shot.make();
        if (!window) {
            std::fprintf(stderr, "tvn-gallery: %s could not be built\n", shot.name.c_str());
            ++failures;
            continue;
        }
        window->show();
        // Layouts and lazily filled views settle over a few event-loop turns.
        QTest::qWait(50);
        const QString file = outFolder + "/" + QString::fromStdString(shot.name) + ".png";
        if (!window->grab().save(file)) {
            std::fprintf(stderr, "tvn-gallery: cannot write %s\n", qPrintable(file));
            ++failures;
            continue;
        }
        std::printf("%s\n", qPrintable(file));
    }
    return failures == 0 ? 0 : 1;
}
