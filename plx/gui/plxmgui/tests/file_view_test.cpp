#include "plxmgui_file_view.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "plxmgui.h"
#include "plxmgui_body.h"
#include "plxmgui_doc_files.h"
#include "plxmgui_file_layout.h"
#include "plxmgui_glance.h"
#include "plxmgui_gutter.h"
#include "plxmgui_main.h"
#include "plxmgui_text_pane.h"
#include "plxmgui_change_menu.h"
#include "scripted_prompts.h"

namespace plxmgui {
namespace {

TEST(FileLayoutTest, PanelsGuttersAndTheStripForTwoAndThreePanels) {
  const FileLayout two = ComputeFileLayout(800, 600, {50}, {20, 16});
  EXPECT_EQ(two.strip, QRect(QPoint(0, 23), QPoint(31, 599)));
  ASSERT_EQ(two.panels.size(), 2u);
  EXPECT_EQ(two.panels[0], QRect(QPoint(36, 23), QPoint(402, 599)));
  EXPECT_EQ(two.gutters[0], QRect(QPoint(404, 23), QPoint(432, 583)));
  EXPECT_EQ(two.splitters[0], QRect(QPoint(409, 584), QPoint(427, 599)));
  EXPECT_EQ(two.panels[1], QRect(QPoint(434, 23), QPoint(799, 599)));
  EXPECT_EQ(two.headings[1], QRect(QPoint(434, 0), QPoint(799, 19)));
  // Indicator bars taller than the headings push the panels down; each takes its width off the
  // right end of its heading.
  const FileLayout bars = ComputeFileLayout(800, 600, {50}, {20, 16, 26, {30, 0}});
  EXPECT_EQ(bars.panels[0].top(), 29);
  EXPECT_EQ(bars.headings[0], QRect(QPoint(36, 0), QPoint(372, 19)));
  EXPECT_EQ(bars.indicators[0], QRect(QPoint(373, 0), QPoint(402, 25)));
  EXPECT_EQ(bars.headings[1], two.headings[1]);

  const FileLayout three = ComputeFileLayout(1000, 600, {33, 67}, {20, 16});
  ASSERT_EQ(three.panels.size(), 3u);
  EXPECT_EQ(three.strip.width(), 48);
  EXPECT_EQ(three.panels[0].left(), 52);
  EXPECT_EQ(three.panels[0].right() + 1, 345);
  EXPECT_EQ(three.panels[1].left(), 376);
  EXPECT_EQ(three.panels[1].right() + 1, 677);
  EXPECT_EQ(three.panels[2].left(), 708);
  EXPECT_EQ(three.panels[2].right() + 1, 1000);
  EXPECT_EQ(three.gutters.size(), 2u);

  // Both splits at the far right: the middle panel has no width left, nothing overlaps.
  const FileLayout squeezed = ComputeFileLayout(1000, 600, {100, 100}, {20, 16});
  EXPECT_LE(squeezed.panels[1].width(), 0);
  EXPECT_GE(squeezed.panels[2].left(), squeezed.gutters[1].right());
}

TEST(FileLayoutTest, DraggingASplitterPushesOrPullsTheOther) {
  EXPECT_EQ(SplitForDrag(10, 1000, 3), 0);
  EXPECT_EQ(SplitForDrag(1200, 1000, 3), 100);
  EXPECT_EQ(SplitForDrag(52 + 474, 1000, 3), 50);
  std::vector<int> splits = {33, 67};
  EXPECT_TRUE(MoveSplit(splits, 0, 100));
  EXPECT_EQ(splits, (std::vector<int>{100, 100})) << "the second is pushed along";
  EXPECT_TRUE(MoveSplit(splits, 1, 10));
  EXPECT_EQ(splits, (std::vector<int>{10, 10})) << "the first is pulled along";
  EXPECT_FALSE(MoveSplit(splits, 1, 10));
  std::vector<int> two = {50};
  EXPECT_TRUE(MoveSplit(two, 0, 70));
  EXPECT_EQ(two, (std::vector<int>{70}));
}

// The items of the next popup menu (a separator as an empty text), and the one chosen.
struct PopupAnswer {
  std::vector<QString> items;
  std::vector<bool> enabled;
  bool shown = false;
};

// Answers the next popup menu by choosing the item with the text `choice`; without such an item
// the menu is closed. Gives up when no menu opens.
void AnswerNextPopup(PopupAnswer* answer, const QString& choice, int triesLeft = 100) {
  QTimer::singleShot(10, [answer, choice, triesLeft] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
      if (triesLeft > 0) AnswerNextPopup(answer, choice, triesLeft - 1);
      return;
    }
    answer->shown = true;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
      answer->items.push_back(action->isSeparator() ? QString() : action->text());
      answer->enabled.push_back(action->isEnabled());
      if (!action->isSeparator() && action->text() == choice) chosen = action;
    }
    if (!chosen) {
      menu->close();
      return;
    }
    menu->setActiveAction(chosen);
    QTest::keyClick(menu, Qt::Key_Return);
  });
}

TEST(GlanceTest, ColumnsScaleToTheLongestDocumentAndMarksKeepFourPixels) {
  // Three files of 100, 50 and 200 lines in a 400-pixel strip.
  EXPECT_EQ(glance::ColumnHeight(200, 200, 400), 400);
  EXPECT_EQ(glance::ColumnHeight(100, 200, 400), 200);
  EXPECT_EQ(glance::ColumnHeight(50, 200, 400), 100);
  // Counts times heights that overflow 32 bits still scale.
  EXPECT_EQ(glance::ColumnHeight(3'000'000'000LL, 6'000'000'000LL, 2000), 1000);
  const auto [top, bottom] = glance::ChangeSpan(5000, 5000, 10000, 400);
  EXPECT_GE(bottom - top, 4) << "a one-line change in 10 000 lines stays visible";
  const auto [first, firstEnd] = glance::ChangeSpan(1, 1, 10000, 400);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(firstEnd, 5);
  const auto [last, lastEnd] = glance::ChangeSpan(10001, 10001, 10000, 400);
  EXPECT_EQ(lastEnd, 398);
  EXPECT_EQ(last, 394);
  // The line under the pointer, for the click and the tooltip, in 64-bit arithmetic.
  EXPECT_EQ(glance::LineAt(0, 10000, 400), 0);
  EXPECT_EQ(glance::LineAt(200, 10000, 400), 5000);
  EXPECT_EQ(glance::LineAt(1999, 3'000'000'000LL, 2000), 2'998'500'000LL);
  EXPECT_EQ(glance::LineAt(10, 100, 0), 0) << "a strip without height";
}

// A diff of two 200-line files: a change at line 50 with ten lines on the left and two on the
// right, and a one-line change at line 150, shown in a window of a fixed size.
class FileViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QByteArray left, right;
    for (int line = 1; line <= 200; ++line) {
      const QByteArray text = "line " + QByteArray::number(line) + "\n";
      if (line >= 50 && line < 60) {
        left += "left " + text;
        if (line < 52) right += "right " + text;
      } else if (line == 150) {
        left += "old " + text;
        right += "new " + text;
      } else {
        left += text;
        right += text;
      }
    }
    Write("left", left);
    Write("right", right);
    host_.resize(900, 500);
    host_.show();
    table_ = PLXMGUI_GetInterface();
    ASSERT_EQ(table_->CreateMainWindow(&host_, 1, nullptr, &handle_), PLXMGUI_OK);
    static_cast<QWidget*>(handle_)->resize(host_.size());
    PanelDescriptor l{}, r{};
    const QString lp = dir_.filePath("left"), rp = dir_.filePath("right");
    std::copy(lp.utf16(), lp.utf16() + lp.size(), l.path);
    std::copy(rp.utf16(), rp.utf16() + rp.size(), r.path);
    ASSERT_EQ(table_->OpenDiff(handle_, &l, &r), PLXMGUI_OK);
    auto* document =
        static_cast<FileDocument*>(MainWindow::FromHandle(handle_)->body().CurrentDocument());
    view_ = document->View();
    ASSERT_NE(view_, nullptr);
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
  apr_int64_t Middle(int panel) const {
    const TextPane& pane = view_->Pane(panel);
    return pane.FirstVisibleLine() + pane.VisibleLines() / 2;
  }

  QTemporaryDir dir_;
  QWidget host_;
  const PLXMGUI_InterfaceTable* table_ = nullptr;
  PLXMGUI_HWND handle_ = nullptr;
  FileView* view_ = nullptr;
};

TEST_F(FileViewTest, TheFirstChangeComesIntoViewAndTheOtherPanelFollows) {
  EXPECT_EQ(view_->Pane(0).LineNumberWidth(), 4) << "three digits and one";
  EXPECT_EQ(Middle(0), 50) << "the first change, centred";
  EXPECT_EQ(Middle(1), 50);
  EXPECT_GT(view_->Pane(0).VisibleLines(), 5);
}

TEST_F(FileViewTest, NextAndPreviousChangeGoFromChangeToChangeAndStopAtTheEnds) {
  EXPECT_EQ(table_->QueryCommand(handle_, PLXMGUI_CMD_NEXT_CONFLICT), 1) << "a diff has none";
  EXPECT_EQ(table_->QueryCommand(handle_, PLXMGUI_CMD_PREV_CHANGE), 1) << "at the first change";
  ASSERT_EQ(table_->QueryCommand(handle_, PLXMGUI_CMD_NEXT_CHANGE), 0);
  table_->RunCommand(handle_, PLXMGUI_CMD_NEXT_CHANGE);
  EXPECT_EQ(Middle(0), 150);
  // The right panel has eight lines fewer above this change.
  EXPECT_EQ(Middle(1), 142);
  EXPECT_EQ(table_->QueryCommand(handle_, PLXMGUI_CMD_NEXT_CHANGE), 1) << "past the last";
  table_->RunCommand(handle_, PLXMGUI_CMD_PREV_CHANGE);
  EXPECT_EQ(Middle(0), 50);
}

TEST_F(FileViewTest, ScrollingIntoAChangeMovesTheOtherPanelThroughItProportionally) {
  TextPane& left = view_->Pane(0);
  // The user puts line 55 of the left panel, halfway through its ten lines, in the middle.
  left.ScrollToLine(55 - left.VisibleLines() / 2);
  view_->BringInStep(0);
  EXPECT_EQ(Middle(0), 55);
  const apr_int64_t right = Middle(1);
  EXPECT_GE(right, 50);
  EXPECT_LE(right, 52) << "within the right side's two lines of the change";
}

TEST_F(FileViewTest, KeysScrollNavigateAndMoveBetweenPanels) {
  TextPane& left = view_->Pane(0);
  QTest::keyClick(&left, Qt::Key_F7);
  EXPECT_EQ(Middle(0), 150) << "F7: the next change";
  QTest::keyClick(&left, Qt::Key_F7, Qt::ShiftModifier);
  EXPECT_EQ(Middle(0), 50);
  const apr_int64_t before = left.FirstVisibleLine();
  QTest::keyClick(&left, Qt::Key_PageDown);
  EXPECT_EQ(left.FirstVisibleLine(), before + left.VisibleLines() - 1);
  EXPECT_NE(view_->Pane(1).FirstVisibleLine(), 1) << "the other panel follows";
  EXPECT_EQ(view_->CurrentPanel(), 0);
  QTest::keyClick(&left, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(view_->CurrentPanel(), 1);
  QTest::keyClick(&view_->Pane(1), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(view_->CurrentPanel(), 0) << "from the last panel to the first";
  QTest::keyClick(&left, Qt::Key_Home);
  EXPECT_EQ(left.FirstVisibleLine(), 1);
}

TEST_F(FileViewTest, ASelectionIsCopiedWithCrLfLineEnds) {
  Write("crlf", "first\r\nsecond\r\nthird\n");
  PanelDescriptor l{}, r{};
  const QString lp = dir_.filePath("crlf"), rp = dir_.filePath("right");
  std::copy(lp.utf16(), lp.utf16() + lp.size(), l.path);
  std::copy(rp.utf16(), rp.utf16() + rp.size(), r.path);
  ASSERT_EQ(table_->OpenDiff(handle_, &l, &r), PLXMGUI_OK);
  // Every load makes a new view.
  view_ = static_cast<FileDocument*>(MainWindow::FromHandle(handle_)->body().CurrentDocument())->View();
  TextPane& pane = view_->Pane(0);
  EXPECT_EQ(table_->QueryCommand(handle_, PLXMGUI_CMD_COPY), 1) << "nothing selected";
  pane.Select({1, 2}, {3, 3});
  EXPECT_EQ(table_->QueryCommand(handle_, PLXMGUI_CMD_COPY), 0);
  table_->RunCommand(handle_, PLXMGUI_CMD_COPY);
  EXPECT_EQ(QApplication::clipboard()->text(), "rst\r\nsecond\r\nthi");
  QTest::keyClick(&pane, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(pane.SelectedText(), "first\r\nsecond\r\nthird\r\n") << "LF alone becomes CR LF";
  // A click puts the anchor, a shift-click selects from it.
  const int lineHeight = QFontMetrics(pane.viewport()->font()).height();
  QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_FALSE(pane.HasSelection());
  QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                    QPoint(1, lineHeight + lineHeight / 2 + 2));
  EXPECT_EQ(pane.SelectedText(), "first\r\n");
}

// A point in the text area of a line, right of its text, and one over its line number.
QPoint TextPoint(const TextPane& pane, apr_int64_t line) {
  return QPoint(pane.viewport()->width() - 4, pane.LineTop(line) + 3);
}
QPoint NumberPoint(const TextPane& pane, apr_int64_t line) { return QPoint(2, pane.LineTop(line) + 3); }

TEST_F(FileViewTest, ARightClickNamesTheChangeUnderThePointerOrThePlainMenu) {
  table_->RunCommand(handle_, PLXMGUI_CMD_NEXT_CHANGE);
  TextPane& left = view_->Pane(0);
  ASSERT_EQ(left.Changes().size(), 2u);
  const TextPane::Change& change = left.Changes()[1];
  ASSERT_EQ(change.firstLine, 150);
  struct Case {
    QPoint point;
    std::uint32_t word;
    apr_int64_t beginMark;
    const char* why;
  };
  const Case cases[] = {
      // Past the text of a line whose characters were compared: the word of its line end.
      {TextPoint(left, 150), PLX_MARK_CHAR_EQUAL, change.beginMark, "the changed line"},
      {NumberPoint(left, 150), PLX_MARK_COMMON, 0, "over the line numbers"},
      {TextPoint(left, 148), PLX_MARK_COMMON, 0, "a line alike in both"},
  };
  for (const Case& c : cases) {
    const TextPane::MenuTarget target = left.MenuTargetAt(c.point);
    EXPECT_EQ(target.markWord, c.word) << c.why;
    EXPECT_EQ(target.beginMark, c.beginMark) << c.why;
    EXPECT_FALSE(target.selection) << c.why;
  }
  left.Select({150, 0}, {151, 0});
  const TextPane::MenuTarget inside = left.MenuTargetAt(TextPoint(left, 150));
  EXPECT_TRUE(inside.selection);
  EXPECT_EQ(inside.markWord, PLX_MARK_COMMON) << "inside the selection even over a change";
}

TEST_F(FileViewTest, AChangeIsReplacedFromThePanesMenu) {
  table_->RunCommand(handle_, PLXMGUI_CMD_NEXT_CHANGE);
  TextPane& left = view_->Pane(0);
  PopupAnswer answer;
  AnswerNextPopup(&answer, QStringLiteral("在其它文件中用这个更改替换(&R)"));
  QTest::mouseClick(left.viewport(), Qt::RightButton, {}, TextPoint(left, 150));
  ASSERT_TRUE(answer.shown);
  EXPECT_EQ(answer.items,
            (std::vector<QString>{"在其它文件中用这个更改替换(&R)", "在其它更改后插入这个更改(&A)",
                                  "在其它更改前插入这个更改(&B)", "删除这个更改(&D)", "",
                                  "撤销(&U)", "重做(&D)", "", "保存文件(&S)", "另存为(&A)...",
                                  "复制碎片到剪贴板(&C)"}));
  QApplication::processEvents();
  // The right file has eight lines fewer above this change.
  TextPane& right = view_->Pane(1);
  right.Select({142, 0}, {143, 0});
  EXPECT_EQ(right.SelectedText(), "old line 150\r\n");
}

TEST_F(FileViewTest, ARightClickInsideTheSelectionOffersToCopyItAndKeepsIt) {
  table_->RunCommand(handle_, PLXMGUI_CMD_NEXT_CHANGE);
  TextPane& left = view_->Pane(0);
  QApplication::clipboard()->clear();
  left.Select({150, 4}, {152, 0});
  PopupAnswer answer;
  AnswerNextPopup(&answer, QStringLiteral("复制选择到剪贴板(&C)"));
  QTest::mouseClick(left.viewport(), Qt::RightButton, {}, TextPoint(left, 150));
  ASSERT_TRUE(answer.shown);
  EXPECT_EQ(answer.items, (std::vector<QString>{"撤销(&U)", "重做(&D)", "", "保存文件(&S)",
                                                "另存为(&A)...", "复制选择到剪贴板(&C)"}));
  EXPECT_TRUE(answer.enabled.back());
  EXPECT_EQ(QApplication::clipboard()->text(), "line 150\r\nline 151\r\n");

  // The menu takes the focus and leaves the selection; losing the focus otherwise drops it.
  QFocusEvent toPopup(QEvent::FocusOut, Qt::PopupFocusReason);
  QApplication::sendEvent(&left, &toPopup);
  EXPECT_TRUE(left.HasSelection());
  QFocusEvent toAnotherWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(&left, &toAnotherWindow);
  EXPECT_FALSE(left.HasSelection());

  // A selection in one pane takes the other's away.
  left.Select({1, 0}, {2, 0});
  view_->Pane(1).Select({1, 0}, {2, 0});
  EXPECT_FALSE(left.HasSelection());
}

TEST_F(FileViewTest, DraggingBeyondAnEdgeScrollsOnUntilTheButtonIsReleased) {
  QApplication::processEvents();  // the scroll bars settle, and with them the visible lines
  TextPane& left = view_->Pane(0);
  TextPane& right = view_->Pane(1);
  // Between the two changes, where the right panel keeps eight lines behind line for line.
  left.ScrollToLine(90);
  view_->BringInStep(0);
  const int lineHeight = left.LineTop(left.FirstVisibleLine() + 1) - left.LineTop(left.FirstVisibleLine());
  const apr_int64_t top = left.FirstVisibleLine();
  const apr_int64_t rightTop = right.FirstVisibleLine();
  const int x = left.viewport()->width() / 2;
  QTest::mousePress(left.viewport(), Qt::LeftButton, {}, QPoint(x, left.LineTop(top + 2) + 2));
  // Two and a half lines below the last visible line: three lines down.
  const int below = static_cast<int>(left.VisibleLines()) * lineHeight + 2 * lineHeight + lineHeight / 2;
  left.DragTo(QPoint(x, below), false);
  EXPECT_EQ(left.FirstVisibleLine(), top + 3);
  EXPECT_EQ(right.FirstVisibleLine(), rightTop + 3) << "the other panel follows";
  EXPECT_TRUE(left.AutoScrolling());
  EXPECT_EQ(left.SelectedText().count(u'\n'), left.VisibleLines() + 1)
      << "from the pressed line to the line after the last visible one";
  // The timer repeats the step while the pointer stays there.
  for (int wait = 0; wait < 40 && left.FirstVisibleLine() == top + 3; ++wait) QTest::qWait(50);
  EXPECT_EQ(left.FirstVisibleLine(), top + 6);
  QTest::mouseRelease(left.viewport(), Qt::LeftButton, {}, QPoint(x, below));
  EXPECT_FALSE(left.AutoScrolling());
  QTest::qWait(700);
  EXPECT_EQ(left.FirstVisibleLine(), top + 6) << "no scrolling after the release";

  // Above the pane: up by the distance's lines and one, the selection to the new first line.
  QTest::mousePress(left.viewport(), Qt::LeftButton, {}, QPoint(x, left.LineTop(top + 10) + 2));
  left.DragTo(QPoint(x, -1), false);
  EXPECT_EQ(left.FirstVisibleLine(), top + 5);
  EXPECT_TRUE(left.AutoScrolling());
  EXPECT_EQ(left.SelectedText().count(u'\n'), 5);
  // Back inside: the timer stops; with Ctrl whole lines are selected.
  left.DragTo(QPoint(x, left.LineTop(top + 8) + 2), true);
  EXPECT_FALSE(left.AutoScrolling());
  QString lines;
  for (apr_int64_t line = top + 8; line <= top + 10; ++line)
    lines += "line " + QString::number(line) + "\r\n";
  EXPECT_EQ(left.SelectedText(), lines) << "the lines from the anchor's to the pointer's, whole";
  QTest::mouseRelease(left.viewport(), Qt::LeftButton);
}

TEST_F(FileViewTest, TheWheelMovesALinePerNotchAndAddsUpFractions) {
  TextPane& left = view_->Pane(0);
  struct Case {
    std::vector<int> deltas;
    Qt::KeyboardModifiers modifiers;
    apr_int64_t moved;
    const char* why;
  };
  const Case cases[] = {
      {{-120}, Qt::NoModifier, 1, "one notch down, one line"},
      {{120}, Qt::NoModifier, -1, "one notch up"},
      {{-360}, Qt::NoModifier, 1, "one line however large the rotation"},
      {{-40, -40, -40}, Qt::NoModifier, 1, "fractions of a notch add up"},
      {{-120}, Qt::ControlModifier, left.VisibleLines(), "a page with Ctrl"},
      {{-40, -40}, Qt::NoModifier, 0, "fractions below a notch do nothing"},
  };
  for (const Case& c : cases) {
    left.ScrollToLine(20);
    const QPoint at(10, 10);
    for (int delta : c.deltas) {
      QWheelEvent wheel(at, left.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                        Qt::NoButton, c.modifiers, Qt::NoScrollPhase, false);
      QApplication::sendEvent(left.viewport(), &wheel);
    }
    EXPECT_EQ(left.FirstVisibleLine() - 20, c.moved) << c.why;
  }
}

}  // namespace
}  // namespace plxmgui

namespace plxmgui {
namespace {

// The gutter's blocks come from the changes in view wherever the panes stand, and the overview
// strip paints its marks again once a change is copied.
TEST_F(FileViewTest, TheGutterShowsTheChangesInViewAndTheStripFollowsACopiedChange) {
  tvntest::ScriptedPrompts prompts;
  QApplication::processEvents();
  TextPane& left = view_->Pane(0);
  Gutter& gutter = view_->GutterAt(0);
  const auto markAt = [&](apr_int64_t line) {
    for (const TextPane::Change& change : left.Changes())
      if (change.firstLine <= line && line <= change.lastLine) return change.beginMark;
    ADD_FAILURE() << "no change holds line " << line;
    return apr_int64_t{0};
  };
  // The marks of the blocks, and a point in the block of each.
  const auto blocks = [&] {
    std::map<apr_int64_t, QPoint> found;
    for (int y = 0; y < gutter.height(); ++y)
      if (const Gutter::Hit hit = gutter.HitAt(QPoint(2, y)); hit.found)
        found.emplace(hit.beginMark, QPoint(2, y + 1));
    return found;
  };
  const apr_int64_t first = markAt(55), second = markAt(150);
  const auto marksOf = [](const std::map<apr_int64_t, QPoint>& found) {
    std::set<apr_int64_t> marks;
    for (const auto& [mark, point] : found) marks.insert(mark);
    return marks;
  };
  left.ScrollToLine(45);
  view_->BringInStep(0);
  EXPECT_EQ(marksOf(blocks()), std::set<apr_int64_t>{first});
  left.ScrollToLine(145);
  view_->BringInStep(0);
  const std::map<apr_int64_t, QPoint> lower = blocks();
  EXPECT_EQ(marksOf(lower), std::set<apr_int64_t>{second}) << "the change above both views is left out";
  left.ScrollToLine(left.LineCount());
  view_->BringInStep(0);
  EXPECT_TRUE(blocks().empty());

  QWidget* strip = view_->findChild<Glance*>(QStringLiteral("120"));
  ASSERT_NE(strip, nullptr);
  left.ScrollToLine(145);
  view_->BringInStep(0);
  const QImage before = strip->grab().toImage();
  ASSERT_TRUE(lower.count(second));
  gutter.ClickAt(lower.at(second));
  QApplication::processEvents();  // the panes read their changes again
  EXPECT_EQ(left.Changes().size(), 1u);
  EXPECT_NE(strip->grab().toImage(), before) << "the copied change's marks are gone";
}

}  // namespace
}  // namespace plxmgui
