#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

#include <vector>

#include "plxmgui.h"
#include "plxmgui_body.h"
#include "plxmgui_colors.h"
#include "plxmgui_commands.h"
#include "plxmgui_doc_folder.h"
#include "plxmgui_folder_view.h"
#include "plxmgui_main.h"
#include "plxmgui_props.h"
#include "plxmgui_request.h"
#include "plxmgui_status_bar.h"
#include "plxmgui_toolbar.h"
#include "plxmgui_toolbar_sets.h"
#include "panel_for_test.h"

namespace {

using plxmgui::MainWindow;

// A host that keeps the pairs its main window asks it to open.
class PairHost : public QWidget {
 public:
  std::vector<PlxmguiOpenFilePair> pairs;

 protected:
  bool event(QEvent* event) override {
    if (event->type() >= QEvent::User) {
      pairs.push_back(static_cast<PlxmguiRequestEvent*>(event)->pair);
      return true;
    }
    return QWidget::event(event);
  }
};

void Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

struct Row {
  QString left, status, right;
  bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << '[' << row.left.toStdString() << '|' << row.status.toStdString() << '|'
             << row.right.toStdString() << ']';
}

// Two trees with one entry of every kind, and a link to the left tree's own root that must not
// be walked into.
class FolderViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    Write(Left("same.txt"), "same\n");
    Write(Right("same.txt"), "same\n");
    Write(Left("diff.txt"), "one\n");
    Write(Right("diff.txt"), "two\n");
    Write(Left("mine.txt"), "left\n");
    Write(Right("yours.txt"), "right\n");
    Write(Left("sub/inner.txt"), "in\n");
    Write(Right("sub/inner.txt"), "in\n");
    ASSERT_EQ(symlink(QFile::encodeName(Left("")).constData(),
                      QFile::encodeName(Left("loop")).constData()), 0);
    table_ = PLXMGUI_GetInterface();
    ASSERT_EQ(table_->CreateMainWindow(&host_, 1025, nullptr, &window_), PLXMGUI_OK);
    // Every entry shown to start with, whatever the settings' defaults.
    for (auto key : {plxmgui::WindowProps::HideIdentical, plxmgui::WindowProps::HideSingletons,
                     plxmgui::WindowProps::HideFolders})
      Window().props().Set(key, 0);
    host_.resize(900, 500);
    Window().resize(900, 500);
    host_.show();
  }
  void TearDown() override {
    table_->DestroyMainWindow(window_);
    PLXMGUI_ReleaseInterface(table_);
  }

  QString Left(const char* name) const { return dir_.filePath(QStringLiteral("left/") + name); }
  QString Right(const char* name) const { return dir_.filePath(QStringLiteral("right/") + name); }
  int Open() {
    PanelDescriptor l = PanelFor(dir_.filePath("left")), r = PanelFor(dir_.filePath("right"));
    return table_->OpenFolderDiff(window_, &l, &r);
  }
  MainWindow& Window() const { return *MainWindow::FromHandle(window_); }
  plxmgui::FolderView& View() const {
    return *static_cast<plxmgui::FolderDocument*>(Window().body().CurrentDocument())->View();
  }
  QTableWidget& List() const { return View().List(); }
  std::vector<Row> Rows() const {
    std::vector<Row> rows;
    for (int row = 0; row < List().rowCount(); ++row)
      rows.push_back({List().item(row, 0)->text(), List().item(row, 1)->text(), List().item(row, 2)->text()});
    return rows;
  }
  int RowOf(const QString& name) const {
    for (int row = 0; row < List().rowCount(); ++row)
      if (List().item(row, 0)->text() == name || List().item(row, 2)->text() == name) return row;
    return -1;
  }
  QString Status() const {
    return Window().findChild<plxmgui::StatusBar*>(QStringLiteral("100"))->CountsText();
  }

  QTemporaryDir dir_;
  PairHost host_;
  const PLXMGUI_InterfaceTable* table_ = nullptr;
  PLXMGUI_HWND window_ = nullptr;
};

TEST_F(FolderViewTest, RowsColoursAndCountsOfEveryKindLinksNotFollowed) {
  ASSERT_EQ(Open(), PLXMGUI_OK);
  const std::vector<Row> rows = Rows();
  for (const Row& expected : {Row{"same.txt", "identical", "same.txt"},
                              Row{"diff.txt", "different", "diff.txt"},
                              Row{"mine.txt", "left only", ""}, Row{"", "right only", "yours.txt"},
                              Row{"sub/", "folders", "sub/"},
                              Row{"sub/inner.txt", "identical", "sub/inner.txt"}})
    EXPECT_NE(std::find(rows.begin(), rows.end(), expected), rows.end()) << expected;
  for (const Row& row : rows) EXPECT_FALSE(row.left.startsWith("loop/")) << row;
  const int different = RowOf("diff.txt");
  ASSERT_GE(different, 0);
  for (int column = 0; column < 3; ++column) {
    EXPECT_EQ(List().item(different, column)->foreground().color(),
              plxmgui::Colors().Foreground(plxmgui::kSlotFolderDifferent));
    EXPECT_EQ(List().item(different, column)->background().color(),
              plxmgui::Colors().Background(plxmgui::kSlotFolderDifferent));
  }
  EXPECT_EQ(List().horizontalHeaderItem(0)->text(), "资料夹");
  EXPECT_EQ(List().horizontalHeaderItem(1)->text(), "状态");
  EXPECT_TRUE(Status().startsWith(" 2 相同 / 1 不同 / 1 仅左边 / 1 仅右边 / 1 文件夹 / ")) << Status().toStdString();
}

TEST_F(FolderViewTest, HideTogglesRefillWithoutLosingTheCounts) {
  ASSERT_EQ(Open(), PLXMGUI_OK);
  const QString counts = Status();
  const size_t all = Rows().size();
  Window().DoCommand(plxmgui::kCmdHideIdentical);
  EXPECT_EQ(RowOf("same.txt"), -1);
  EXPECT_EQ(Rows().size(), all - 2);
  Window().DoCommand(plxmgui::kCmdHideSingletons);
  EXPECT_EQ(RowOf("mine.txt"), -1);
  EXPECT_EQ(RowOf("yours.txt"), -1);
  Window().DoCommand(plxmgui::kCmdHideFolders);
  EXPECT_EQ(RowOf("sub/"), -1);
  EXPECT_EQ(Status(), counts) << "hidden entries are still counted";
  Window().DoCommand(plxmgui::kCmdHideIdentical);
  EXPECT_GE(RowOf("same.txt"), 0);
}

TEST_F(FolderViewTest, OnlyPairsOfFilesOpenThroughTheHost) {
  ASSERT_EQ(Open(), PLXMGUI_OK);
  View().OpenRow(RowOf("yours.txt"));
  View().OpenRow(RowOf("sub/"));
  QApplication::processEvents();
  EXPECT_TRUE(host_.pairs.empty());
  View().OpenRow(RowOf("sub/inner.txt"));
  List().selectRow(RowOf("diff.txt"));
  Window().DoCommand(plxmgui::kCmdOpenPair);
  QApplication::processEvents();
  ASSERT_EQ(host_.pairs.size(), 2u);
  EXPECT_FALSE(host_.pairs[0].forceNewWindow);
  EXPECT_EQ(host_.pairs[0].leftPath, Left("sub/inner.txt"));
  EXPECT_EQ(host_.pairs[0].rightPath, Right("sub/inner.txt"));
  EXPECT_EQ(host_.pairs[1].leftPath, Left("diff.txt"));
}

TEST_F(FolderViewTest, ColumnsTheUserDraggedStayWhenTheWindowResizes) {
  ASSERT_EQ(Open(), PLXMGUI_OK);
  const int before = List().columnWidth(0);
  Window().resize(1200, 500);
  EXPECT_GT(List().columnWidth(0), before) << "the view's own widths follow the window";
  List().horizontalHeader()->resizeSection(1, 180);
  const int left = List().columnWidth(0), right = List().columnWidth(2);
  Window().resize(700, 500);
  EXPECT_EQ(List().columnWidth(0), left);
  EXPECT_EQ(List().columnWidth(1), 180);
  EXPECT_EQ(List().columnWidth(2), right);
}

// Which of the six bands show, in band order.
std::vector<bool> BandsShown(MainWindow& window) {
  std::vector<bool> shown;
  for (int band = 0; band < plxmgui::kBandCount; ++band)
    shown.push_back(window.Band(band).isVisibleTo(&window));
  return shown;
}

QAction* Button(MainWindow& window, int band, int code) {
  return window.Band(band).findChild<QAction*>(QString::number(code));
}

TEST_F(FolderViewTest, EachKindOfDocumentShowsItsBandsAndButtons) {
  PanelDescriptor a = PanelFor(Left("diff.txt")), b = PanelFor(Right("diff.txt")),
                  c = PanelFor(Left("mine.txt"));
  ASSERT_EQ(table_->OpenMerge(window_, &a, &b, &c), PLXMGUI_OK);
  EXPECT_EQ(BandsShown(Window()), (std::vector<bool>{true, true, false, true, false, false}));
  ASSERT_EQ(table_->OpenDiff(window_, &a, &b), PLXMGUI_OK);
  EXPECT_EQ(BandsShown(Window()), (std::vector<bool>{true, true, true, false, false, false}));
  EXPECT_TRUE(Button(Window(), plxmgui::kBandFile, plxmgui::kCmdReload)->isEnabled());
  EXPECT_FALSE(Button(Window(), plxmgui::kBandFile, plxmgui::kCmdUndo)->isEnabled());
  Window().DoCommand(plxmgui::kCmdTabWidth2);
  EXPECT_TRUE(Button(Window(), plxmgui::kBandTabWidth, plxmgui::kCmdTabWidth2)->isChecked());
  EXPECT_FALSE(Button(Window(), plxmgui::kBandTabWidth, plxmgui::kCmdTabWidth8)->isChecked());
  ASSERT_EQ(Open(), PLXMGUI_OK);
  EXPECT_EQ(BandsShown(Window()), (std::vector<bool>{false, false, false, false, true, true}));
  EXPECT_TRUE(Button(Window(), plxmgui::kBandFolders, plxmgui::kCmdOpenPair)->isEnabled());
  EXPECT_FALSE(Button(Window(), plxmgui::kBandFolderFilters, plxmgui::kCmdHideFolders)->isChecked());
  Button(Window(), plxmgui::kBandFolderFilters, plxmgui::kCmdHideFolders)->trigger();
  EXPECT_TRUE(Button(Window(), plxmgui::kBandFolderFilters, plxmgui::kCmdHideFolders)->isChecked());
  EXPECT_EQ(RowOf("sub/"), -1) << "the button runs the command";
  EXPECT_EQ(Button(Window(), plxmgui::kBandFolders, plxmgui::kCmdOpenPair)->toolTip(), "打开文件");
}

TEST_F(FolderViewTest, AnUnreadableSubfolderIsAnErrorRow) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  Write(Left("locked/x.txt"), "x\n");
  Write(Right("locked/x.txt"), "x\n");
  ASSERT_TRUE(QFile::setPermissions(Left("locked"), QFileDevice::Permissions()));
  ASSERT_EQ(Open(), PLXMGUI_OK);
  QFile::setPermissions(Left("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const int row = RowOf("locked/");
  ASSERT_GE(row, 0);
  EXPECT_EQ(List().item(row, 1)->text(), "error");
  EXPECT_EQ(RowOf("locked/x.txt"), -1);
}

}  // namespace
