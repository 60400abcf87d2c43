#include "plxmgui_text_pane.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "plxmgui_assert.h"
#include "plxmgui_colors.h"
#include "plxmgui_commands.h"
#include "plxmgui_global_props.h"
#include "plxmgui_pane_scroll_bar.h"
#include "plxmgui_props.h"

namespace plxmgui {

namespace {

constexpr int kWheelNotch = 120;
// How often a drag beyond an edge scrolls on while the pointer stays there.
constexpr std::chrono::milliseconds kAutoScrollInterval{500};

int Digits(apr_int64_t value) {
  int digits = 1;
  while (value >= 10) value /= 10, ++digits;
  return digits;
}

// The painting walk: one fragment after another from the first visible line.
struct PaintWalk {
  QPainter* painter;
  const QFontMetrics* metrics;
  TextRuns* runs;
  int width;
  int lineHeight;
  int margin;
  int xOffset;       // pixels of the text scrolled off to the left
  int tabWidth;
  int numberWidth;   // characters, 0 without line numbers
  apr_int64_t line;
  apr_int64_t lastLine;
  int y = 0;
  int x = 0;         // in the text, before xOffset
  int column = 0;
  bool gapAbove = false;  // the line's fill starts one pixel lower, below a gap line
  apr_int64_t charIndex = 0;  // characters of the line before the fragment
  TextPane::Position selectionStart;
  TextPane::Position selectionEnd;

  bool Selected(apr_int64_t index) const {
    const TextPane::Position at{line, index};
    return selectionStart <= at && at < selectionEnd;
  }
};

// Expands tabs from the walk's column on.
QString Expand(PaintWalk& walk, const plx_char_t* text, apr_int64_t length) {
  QString run;
  for (apr_int64_t i = 0; i < length; ++i) {
    if (text[i] == u'\t') {
      const int spaces = walk.tabWidth - walk.column % walk.tabWidth;
      run += QString(spaces, u' ');
      walk.column += spaces;
    } else {
      run += QChar(text[i]);
      ++walk.column;
    }
  }
  return run;
}

void Fill(PaintWalk& walk, int left, int right, int slot) {
  if (right <= left) return;
  const int top = walk.y + (walk.gapAbove ? 1 : 0);
  walk.painter->fillRect(QRect(left, top, right - left, walk.y + walk.lineHeight - top),
                         Colors().Brush(slot));
}

int PaintFragment(void* user, int kind, apr_uint32_t markWord, apr_int64_t, apr_int64_t length,
                  const plx_char_t* text) {
  auto& walk = *static_cast<PaintWalk*>(user);
  const int slot = colorForMark(markWord);
  switch (kind) {
    case PLX_FRAGMENT_TEXT: {
      // What starts right of the view stays out of it: only the line's end fill is left.
      if (walk.margin + walk.x - walk.xOffset >= walk.width) {
        walk.charIndex += length;
        break;
      }
      // Runs of selected and unselected characters, each in its own colours.
      apr_int64_t start = 0;
      while (start < length) {
        const bool selected = walk.Selected(walk.charIndex + start);
        apr_int64_t end = start + 1;
        while (end < length && walk.Selected(walk.charIndex + end) == selected) ++end;
        const QString run = Expand(walk, text + start, end - start);
        const int runSlot = selected ? kSlotSelection : slot;
        // The font's own advance, so that wide characters take the room they need.
        const int advance = walk.runs->Advance(run);
        const int left = walk.margin + walk.x - walk.xOffset;
        Fill(walk, std::max(left, walk.margin), std::min(left + advance, walk.width), runSlot);
        walk.painter->setPen(Colors().Pen(runSlot));
        const QPointF origin(left, walk.y + 1 + walk.metrics->ascent());
        if (left < walk.margin) {
          // Scrolled text must not run into the line numbers.
          walk.painter->save();
          walk.painter->setClipRect(
              QRect(walk.margin, walk.y, walk.width - walk.margin, walk.lineHeight));
          walk.runs->Draw(*walk.painter, origin, run);
          walk.painter->restore();
        } else {
          walk.runs->Draw(*walk.painter, origin, run);
        }
        walk.x += advance;
        start = end;
      }
      walk.charIndex += length;
      break;
    }
    case PLX_FRAGMENT_LINE_END:
      Fill(walk, std::max(walk.margin, walk.margin + walk.x - walk.xOffset), walk.width,
           walk.Selected(walk.charIndex) ? kSlotSelection : slot);
      walk.y += walk.lineHeight;
      walk.x = 0;
      walk.column = 0;
      walk.charIndex = 0;
      walk.gapAbove = false;
      return ++walk.line <= walk.lastLine;
    case PLX_FRAGMENT_LINE_START:
      if (walk.numberWidth > 0) {
        Fill(walk, 0, walk.margin, slot);
        walk.painter->setPen(Colors().Pen(slot));
        const QString number = QString::number(walk.line).rightJustified(walk.numberWidth);
        walk.runs->Draw(*walk.painter, QPointF(1, walk.y + 1 + walk.metrics->ascent()), number);
      }
      break;
    case PLX_FRAGMENT_CHANGE_BEGIN:
      // A change with no lines here shows as a line across the gap.
      if ((markWord & PLX_MARK_SHAPE_MASK) == PLX_MARK_SHAPE_NONE_HERE &&
          (markWord & PLX_MARK_BIT_INTRALINE) == 0) {
        walk.painter->setPen(Colors().Pen(slot));
        walk.painter->drawLine(0, walk.y, walk.width, walk.y);
        walk.gapAbove = true;
      }
      break;
    default:
      break;
  }
  return kind != PLX_FRAGMENT_END;
}

QFont PaneFont() {
  QFont font(QStringLiteral("Courier New"), Props().Get(FileDisplay_TextSize));
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

}  // namespace

TextPane::TextPane(QWidget* parent, PLX_PLX* plx, int ndx, const WindowProps& props, PaneContents contents)
    : QAbstractScrollArea(parent),
      plx_(plx),
      ndx_(ndx),
      props_(props),
      font_(PaneFont()),
      runs_(font_) {
  setVerticalScrollBar(new PaneScrollBar(Qt::Vertical, this));
  setHorizontalScrollBar(new PaneScrollBar(Qt::Horizontal, this));
  viewport()->setFont(font_);
  // Every line paints its whole width, and the paint fills what lies below the last line: a
  // background filled first would only be painted over.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  autoScroll_.setInterval(kAutoScrollInterval);
  QObject::connect(&autoScroll_, &QTimer::timeout, this, [this] { AutoScrollStep(); });
  svn_error_clear(plxcore_plx_add_recompute_observer(plx_, &TextPane::OnRecompute, this));
  Show(std::move(contents));
}

TextPane::~TextPane() {
  svn_error_clear(plxcore_plx_remove_recompute_observer(plx_, this));
}

void TextPane::OnRecompute(void* user, int ndx) {
  auto* pane = static_cast<TextPane*>(user);
  // No engine call is allowed inside a notification: read again once it is over.
  if (ndx == pane->ndx_)
    QMetaObject::invokeMethod(pane, [pane] { pane->Reload(); }, Qt::QueuedConnection);
}

void TextPane::Reload() { Show(ReadPaneContents(plx_, ndx_, TabWidthOf(props_))); }

int TextPane::TabWidthOf(const WindowProps& props) {
  return std::clamp<int>(props.Get(WindowProps::TabWidth), 1, 8);
}

void TextPane::Show(PaneContents contents) {
  lineCount_ = contents.lineCount;
  widest_ = Widest{contents.tabWidth, contents.widest};
  selectionStart_ = selectionEnd_ = Position{};
  changes_ = std::move(contents.changes);
  ++changesGeneration_;
  PLXMGUI_ASSERT(std::is_sorted(changes_.begin(), changes_.end(),
                                [](const Change& a, const Change& b) {
                                  return a.beginMark < b.beginMark;
                                }));
  UpdateScrollRange();
  viewport()->update();
  if (onScrolled) onScrolled(this);
}

int TextPane::LineHeight() const {
  const QFontMetrics metrics(font_);
  return metrics.height() + metrics.leading() + 1;
}

int TextPane::LineTop(apr_int64_t line) const {
  const apr_int64_t top = (line - FirstVisibleLine()) * LineHeight();
  return static_cast<int>(std::clamp<apr_int64_t>(top, -100000, 100000));
}

int TextPane::LineNumberWidth() const { return Digits(lineCount_) + 1; }

int TextPane::Margin() const {
  if (!props_.Switch(WindowProps::LineNumbers)) return 0;
  return (LineNumberWidth() + 1) * QFontMetrics(font_).averageCharWidth() + 1;
}

apr_int64_t TextPane::VisibleLines() const {
  return std::max(1, viewport()->height() / LineHeight());
}

apr_int64_t TextPane::FirstVisibleLine() const { return verticalScrollBar()->value() + 1; }

void TextPane::UpdateScrollRange() {
  const apr_int64_t visible = VisibleLines();
  const apr_int64_t maximum = std::max<apr_int64_t>(0, lineCount_ - visible);
  verticalScrollBar()->setRange(0, static_cast<int>(std::min<apr_int64_t>(maximum, INT32_MAX)));
  verticalScrollBar()->setPageStep(static_cast<int>(visible));
  const apr_int64_t widest = WidestLine();
  const int charWidth = QFontMetrics(font_).averageCharWidth();
  const int visibleColumns = std::max(1, (viewport()->width() - Margin()) / std::max(1, charWidth));
  horizontalScrollBar()->setRange(0, static_cast<int>(std::max<apr_int64_t>(0, widest - visibleColumns)));
  horizontalScrollBar()->setPageStep(visibleColumns);
}

apr_int64_t TextPane::WidestLine() const {
  // Measuring walks the whole document: once per content and tab width (read with the contents),
  // not per resize.
  const int tabWidth = TabWidthOf(props_);
  if (!widest_ || widest_->tabWidth != tabWidth) {
    apr_int64_t columns = 0;
    svn_error_clear(plxcore_plx_get_max_line_width(plx_, ndx_, tabWidth, &columns));
    widest_ = Widest{tabWidth, columns};
  }
  return widest_->columns;
}

apr_int64_t TextPane::TopLineFor(apr_int64_t centredLine) const {
  const apr_int64_t top = centredLine - VisibleLines() / 2;
  return std::clamp<apr_int64_t>(top, 1, verticalScrollBar()->maximum() + 1);
}

void TextPane::ScrollToLine(apr_int64_t line) {
  programmaticScroll_ = true;
  verticalScrollBar()->setValue(static_cast<int>(
      std::clamp<apr_int64_t>(line, 1, verticalScrollBar()->maximum() + 1) - 1));
  programmaticScroll_ = false;
}

void TextPane::ScrollToLineCentred(apr_int64_t line) { ScrollToLine(TopLineFor(line)); }

bool TextPane::CanScrollToLineCentred(apr_int64_t line) const {
  return TopLineFor(line) != FirstVisibleLine();
}

void TextPane::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRange();
}

void TextPane::scrollContentsBy(int, int dy) {
  viewport()->update();
  if (dy != 0 && onScrolled) onScrolled(this);
  if (dy != 0 && !programmaticScroll_ && onUserScroll) onUserScroll(this);
}

void TextPane::wheelEvent(QWheelEvent* event) {
  // Touchpads send fractions of a notch: they add up until a whole notch is due. A notch moves
  // one line (a page with Ctrl), however large the rotation of one message.
  wheelRemainder_ += event->angleDelta().y();
  if (std::abs(wheelRemainder_) >= kWheelNotch) {
    const int step = event->modifiers().testFlag(Qt::ControlModifier)
                         ? static_cast<int>(VisibleLines())
                         : 1;
    verticalScrollBar()->setValue(verticalScrollBar()->value() +
                                  (wheelRemainder_ > 0 ? -step : step));
    wheelRemainder_ = 0;
  }
  event->accept();
}

void TextPane::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (onActivated) onActivated(this);
  const QPoint point = event->position().toPoint();
  if (event->button() == Qt::RightButton) {
    if (onContextMenu) {
      menuOpen_ = true;
      onContextMenu(this, MenuTargetAt(point), event->globalPosition().toPoint());
      menuOpen_ = false;
    }
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  // A click over the line numbers means the line's start, which must be in view.
  if (point.x() < Margin()) horizontalScrollBar()->setValue(0);
  const Position at = PositionAt(point);
  const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
  const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
  if (shift && (HasSelection() || anchor_)) {
    SelectFromAnchor(at, ctrl);
  } else if (ctrl) {
    anchor_ = at;
    SelectFromAnchor(at, true);
  } else {
    ClearSelection();
    anchor_ = at;
  }
  lastDrag_.reset();
}

void TextPane::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons().testFlag(Qt::LeftButton))
    DragTo(event->position().toPoint(), event->modifiers().testFlag(Qt::ControlModifier));
}

void TextPane::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) autoScroll_.stop();
}

void TextPane::DragTo(const QPoint& point, bool wholeLines) {
  dragPoint_ = point;
  const int lineHeight = LineHeight();
  const int charWidth = std::max(1, QFontMetrics(font_).averageCharWidth());
  const int textBottom = static_cast<int>(VisibleLines()) * lineHeight;
  const int margin = Margin();
  const int width = viewport()->width();
  QScrollBar* vertical = verticalScrollBar();
  QScrollBar* horizontal = horizontalScrollBar();
  Position to;
  bool beyondAnEdge = true;
  if (point.y() < 0) {
    vertical->setValue(vertical->value() - (-point.y() / lineHeight + 1));
    to = {FirstVisibleLine(), 0};
  } else if (point.y() >= textBottom) {
    vertical->setValue(vertical->value() + (point.y() - textBottom) / lineHeight + 1);
    to = {std::min(FirstVisibleLine() + VisibleLines(), lineCount_ + 1), 0};
  } else if (point.x() < margin) {
    horizontal->setValue(horizontal->value() - ((margin - point.x()) / charWidth + 1));
    to = PositionAt(QPoint(margin, point.y()));
  } else if (point.x() >= width) {
    horizontal->setValue(horizontal->value() + (point.x() - width) / charWidth + 1);
    to = PositionAt(QPoint(width - 1, point.y()));
  } else {
    beyondAnEdge = false;
    to = PositionAt(point);
  }
  if (!beyondAnEdge)
    autoScroll_.stop();
  else if (!autoScroll_.isActive())
    autoScroll_.start();
  if (lastDrag_ == to) return;
  lastDrag_ = to;
  SelectFromAnchor(to, wholeLines);
}

void TextPane::AutoScrollStep() {
  DragTo(dragPoint_, QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier));
}

void TextPane::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  if (onActivated) onActivated(this);
}

void TextPane::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  // The change menu takes the focus while it is open; its item may need the selection. Not
  // every platform names the popup as the reason, so an open menu of ours counts too.
  if (event->reason() != Qt::PopupFocusReason && !menuOpen_) ClearSelection();
}

namespace {

// The text of one line, or of the lines of a selection, from the engine's walk.
struct TextWalk {
  apr_int64_t line;
  apr_int64_t charIndex = 0;
  TextPane::Position start;
  TextPane::Position end;
  QString text;
};

int CollectText(void* user, int kind, apr_uint32_t, apr_int64_t, apr_int64_t length,
                const plx_char_t* text) {
  auto& walk = *static_cast<TextWalk*>(user);
  const auto inside = [&](apr_int64_t index) {
    const TextPane::Position at{walk.line, index};
    return walk.start <= at && at < walk.end;
  };
  if (kind == PLX_FRAGMENT_TEXT) {
    for (apr_int64_t i = 0; i < length; ++i)
      if (inside(walk.charIndex + i)) walk.text += QChar(text[i]);
    walk.charIndex += length;
  } else if (kind == PLX_FRAGMENT_LINE_END) {
    // The engine's walk does not tell a line's own terminator: the clipboard gets CR LF, as
    // for a copied change.
    if (inside(walk.charIndex)) walk.text += QStringLiteral("\r\n");
    ++walk.line;
    walk.charIndex = 0;
    if (TextPane::Position{walk.line, 0} >= walk.end) return 0;
  }
  return kind != PLX_FRAGMENT_END;
}

// One line's characters with their mark words, and its line end's word.
int CollectRow(void* user, int kind, apr_uint32_t markWord, apr_int64_t, apr_int64_t length,
               const plx_char_t* text) {
  auto& row = *static_cast<TextPane::Row*>(user);
  if (kind == PLX_FRAGMENT_TEXT) {
    for (apr_int64_t i = 0; i < length; ++i) {
      row.text += QChar(text[i]);
      row.words.push_back(markWord);
    }
  } else if (kind == PLX_FRAGMENT_LINE_END) {
    row.endWord = markWord;
    return 0;
  }
  return kind != PLX_FRAGMENT_END;
}

}  // namespace

void TextPane::Select(Position start, Position end) {
  if (end < start) std::swap(start, end);
  if (start < end && !HasSelection() && onSelecting) onSelecting(this);
  selectionStart_ = start;
  selectionEnd_ = end;
  viewport()->update();
}

void TextPane::SelectFromAnchor(Position to, bool wholeLines) {
  const Position from = anchor_ ? *anchor_ : HasSelection() ? selectionStart_ : to;
  if (!anchor_) anchor_ = from;
  if (!wholeLines) {
    Select(from, to);
    return;
  }
  const apr_int64_t first = std::min(from.row, to.row);
  const apr_int64_t last = std::max(from.row, to.row);
  Select({first, 0}, {std::min(last + 1, lineCount_ + 1), 0});
}

void TextPane::SelectAll() { Select({1, 0}, {lineCount_ + 1, 0}); }

QString TextPane::SelectedText() const {
  if (!HasSelection()) return QString();
  TextWalk walk{selectionStart_.row, 0, selectionStart_, selectionEnd_, QString()};
  svn_error_clear(plxcore_plx_enum_from_line(plx_, ndx_, CollectText, selectionStart_.row, &walk));
  return walk.text;
}

void TextPane::CopySelection() const {
  if (!HasSelection()) return;
  if (QClipboard* clipboard = QApplication::clipboard()) clipboard->setText(SelectedText());
}

TextPane::Row TextPane::ReadRow(apr_int64_t row) const {
  Row read;
  svn_error_clear(plxcore_plx_enum_from_line(plx_, ndx_, CollectRow, row, &read));
  return read;
}

apr_int64_t TextPane::ColumnAt(const QString& line, int x) const {
  // The characters measured as they are painted give the nearest cell boundary.
  const int tabWidth = TabWidthOf(props_);
  QString shown;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const int before = runs_.Advance(shown);
    if (line[i] == u'\t')
      shown += QString(tabWidth - shown.size() % tabWidth, u' ');
    else
      shown += line[i];
    const int after = runs_.Advance(shown);
    if (x < (before + after) / 2) return i;
  }
  return line.size();
}

TextPane::Position TextPane::PositionAt(const QPoint& point) const {
  const apr_int64_t row = FirstVisibleLine() + std::max(0, point.y()) / LineHeight();
  if (row > lineCount_) return {lineCount_ + 1, 0};
  if (point.x() < Margin()) return {row, 0};
  const int x = point.x() - Margin() +
                horizontalScrollBar()->value() * QFontMetrics(font_).averageCharWidth();
  return {row, ColumnAt(ReadRow(row).text, x)};
}

const TextPane::Change* TextPane::ChangeWithMark(apr_int64_t mark) const {
  const auto at = std::lower_bound(
      changes_.begin(), changes_.end(), mark,
      [](const Change& change, apr_int64_t wanted) { return change.beginMark < wanted; });
  return at != changes_.end() && at->beginMark == mark ? &*at : nullptr;
}

std::size_t TextPane::FirstChangeEndingFrom(apr_int64_t line) const {
  const auto at = std::lower_bound(
      changes_.begin(), changes_.end(), line,
      [](const Change& change, apr_int64_t wanted) { return change.lastLine < wanted; });
  return static_cast<std::size_t>(at - changes_.begin());
}

const TextPane::Change* TextPane::ChangeAt(apr_int64_t row) const {
  // Changes do not nest and come in line order; one without lines here holds no line.
  auto after = std::upper_bound(changes_.begin(), changes_.end(), row,
                                [](apr_int64_t line, const Change& change) {
                                  return line < change.firstLine;
                                });
  while (after != changes_.begin()) {
    --after;
    if ((after->markWord & PLX_MARK_SHAPE_MASK) != PLX_MARK_SHAPE_NONE_HERE) return &*after;
  }
  return nullptr;
}

TextPane::MenuTarget TextPane::MenuTargetAt(const QPoint& point) const {
  MenuTarget target;
  if (point.x() < Margin()) return target;
  const Position at = PositionAt(point);
  if (at.row > lineCount_) return target;
  if (selectionStart_ <= at && at < selectionEnd_) {
    target.selection = true;
    return target;
  }
  const Row row = ReadRow(at.row);
  const auto column = static_cast<std::size_t>(at.column);
  target.markWord = column < row.words.size() ? row.words[column] : row.endWord;
  if (target.markWord == PLX_MARK_COMMON || target.markWord == PLX_MARK_SIDE_UNCHANGED)
    return target;
  if (const Change* change = ChangeAt(at.row)) target.beginMark = change->beginMark;
  return target;
}

bool TextPane::focusNextPrevChild(bool) {
  return false;  // Ctrl+Tab moves between the panels, not through the window's controls
}

void TextPane::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
  const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
  QScrollBar* vertical = verticalScrollBar();
  QScrollBar* horizontal = horizontalScrollBar();
  const int visible = static_cast<int>(VisibleLines());
  const auto command = [&](int code) {
    if (onCommand) onCommand(this, code);
  };
  switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      if (ctrl && onCyclePanel) onCyclePanel(this, event->key() == Qt::Key_Backtab || shift ? -1 : 1);
      break;
    case Qt::Key_PageUp:
      if (ctrl)
        horizontal->setValue(horizontal->value() - horizontal->pageStep() + 1);
      else
        vertical->setValue(vertical->value() - visible + 1);
      break;
    case Qt::Key_PageDown:
      if (ctrl)
        horizontal->setValue(horizontal->value() + horizontal->pageStep() - 1);
      else
        vertical->setValue(vertical->value() + visible - 1);
      break;
    case Qt::Key_End:
      vertical->setValue(vertical->maximum());
      break;
    case Qt::Key_Home:
      horizontal->setValue(0);
      vertical->setValue(0);
      break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
      const bool down = event->key() == Qt::Key_Down;
      if (ctrl)
        command(down ? kCmdNextChange : kCmdPrevChange);
      else
        vertical->setValue(vertical->value() + (down ? 1 : -1) * ((visible + 7) / 8));
      break;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
      const int step = ctrl ? (horizontal->pageStep() + 7) / 8 : 1;
      horizontal->setValue(horizontal->value() + (event->key() == Qt::Key_Right ? step : -step));
      break;
    }
    case Qt::Key_F7:
      command(shift ? kCmdPrevChange : kCmdNextChange);
      break;
    case Qt::Key_F8:
      command(shift ? kCmdPrevConflict : kCmdNextConflict);
      break;
    case Qt::Key_S:
      if (ctrl) command(shift ? kCmdSaveAll : kCmdSave);
      break;
    case Qt::Key_Z:
      if (ctrl) command(kCmdUndo);
      break;
    case Qt::Key_A:
      if (ctrl) SelectAll();
      break;
    case Qt::Key_C:
      if (ctrl) CopySelection();
      break;
    case Qt::Key_Y:
      if (ctrl) command(kCmdRedo);
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  event->accept();
}

void TextPane::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const QFontMetrics metrics(font_);
  painter.setFont(font_);
  if (lineCount_ == 0) {
    painter.fillRect(viewport()->rect(), Colors().Brush(kSlotIdentical));
    return;
  }
  const bool numbers = props_.Switch(WindowProps::LineNumbers);
  PaintWalk walk{&painter,
                 &metrics,
                 &runs_,
                 viewport()->width(),
                 LineHeight(),
                 Margin(),
                 horizontalScrollBar()->value() * metrics.averageCharWidth(),
                 TabWidthOf(props_),
                 numbers ? LineNumberWidth() : 0,
                 FirstVisibleLine(),
                 FirstVisibleLine() + VisibleLines(),
                 0,
                 0,
                 0,
                 false,
                 0,
                 selectionStart_,
                 selectionEnd_};
  svn_error_clear(plxcore_plx_enum_from_line(plx_, ndx_, PaintFragment, walk.line, &walk));
  // Below the document; a gap line drawn at its end stays.
  const int below = walk.y + (walk.gapAbove ? 1 : 0);
  if (below < viewport()->height())
    painter.fillRect(QRect(0, below, walk.width, viewport()->height() - below),
                     Colors().Brush(kSlotIdentical));
  if (numbers) {
    QPen dotted = Colors().Pen(kSlotPaneGuideLine);
    dotted.setStyle(Qt::DotLine);
    painter.setPen(dotted);
    const int x = 1 + LineNumberWidth() * metrics.averageCharWidth() + 1;
    painter.drawLine(x, 0, x, viewport()->height());
  }
}

}  // namespace plxmgui
