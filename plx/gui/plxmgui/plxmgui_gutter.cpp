#include "plxmgui_gutter.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <limits>

#include "platform/prompts.h"
#include "plxmgui_change_menu.h"
#include "plxmgui_change_popup.h"
#include "plxmgui_colors.h"
#include "plxmgui_doc_files.h"
#include "plxmgui_strings.h"
#include "plxmgui_text_pane.h"

namespace plxmgui {

namespace {

constexpr int kBlockWidth = 8;
constexpr int kConnectorInset = 12;
constexpr int kConnectorLimit = 8000;

bool HasNoLines(std::uint32_t markWord) {
  return (markWord & PLX_MARK_SHAPE_MASK) == PLX_MARK_SHAPE_NONE_HERE;
}

// A side with text to offer shows the hand cursor.
bool OffersText(std::uint32_t markWord) {
  const std::uint32_t shape = markWord & PLX_MARK_SHAPE_MASK;
  return shape == PLX_MARK_SHAPE_BOTH || shape == PLX_MARK_SHAPE_ONLY_HERE ||
         markWord == PLX_MARK_CONFLICT_MODIFIED_DELETED ||
         markWord == PLX_MARK_CONFLICT_LATEST_DELETED || markWord == PLX_MARK_CHAR_EQUAL;
}

}  // namespace

Gutter::Gutter(QWidget* parent, FileDocument& document, TextPane& left, TextPane& right)
    : QWidget(parent), document_(document), left_(left), right_(right) {
  setMouseTracking(true);
}

QRect Gutter::BlockOf(const TextPane& pane, apr_int64_t firstLine, apr_int64_t lastLine,
                      std::uint32_t markWord, int left, int right) const {
  const QPoint origin = mapFromGlobal(pane.viewport()->mapToGlobal(QPoint(0, 0)));
  int top = origin.y() + pane.LineTop(firstLine);
  int bottom = origin.y() + pane.LineTop(lastLine);
  if (HasNoLines(markWord)) {
    bottom = top + 1;
  } else {
    top += 1;
  }
  return QRect(QPoint(left, top), QPoint(right, std::max(top, bottom)));
}

std::vector<Gutter::Block> Gutter::Blocks() const {
  // A change whose mark comes before the first change in view on either side is above both
  // views: the walk starts after them, so that a paint costs the changes in view.
  const std::vector<TextPane::Change>& leftChanges = left_.Changes();
  const std::vector<TextPane::Change>& rightChanges = right_.Changes();
  const std::size_t leftFrom = left_.FirstChangeEndingFrom(left_.FirstVisibleLine());
  const std::size_t rightFrom = right_.FirstChangeEndingFrom(right_.FirstVisibleLine());
  apr_int64_t fromMark = std::numeric_limits<apr_int64_t>::max();
  if (leftFrom < leftChanges.size()) fromMark = leftChanges[leftFrom].beginMark;
  if (rightFrom < rightChanges.size())
    fromMark = std::min(fromMark, rightChanges[rightFrom].beginMark);
  const auto first = std::lower_bound(
      leftChanges.begin(), leftChanges.end(), fromMark,
      [](const TextPane::Change& change, apr_int64_t mark) { return change.beginMark < mark; });
  std::vector<Block> blocks;
  const int w = width();
  for (auto leftAt = first; leftAt != leftChanges.end(); ++leftAt) {
    const TextPane::Change& leftChange = *leftAt;
    const TextPane::Change* partner = right_.ChangeWithMark(leftChange.beginMark);
    if (!partner) continue;  // unchanged on one side
    const TextPane::Change& rightChange = *partner;
    const bool belowBoth =
        leftChange.firstLine > left_.FirstVisibleLine() + left_.VisibleLines() &&
        rightChange.firstLine > right_.FirstVisibleLine() + right_.VisibleLines();
    if (belowBoth) break;
    const bool aboveBoth = leftChange.lastLine < left_.FirstVisibleLine() &&
                           rightChange.lastLine < right_.FirstVisibleLine();
    if (aboveBoth) continue;
    blocks.push_back({BlockOf(left_, leftChange.firstLine, leftChange.lastLine, leftChange.markWord,
                              -1, kBlockWidth),
                      BlockOf(right_, rightChange.firstLine, rightChange.lastLine,
                              rightChange.markWord, w - kBlockWidth, w + 1),
                      leftChange.markWord, rightChange.markWord, leftChange.beginMark});
  }
  return blocks;
}

void Gutter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().button());
  const int w = width();
  for (const Block& block : Blocks()) {
    for (const auto& [area, word] : {std::pair{block.left, block.leftWord},
                                     std::pair{block.right, block.rightWord}}) {
      const int slot = colorForMark(word);
      painter.setPen(Colors().Pen(slot));
      painter.setBrush(Colors().Brush(slot));
      painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
    const int yl = std::clamp(block.left.center().y(), -kConnectorLimit, kConnectorLimit);
    const int yr = std::clamp(block.right.center().y(), -kConnectorLimit, kConnectorLimit);
    painter.setPen(palette().color(QPalette::WindowText));
    const QPoint connector[] = {{kBlockWidth, yl}, {kConnectorInset, yl},
                                {w - kConnectorInset, yr}, {w - kBlockWidth, yr}};
    painter.drawPolyline(connector, 4);
  }
}

Gutter::Hit Gutter::HitAt(const QPoint& point) const {
  for (const Block& block : Blocks()) {
    if (block.left.contains(point))
      return {true, left_.Ndx(), right_.Ndx(), block.leftWord, block.beginMark};
    if (block.right.contains(point))
      return {true, right_.Ndx(), left_.Ndx(), block.rightWord, block.beginMark};
  }
  return {};
}

void Gutter::ClickAt(const QPoint& point) {
  const Hit hit = HitAt(point);
  if (!hit.found) return;
  const ChangeMenuRequest request = document_.MenuRequest(hit.ndx, hit.ndxOther, hit.markWord);
  // A side without lines has no menu: a click there does nothing.
  if (BuildChangeMenu(request).entries.empty()) return;
  const int item = DefaultChangeItem(request);
  if (item == 0) {
    ui::CurrentPrompts().Message(kStrTargetReadOnly, ui::MbIconError, kStrNoticeCaption);
    return;
  }
  document_.DoContextCommand(item, hit.ndx, hit.ndxOther, hit.beginMark);
}

void Gutter::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    ClickAt(event->position().toPoint());
    return;
  }
  if (event->button() != Qt::RightButton) return;
  const Hit hit = HitAt(event->position().toPoint());
  if (!hit.found) return;
  const int item = PopupChangeMenu(
      this, BuildChangeMenu(document_.MenuRequest(hit.ndx, hit.ndxOther, hit.markWord)),
      event->globalPosition().toPoint());
  if (item != 0) document_.DoContextCommand(item, hit.ndx, hit.ndxOther, hit.beginMark);
}

void Gutter::mouseMoveEvent(QMouseEvent* event) {
  const Hit hit = HitAt(event->position().toPoint());
  setCursor(hit.found && OffersText(hit.markWord) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

}  // namespace plxmgui
