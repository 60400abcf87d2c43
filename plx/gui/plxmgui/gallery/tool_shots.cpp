// The diff and merge tool's windows in the gallery.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

#include "command_line.h"
#include "command_line_split.h"
#include "gallery_shot.h"
#include "plxcore.h"
#include "plxmgui.h"
#include "plxmgui_body.h"
#include "plxmgui_doc_files.h"
#include "plxmgui_file_view.h"
#include "plxmgui_global_props.h"
#include "plxmgui_main.h"
#include "plxmgui_options_dialog.h"
#include "tool_shell.h"
#include "tool_window.h"
#include "usage_dialog.h"

namespace {

// One shell for the gallery's run: the interface stays referenced while its windows exist.
plxm::ToolShell& GalleryShell() {
  static const PLXMGUI_InterfaceTable* table = PLXMGUI_GetInterface();
  static plxm::ToolShell shell(*table);
  return shell;
}

const gallery::ShotRegistration emptyToolWindow("plxm-main-window-empty", [] {
  return std::unique_ptr<QWidget>(GalleryShell().NewWindow());
});

// Seeded files: a program in three versions, changed on both sides and once in conflict.
QString Seed(const char* name, const QByteArray& text) {
  static QTemporaryDir dir;
  const QString path = dir.filePath(QString::fromLatin1(name));
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(text);
  return path;
}

const QByteArray kOriginal =
    "#include <stdio.h>\n\nint main(void)\n{\n    int total = 0;\n    for (int i = 0; i < 10; i++)\n"
    "        total += i;\n    printf(\"%d\\n\", total);\n    return 0;\n}\n\n/* 合计 */\n";
const QByteArray kModified =
    "#include <stdio.h>\n#include <stdlib.h>\n\nint main(void)\n{\n    long total = 0;\n"
    "    for (int i = 0; i < 10; i++)\n        total += i;\n    printf(\"%ld\\n\", total);\n"
    "    return 0;\n}\n\n/* 合计 */\n";
const QByteArray kLatest =
    "#include <stdio.h>\n\nint main(void)\n{\n    unsigned total = 0;\n    for (int i = 0; i < 20; i++)\n"
    "        total += i;\n    printf(\"%d\\n\", total);\n    return 0;\n}\n";

std::unique_ptr<QWidget> Opened(const QStringList& arguments) {
  plxm::ToolWindow* window = GalleryShell().NewWindow();
  if (window) GalleryShell().OpenCommandLine(*window, plxm::JoinCommandLine(arguments));
  return std::unique_ptr<QWidget>(window);
}

const gallery::ShotRegistration twoWayDiff("plxm-diff-two-files", [] {
  return Opened({"plxm", Seed("total.c", kOriginal), Seed("total-new.c", kModified)});
});

const gallery::ShotRegistration threeWayMerge("plxm-merge-three-files", [] {
  return Opened({"plxm", "/ro1", "/ro3", "/title1:Your working version", "/title2:Merge Result",
                 "/title3:Latest version on server", Seed("mine.c", kModified),
                 Seed("base.c", kOriginal), Seed("theirs.c", kLatest)});
});

// The merge with its result edited: the centre's bar says modified, the outer ones read-only. The
// engine is asked directly, as the tool's own merge command would show its result dialog.
std::unique_ptr<QWidget> EditedMerge(int width) {
  std::unique_ptr<QWidget> window =
      Opened({"plxm", "/ro1", "/ro3", QStringLiteral("/result:") + Seed("merged.c", ""),
              Seed("mine.c", kModified), Seed("base.c", kOriginal), Seed("theirs.c", kLatest)});
  auto* tool = static_cast<plxm::ToolWindow*>(window.get());
  if (plxmgui::MainWindow* main = plxmgui::MainWindow::FromHandle(tool->MainWindowHandle())) {
    if (auto* document = dynamic_cast<plxmgui::FileDocument*>(main->body().CurrentDocument())) {
      plx_auto_merge_result_t result{};
      svn_error_clear(plxcore_plx_auto_merge(document->Engine(), &result));
      if (document->View()) document->View()->Refresh();
    }
  }
  window->resize(width, 420);
  return window;
}

const gallery::ShotRegistration editedMerge("plxm-merge-indicators", [] { return EditedMerge(1000); });
// Too narrow for every band on one row, and for the status bar's counts.
const gallery::ShotRegistration narrowMerge("plxm-merge-narrow", [] { return EditedMerge(330); });

// Two seeded trees with an entry of every kind.
QString SeedTree(const char* root) {
  const QString left = QStringLiteral("left/"), right = QStringLiteral("right/");
  static QTemporaryDir trees;
  const auto write = [](const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text);
  };
  if (!QDir(trees.filePath(left)).exists()) {
    write(trees.filePath(left + "total.c"), kOriginal);
    write(trees.filePath(right + "total.c"), kModified);
    write(trees.filePath(left + "README"), "合计\n");
    write(trees.filePath(right + "README"), "合计\n");
    write(trees.filePath(left + "Makefile"), "all:\n");
    write(trees.filePath(right + "CHANGES"), "none\n");
    write(trees.filePath(left + "doc/guide.txt"), "guide\n");
    write(trees.filePath(right + "doc/guide.txt"), "guide, revised\n");
  }
  return trees.filePath(QString::fromLatin1(root));
}

const gallery::ShotRegistration folderDiff("plxm-diff-two-folders", [] {
  return Opened({"plxm", SeedTree("left"), SeedTree("right")});
});

// Every page of the options dialog, each shown as the dialog opens on it.
std::unique_ptr<QWidget> OptionsOn(int page) {
  GalleryShell();  // holds the settings
  plxmgui::Props().Set(plxmgui::Options_Dialog_Tab, page);
  return std::make_unique<plxmgui::OptionsDialog>(nullptr);
}

const gallery::ShotRegistration optionsPages[] = {
    {"plxm-options-201-folder-filters", [] { return OptionsOn(201); }},
    {"plxm-options-202-folder-compare", [] { return OptionsOn(202); }},
    {"plxm-options-203-file-compare", [] { return OptionsOn(203); }},
    {"plxm-options-204-file-display", [] { return OptionsOn(204); }},
    {"plxm-options-206-encodings", [] { return OptionsOn(206); }},
    {"plxm-options-207-folder-colours", [] { return OptionsOn(207); }},
    {"plxm-options-208-file-colours", [] { return OptionsOn(208); }},
};

const gallery::ShotRegistration usageDialog("plxm-usage-dialog", [] {
  const QStringList arguments = {"plxm", "/ro3", "-bogus-option", "left.txt", "right.txt"};
  const QString messages =
      QStringLiteral("Unknown argument: '-bogus-option' -- Argument Ignored.\r\n"
                     "Not enough Pathnames -- Cannot Continue.\r\n");
  return std::unique_ptr<QWidget>(new plxm::UsageDialog(nullptr, messages, arguments));
});

}  // namespace
