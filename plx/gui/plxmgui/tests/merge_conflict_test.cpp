// A conflict is resolved in the window the way a person does it: the text panes take no typing,
// so the gutters' clicks and the change menus carry the chosen side into the centre, undo takes
// it back, and saving writes exactly the chosen text to the result file.
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

#include "plxcore.h"
#include "plxmgui.h"
#include "plxmgui_body.h"
#include "plxmgui_change_menu.h"
#include "plxmgui_doc_files.h"
#include "plxmgui_file_view.h"
#include "plxmgui_gutter.h"
#include "plxmgui_main.h"
#include "merge_files_for_test.h"
#include "panel_for_test.h"
#include "scripted_prompts.h"

namespace plxmgui {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

constexpr char kOriginal[] = "a\nb\nc\nd\ne\n";
constexpr char kMine[] = "a\nb mine\nc\nd\ne\n";
constexpr char kTheirs[] = "a\nb theirs\nc\nd\ne\n";

// The client's merge of a triple whose second line both sides changed: outer panels read-only,
// the centre saved to a result file, in a window a person would see.
class MergeConflictTest : public ::testing::Test, protected MergeFiles {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FilesReady());
    Write("original", kOriginal);
    Write("modified", kMine);
    Write("latest", kTheirs);
    host_.resize(900, 500);
    host_.show();
    table_ = PLXMGUI_GetInterface();
    ASSERT_EQ(table_->CreateMainWindow(&host_, 1, nullptr, &window_), PLXMGUI_OK);
    static_cast<QWidget*>(window_)->resize(host_.size());
    PanelDescriptor l = PanelFor(Path("modified"), 1), c = PanelFor(Path("original")),
                    r = PanelFor(Path("latest"), 1);
    ASSERT_EQ(table_->OpenMerge(window_, &l, &c, &r), PLXMGUI_OK);
    const QString result = Path("result");
    ASSERT_EQ(table_->SetMergeResultPath(window_, reinterpret_cast<const char16_t*>(result.utf16())),
              PLXMGUI_OK);
    document_ =
        static_cast<FileDocument*>(MainWindow::FromHandle(window_)->body().CurrentDocument());
    ASSERT_NE(document_, nullptr);
  }
  void TearDown() override {
    table_->DestroyMainWindow(window_);
    PLXMGUI_ReleaseInterface(table_);
  }

  apr_int64_t Conflicts() const {
    apr_int64_t count = -1;
    svn_error_clear(plxcore_plx_get_count(document_->Engine(), PLX_COUNT_CONFLICTS, &count));
    return count;
  }
  // A point on the first change block of one side of a gutter, searched from the top.
  struct BlockPoint {
    QPoint point;
    Gutter::Hit hit;
  };
  BlockPoint Block(int gutter, bool rightSide) const {
    const Gutter& widget = document_->View()->GutterAt(gutter);
    const int x = rightSide ? widget.width() - 3 : 2;
    for (int y = 0; y < widget.height(); ++y) {
      const QPoint point(x, y + 3);
      if (const Gutter::Hit hit = widget.HitAt(point); hit.found) return {point, hit};
    }
    ADD_FAILURE() << "no block on that side of gutter " << gutter;
    return {};
  }
  void Click(int gutter, bool rightSide) {
    document_->View()->GutterAt(gutter).ClickAt(Block(gutter, rightSide).point);
  }
  // Runs a change-menu item on the first block of one side of a gutter, as choosing it does.
  void Choose(int item, int gutter, bool rightSide) {
    const Gutter::Hit hit = Block(gutter, rightSide).hit;
    ASSERT_TRUE(hit.found);
    document_->DoContextCommand(item, hit.ndx, hit.ndxOther, hit.beginMark);
  }

  QWidget host_;
  const PLXMGUI_InterfaceTable* table_ = nullptr;
  PLXMGUI_HWND window_ = nullptr;
  FileDocument* document_ = nullptr;
};

TEST_F(MergeConflictTest, TheChosenSidesReachTheResultFileAndUndoBringsTheConflictBack) {
  constexpr bool kLeftSide = false, kRightSide = true;
  struct Case {
    const char* why;
    std::function<void()> resolve;
    int edits;
    QByteArray result;
  };
  const Case cases[] = {
      {"a left click on the left file's block takes mine",
       [this] { Click(0, kLeftSide); }, 1, kMine},
      {"a left click on the right file's block takes theirs",
       [this] { Click(1, kRightSide); }, 1, kTheirs},
      {"mine by a click, then theirs inserted after it from the right gutter's menu",
       [this] {
         Click(0, kLeftSide);
         Choose(kItemInsertAfterOther, 1, kRightSide);
       },
       2, "a\nb mine\nb theirs\nc\nd\ne\n"},
  };
  // The centre's pane has the focus from the load on, so that activating the window by a click
  // keeps the centre current (the save and the navigation act on the current panel).
  EXPECT_EQ(host_.focusWidget(), &document_->View()->Pane(1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    tvntest::ScriptedPrompts prompts;
    ASSERT_EQ(Conflicts(), 1);
    c.resolve();
    EXPECT_EQ(Conflicts(), 0);
    EXPECT_TRUE(document_->IsModified(1));
    EXPECT_EQ(document_->View()->CurrentPanel(), 1) << "a gutter click leaves the centre current";
    ASSERT_EQ(table_->QueryCommand(window_, PLXMGUI_CMD_SAVE), 0);
    EXPECT_EQ(table_->RunCommand(window_, PLXMGUI_CMD_SAVE), PLXMGUI_OK);
    EXPECT_EQ(ReadAll(Path("result")), c.result);
    EXPECT_EQ(ReadAll(Path("original")), kOriginal) << "the centre's input is never written";
    EXPECT_EQ(ReadAll(Path("modified")), kMine);
    EXPECT_EQ(ReadAll(Path("latest")), kTheirs);
    for (int edit = 0; edit < c.edits; ++edit) table_->RunCommand(window_, PLXMGUI_CMD_UNDO);
    EXPECT_EQ(Conflicts(), 1) << "undone to the loaded text, the conflict is back";
    EXPECT_EQ(table_->QueryCommand(window_, PLXMGUI_CMD_UNDO), 1);
  }
}

}  // namespace
}  // namespace plxmgui
