#include "plxmgui_change_menu.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "plxcore.h"
#include "plxmgui.h"
#include "plxmgui_body.h"
#include "plxmgui_doc_files.h"
#include "plxmgui_file_view.h"
#include "plxmgui_gutter.h"
#include "plxmgui_main.h"
#include "plxmgui_text_pane.h"
#include "panel_for_test.h"
#include "scripted_prompts.h"

namespace plxmgui {
namespace {

std::vector<int> Ids(const ChangeMenu& menu) {
  std::vector<int> ids;
  for (const ChangeMenuEntry& entry : menu.entries) ids.push_back(entry.id);
  return ids;
}

bool Enabled(const ChangeMenu& menu, int id) {
  for (const ChangeMenuEntry& entry : menu.entries)
    if (entry.id == id) return entry.enabled;
  ADD_FAILURE() << "no item " << id;
  return false;
}

ChangeMenuRequest Request(int ndx, int other, std::uint32_t word, std::vector<int> writable) {
  ChangeMenuRequest request;
  request.ndx = ndx;
  request.ndxOther = other;
  request.markWord = word;
  request.writable = [writable](int doc) {
    return std::find(writable.begin(), writable.end(), doc) != writable.end();
  };
  return request;
}

TEST(ChangeMenuTest, EachMarkWordHasItsItemsInOrder) {
  EXPECT_EQ(Ids(BuildChangeMenu(Request(0, 1, PLX_MARK_CHANGED, {1}))),
            (std::vector<int>{110, 101, 102, 109, 0, 118, 119, 0, 113, 117, 114}));
  EXPECT_EQ(Ids(BuildChangeMenu(Request(0, 1, PLX_MARK_COMMON, {1}))),
            (std::vector<int>{118, 119, 0, 113, 117, 115})) << "no separator opens a menu";
  // A conflict in the centre towards the left file: the left block and nothing of the right.
  EXPECT_EQ(Ids(BuildChangeMenu(Request(0, 1, PLX_MARK_CONFLICT_CHANGED, {0}))),
            (std::vector<int>{112, 107, 108, 0, 109, 0, 118, 119, 0, 113, 117, 114}));
  // From the centre's menu with no gutter side both blocks appear.
  EXPECT_EQ(Ids(BuildChangeMenu(Request(0, SVN_PLX_DOC_NDX_UNSPECIFIED, PLX_MARK_BOTH_CHANGED, {0}))),
            (std::vector<int>{112, 107, 108, 0, 111, 104, 105, 0, 109, 0, 118, 119, 0, 113, 117,
                              114}));
  EXPECT_TRUE(BuildChangeMenu(Request(1, 0, PLX_MARK_NONE_HERE, {0, 1})).entries.empty())
      << "a side without lines has no menu";
}

TEST(ChangeMenuTest, ItemsAreGreyedWhereTheirTargetIsReadOnly) {
  // A diff with a read-only right file, clicked on the left.
  const ChangeMenu menu = BuildChangeMenu(Request(0, 1, PLX_MARK_CHANGED, {0}));
  EXPECT_FALSE(Enabled(menu, 110));
  EXPECT_FALSE(Enabled(menu, 101));
  EXPECT_TRUE(Enabled(menu, 109));
  EXPECT_TRUE(Enabled(menu, 113));
  EXPECT_EQ(DefaultChangeItem(Request(0, 1, PLX_MARK_CHANGED, {0})), 0);
  EXPECT_EQ(DefaultChangeItem(Request(0, 1, PLX_MARK_CHANGED, {1})), 110);
  EXPECT_FALSE(Enabled(BuildChangeMenu(Request(0, 1, PLX_MARK_COMMON, {0, 1})), 115))
      << "a gutter's request carries no selection";
}

TEST(ChangeMenuTest, APaneMenuActsTowardsTheOtherFileOrTheSideThatAloneMadeTheChange) {
  struct Case {
    int nrDocs;
    int ndx;
    std::uint32_t word;
    int destination;
    const char* why;
  };
  const Case cases[] = {
      {2, 0, PLX_MARK_CHANGED, 1, "the left file of a diff towards the right"},
      {2, 1, PLX_MARK_ONLY_HERE, 0, "the right file of a diff towards the left"},
      {3, SVN_PLX_DOC_NDX_MODIFIED, PLX_MARK_SIDE_CHANGED, 0, "a side towards the result"},
      {3, SVN_PLX_DOC_NDX_LATEST, PLX_MARK_SIDE_CONFLICT_CHANGED, 0, "a side towards the result"},
      {3, 0, PLX_MARK_MODIFIED_CHANGED, SVN_PLX_DOC_NDX_MODIFIED, "changed on the left only"},
      {3, 0, PLX_MARK_LATEST_DELETED, SVN_PLX_DOC_NDX_LATEST, "changed on the right only"},
      {3, 0, PLX_MARK_BOTH_CHANGED, SVN_PLX_DOC_NDX_UNSPECIFIED, "changed on both sides"},
      {3, 0, PLX_MARK_CONFLICT_CHANGED, SVN_PLX_DOC_NDX_UNSPECIFIED, "a conflict"},
      {3, 0, PLX_MARK_CHAR_CHANGED, SVN_PLX_DOC_NDX_UNSPECIFIED, "characters name no side"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PaneMenuDestination(c.nrDocs, c.ndx, c.word), c.destination) << c.why;
}

// A two-file diff whose change a gutter click copies.
class GutterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Write("left", "a\nleft one\nleft two\nb\n");
    Write("right", "a\nright\nb\n");
    host_.resize(800, 400);
    host_.show();
    table_ = PLXMGUI_GetInterface();
    ASSERT_EQ(table_->CreateMainWindow(&host_, 1, nullptr, &handle_), PLXMGUI_OK);
    static_cast<QWidget*>(handle_)->resize(host_.size());
  }
  void TearDown() override {
    table_->DestroyMainWindow(handle_);
    PLXMGUI_ReleaseInterface(table_);
  }
  void Write(const char* name, const QByteArray& bytes) {
    QFile file(dir_.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  FileDocument& Open(unsigned char rightReadOnly) {
    PanelDescriptor l = PanelFor(dir_.filePath("left")),
                    r = PanelFor(dir_.filePath("right"), rightReadOnly);
    EXPECT_EQ(table_->OpenDiff(handle_, &l, &r), PLXMGUI_OK);
    return *static_cast<FileDocument*>(MainWindow::FromHandle(handle_)->body().CurrentDocument());
  }
  // The middle of the left block of the first change.
  QPoint LeftBlock(FileView& view) {
    Gutter& gutter = view.GutterAt(0);
    for (int y = 0; y < gutter.height(); ++y)
      if (gutter.HitAt(QPoint(2, y)).found) return QPoint(2, y + 3);
    ADD_FAILURE() << "no block in the gutter";
    return QPoint();
  }

  QTemporaryDir dir_;
  QWidget host_;
  const PLXMGUI_InterfaceTable* table_ = nullptr;
  PLXMGUI_HWND handle_ = nullptr;
};

TEST_F(GutterTest, ALeftClickReplacesTheOtherSideAndSaveWritesIt) {
  tvntest::ScriptedPrompts prompts;
  FileDocument& document = Open(0);
  FileView& view = *document.View();
  view.GutterAt(0).ClickAt(LeftBlock(view));
  EXPECT_TRUE(document.IsModified(1));
  document.SetCurrentPanel(1);
  EXPECT_EQ(document.SavePanel(1), PLXMGUI_OK);
  QFile saved(dir_.filePath("right"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), "a\nleft one\nleft two\nb\n");
}

TEST_F(GutterTest, AClickTowardsAReadOnlySideSaysSoAndChangesNothing) {
  tvntest::ScriptedPrompts prompts;
  prompts.ExpectMessage("目标只读");
  FileDocument& document = Open(1);
  FileView& view = *document.View();
  view.GutterAt(0).ClickAt(LeftBlock(view));
  EXPECT_FALSE(document.IsModified(1));
}

TEST_F(GutterTest, CopyingAChangePutsItsLinesOnTheClipboardWithCrLf) {
  FileDocument& document = Open(0);
  FileView& view = *document.View();
  const Gutter::Hit hit = view.GutterAt(0).HitAt(LeftBlock(view));
  ASSERT_TRUE(hit.found);
  document.DoContextCommand(kItemCopyChange, hit.ndx, hit.ndxOther, hit.beginMark);
  EXPECT_EQ(QApplication::clipboard()->text(), "left one\r\nleft two\r\n");
}

}  // namespace
}  // namespace plxmgui
