#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "plxcore.h"
#include "plxmgui_pane_contents.h"
#include "plxmgui_text_runs.h"

namespace plxmgui {

class WindowProps;

// One core document of a file view: line numbers, the text with tabs expanded, and the change
// colours of the mark words down to the characters. Text is never typed here; the document
// changes only through the change commands. Painting walks the engine from the first visible
// line and stops after the last one, so a long document costs no more per paint than a short one.
class TextPane : public QAbstractScrollArea {
 public:
  using Change = PaneChange;

  // Shows the contents read of document ndx (ReadPaneContents).
  TextPane(QWidget* parent, PLX_PLX* plx, int ndx, const WindowProps& props, PaneContents contents);
  ~TextPane() override;

  int Ndx() const { return ndx_; }
  apr_int64_t LineCount() const { return lineCount_; }
  // The first visible line (1-based) and how many lines fit.
  apr_int64_t FirstVisibleLine() const;
  apr_int64_t VisibleLines() const;
  // The changes in line order, read again after every recompute.
  const std::vector<Change>& Changes() const { return changes_; }
  // Counts the reloads: the changes are the same as long as it is.
  unsigned ChangesGeneration() const { return changesGeneration_; }
  // The change whose begin mark is `mark`, or null. Changes take their marks in line order in
  // every document of a comparison, so both look-ups search rather than walk.
  const Change* ChangeWithMark(apr_int64_t mark) const;
  // The index of the first change that ends at `line` or below it (the count when none does).
  std::size_t FirstChangeEndingFrom(apr_int64_t line) const;

  // Moves `line` to the top, or to the middle with `centred`; a programmatic scroll that does
  // not count as the user's.
  void ScrollToLine(apr_int64_t line);
  void ScrollToLineCentred(apr_int64_t line);
  // Whether centring `line` would move the view.
  bool CanScrollToLineCentred(apr_int64_t line) const;

  // The top of a line in the viewport (lines above the view give negative values).
  int LineTop(apr_int64_t line) const;

  // The width of the line-number column in characters: the digits of the line count and one.
  int LineNumberWidth() const;

  // Reads the document's counts and changes again (after a load or a recompute).
  void Reload();

  // The tab width the panes expand tabs to.
  static int TabWidthOf(const WindowProps& props);

  // A place in the document: a 1-based line and a character index in it; line count + 1 with
  // column 0 is the end of the document.
  struct Position {
    apr_int64_t row = 1;
    apr_int64_t column = 0;
    auto operator<=>(const Position&) const = default;
  };
  bool HasSelection() const { return selectionStart_ < selectionEnd_; }
  // The selection runs from start up to, not including, end.
  void Select(Position start, Position end);
  void SelectAll();
  void ClearSelection() { Select({}, {}); }
  // The selected text, each line ended by CR LF.
  QString SelectedText() const;
  // Puts the selection on the clipboard; nothing without one.
  void CopySelection() const;
  // The position nearest to a point of the viewport; over the line numbers, column 0.
  Position PositionAt(const QPoint& point) const;

  // What a right click at a point of the viewport opens: the menu of the change there (its mark
  // word on this document and its begin mark), or the plain menu (PLX_MARK_COMMON) over the
  // line numbers, beyond the document and inside the selection, which alone offers copying it.
  struct MenuTarget {
    std::uint32_t markWord = PLX_MARK_COMMON;
    apr_int64_t beginMark = 0;
    bool selection = false;
  };
  MenuTarget MenuTargetAt(const QPoint& point) const;

  // A line's characters and the mark word of each, and the word of its line end.
  struct Row {
    QString text;
    std::vector<std::uint32_t> words;
    std::uint32_t endWord = PLX_MARK_COMMON;
  };

  // One step of a drag with the button held at a point of the viewport (outside it too): the
  // selection runs from the anchor to there, by whole lines with `wholeLines`; beyond an edge
  // the pane scrolls towards the pointer and keeps doing so on a timer until the pointer comes
  // back or the button is released.
  void DragTo(const QPoint& point, bool wholeLines);
  bool AutoScrolling() const { return autoScroll_.isActive(); }

  // Called when the user scrolled the pane vertically (bar, wheel or keys), and when the user
  // clicked into it.
  std::function<void(TextPane*)> onUserScroll;
  std::function<void(TextPane*)> onActivated;
  // Called with a window command code (plxmgui_commands.h) a key asks for, after this pane's
  // panel became current; and with +1 or -1 for Ctrl+Tab and Ctrl+Shift+Tab.
  std::function<void(TextPane*, int code)> onCommand;
  std::function<void(TextPane*, int step)> onCyclePanel;
  // Called after every vertical scroll and every reload, the user's or not.
  std::function<void(TextPane*)> onScrolled;
  // Called before a new selection is made here, so that the other panes drop theirs.
  std::function<void(TextPane*)> onSelecting;
  // Called for a right click with what lies under the pointer and the pointer's screen point.
  std::function<void(TextPane*, const MenuTarget&, const QPoint& globalPoint)> onContextMenu;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  static void OnRecompute(void* user, int ndx);
  int LineHeight() const;
  int Margin() const;
  apr_int64_t TopLineFor(apr_int64_t centredLine) const;
  void UpdateScrollRange();
  // The widest line in columns at the window's tab width.
  apr_int64_t WidestLine() const;
  Row ReadRow(apr_int64_t row) const;
  // The character index nearest to x pixels into the text area of a line.
  apr_int64_t ColumnAt(const QString& line, int x) const;
  // The line-level change that holds a line of this document; null outside every change.
  const Change* ChangeAt(apr_int64_t row) const;
  // Selects from the anchor to `to`, by whole lines with `wholeLines`.
  void SelectFromAnchor(Position to, bool wholeLines);
  void AutoScrollStep();

  void Show(PaneContents contents);

  PLX_PLX* plx_;
  int ndx_;
  const WindowProps& props_;
  QFont font_;
  mutable TextRuns runs_;  // measuring caches the font's advances
  apr_int64_t lineCount_ = 0;
  std::vector<Change> changes_;
  unsigned changesGeneration_ = 0;
  bool programmaticScroll_ = false;
  bool menuOpen_ = false;  // our change menu is open over this pane
  std::optional<Position> anchor_;
  Position selectionStart_;
  Position selectionEnd_;
  int wheelRemainder_ = 0;
  struct Widest {
    int tabWidth;
    apr_int64_t columns;
  };
  mutable std::optional<Widest> widest_;  // measured at that tab width since the last reload
  // The drag: the last position it selected to (none after a press), and the pointer the
  // timer repeats the step with while it is beyond an edge (with the Ctrl state of that moment).
  std::optional<Position> lastDrag_;
  QPoint dragPoint_;
  QTimer autoScroll_;
};

}  // namespace plxmgui
