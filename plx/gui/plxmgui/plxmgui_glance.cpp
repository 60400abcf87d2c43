#include "plxmgui_glance.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

#include "plxmgui_colors.h"
#include "plxmgui_text_pane.h"

namespace plxmgui {

namespace glance {

namespace {

constexpr int kMinimumHeight = 4;

int YOfLine(apr_int64_t line, apr_int64_t lines, int e, int f) {
  if (line <= 1) return e;
  if (line > lines) return f;
  return static_cast<int>((line - 1) * static_cast<apr_int64_t>(f - e + 1) / lines + e);
}

}  // namespace

int ColumnHeight(apr_int64_t lines, apr_int64_t mostLines, int stripHeight) {
  if (mostLines <= 0 || lines >= mostLines) return stripHeight;
  return static_cast<int>(lines * static_cast<apr_int64_t>(stripHeight) / mostLines);
}

std::pair<int, int> ChangeSpan(apr_int64_t first, apr_int64_t last, apr_int64_t lines, int height) {
  const int e = 1;
  const int f = height - 2;
  int top = YOfLine(first, lines, e, f);
  int bottom = YOfLine(last, lines, e, f);
  if (bottom - top < kMinimumHeight) {
    if (top <= e) {
      bottom = 5;
    } else if (bottom >= f) {
      top = height - 1 - 5;
    } else {
      top -= 2;
      bottom += 2;
    }
  }
  return {std::clamp(top, e, f), std::clamp(bottom, e, f)};
}

}  // namespace glance

namespace {

constexpr int kColumnWidth = 16;
constexpr int kTipOffset = 15;  // the tooltip stands right of and below the pointer

bool PaintsOpaque(int slot) {
  const QPen& pen = Colors().Pen(slot);
  return Colors().Brush(slot).isOpaque() && (pen.style() == Qt::NoPen || pen.brush().isOpaque());
}

}  // namespace

apr_int64_t glance::LineAt(int y, apr_int64_t lines, int height) {
  return height > 0 ? static_cast<apr_int64_t>(y) * lines / height : 0;
}

Glance::Glance(QWidget* parent, std::vector<TextPane*> panes)
    : QWidget(parent), panes_(std::move(panes)) {
  setMouseTracking(true);
}

apr_int64_t Glance::MostLines() const {
  apr_int64_t most = 0;
  for (const TextPane* pane : panes_) most = std::max(most, pane->LineCount());
  return most;
}

QRect Glance::Frame(int panel) const {
  const int height = glance::ColumnHeight(panes_[panel]->LineCount(), MostLines(), this->height());
  return QRect(kColumnWidth * panel + 4, 0, 8, height);
}

const QPixmap& Glance::Marks() {
  MarksKey key{size(), devicePixelRatioF(), palette().button().color().rgba(),
               Colors().Generation(), {}};
  for (const TextPane* pane : panes_) key.panes.emplace_back(pane->LineCount(), pane->ChangesGeneration());
  if (key == marksKey_ && !marks_.isNull()) return marks_;
  marksKey_ = std::move(key);
  marks_ = QPixmap(size() * devicePixelRatioF());
  marks_.setDevicePixelRatio(devicePixelRatioF());
  QPainter painter(&marks_);
  PaintMarks(painter);
  return marks_;
}

void Glance::PaintMarks(QPainter& painter) const {
  painter.fillRect(rect(), palette().button());
  if (height() <= 2 || MostLines() == 0) return;
  for (int panel = 0; panel < static_cast<int>(panes_.size()); ++panel) {
    const TextPane& pane = *panes_[panel];
    const QRect frame = Frame(panel);
    painter.setPen(Colors().Pen(kSlotGlanceFrame));
    painter.setBrush(Colors().Brush(kSlotGlanceFrame));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    const apr_int64_t lines = pane.LineCount();
    if (lines == 0) continue;
    // A long document has many changes to a pixel row: a change whose bar is the one just
    // drawn, in the same opaque colours, would only paint the same pixels again.
    int lastSlot = -1;
    std::pair<int, int> lastSpan{-1, -1};
    for (const TextPane::Change& change : pane.Changes()) {
      const std::pair<int, int> span = glance::ChangeSpan(change.firstLine, change.lastLine, lines,
                                                          frame.height());
      const int slot = colorForMark(change.markWord);
      if (slot == lastSlot && span == lastSpan && PaintsOpaque(slot)) continue;
      if (slot != lastSlot) {
        painter.setPen(Colors().Pen(slot));
        painter.setBrush(Colors().Brush(slot));
        lastSlot = slot;
      }
      lastSpan = span;
      painter.drawRect(
          QRect(QPoint(frame.left() + 1, span.first), QPoint(frame.right() - 1, span.second)));
    }
  }
}

void Glance::paintEvent(QPaintEvent*) {
  if (size().isEmpty()) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, Marks());
  if (height() <= 2 || MostLines() == 0) return;
  for (int panel = 0; panel < static_cast<int>(panes_.size()); ++panel) {
    const TextPane& pane = *panes_[panel];
    const QRect frame = Frame(panel);
    const apr_int64_t lines = pane.LineCount();
    if (lines == 0) continue;
    // The visible range, two pixels wide beside the column.
    const int span = frame.height() - 2;
    const apr_int64_t firstLine = pane.FirstVisibleLine();
    const apr_int64_t lastLine = std::min(lines, firstLine + pane.VisibleLines() - 1);
    int start = 1 + static_cast<int>(span * (firstLine - 1) / lines);
    int end = 1 + static_cast<int>(span * lastLine / lines);
    if (end < start + 3) end = std::min(start + 3, frame.height() - 1);
    painter.fillRect(QRect(kColumnWidth * panel, start, 2, end - start),
                     palette().color(QPalette::WindowText));
  }
}

int Glance::PanelAt(const QPoint& point) const {
  for (int panel = 0; panel < static_cast<int>(panes_.size()); ++panel) {
    const QRect frame = Frame(panel);
    if (frame.contains(point) && frame.height() > 0) return panel;
  }
  return -1;
}

void Glance::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !onJump) return;
  const QPoint point = event->position().toPoint();
  const int panel = PanelAt(point);
  if (panel < 0) return;
  onJump(panel, glance::LineAt(point.y(), panes_[panel]->LineCount(), Frame(panel).height()) + 1);
}

void Glance::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const int panel = PanelAt(point);
  if (panel < 0) {
    QToolTip::hideText();
    return;
  }
  const apr_int64_t lines = panes_[panel]->LineCount();
  const apr_int64_t line = glance::LineAt(point.y(), lines, Frame(panel).height()) + 1;
  QToolTip::showText(mapToGlobal(point + QPoint(kTipOffset, kTipOffset)),
                     QStringLiteral("%1/%2").arg(line).arg(lines), this);
}

void Glance::leaveEvent(QEvent* event) {
  QToolTip::hideText();
  QWidget::leaveEvent(event);
}

}  // namespace plxmgui
