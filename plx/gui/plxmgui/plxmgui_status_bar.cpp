#include "plxmgui_status_bar.h"

#include <QApplication>
#include <QPainter>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

#include "plxmgui_colors.h"

namespace plxmgui {

namespace {

constexpr int kStatusBarId = 100;
constexpr qsizetype kMaxCountsText = 2047;
// The status window's borders: none outside the parts, two pixels inside each part around its
// text and between two parts.
constexpr int kHorizontalBorder = 0;
constexpr int kVerticalBorder = 2;
constexpr int kPartGap = 2;
constexpr int kBorderWidth = 1;  // of a window border, twice in the grip's width

}  // namespace

StatusBar::StatusBar(QWidget* parent, bool sizeGrip) : QWidget(parent), legend_(LegendFor(0)) {
  setObjectName(QString::number(kStatusBarId));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  if (sizeGrip) grip_ = new QSizeGrip(this);
}

void StatusBar::SetStatusKind(int documentKind) {
  legend_ = LegendFor(documentKind);
  update();
}

void StatusBar::SetCountsText(const QString& text) {
  counts_ = text.left(kMaxCountsText);
  update();
}

QString StatusBar::LegendText(int part) const { return QString::fromUtf8(legend_.at(part).text); }

StatusMetrics StatusBar::Metrics() const {
  StatusMetrics metrics{kHorizontalBorder, kVerticalBorder, kPartGap, 0, 0, 0};
  for (const LegendPart& part : legend_)
    metrics.widestLegendText =
        std::max(metrics.widestLegendText, fontMetrics().horizontalAdvance(QString::fromUtf8(part.text)));
  metrics.countsTextWidth = fontMetrics().horizontalAdvance(counts_);
  if (grip_)
    metrics.gripWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + kHorizontalBorder +
                        2 * kBorderWidth;
  return metrics;
}

std::array<QRect, kStatusParts> StatusBar::PartRects() const {
  const StatusMetrics metrics = Metrics();
  const std::array<int, kStatusParts> edges = StatusPartEdges(metrics, width());
  const std::array<int, kStatusParts> starts = StatusPartStarts(edges, metrics);
  std::array<QRect, kStatusParts> rects;
  for (int part = 0; part < kStatusParts; ++part)
    rects[part] = QRect(starts[part], kPartGap, std::max(0, edges[part] - starts[part]),
                        height() - kPartGap);
  return rects;
}

QSize StatusBar::sizeHint() const {
  return QSize(QWidget::sizeHint().width(), fontMetrics().height() + 2 * (kVerticalBorder + kPartGap));
}

void StatusBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (grip_) {
    const QSize size = grip_->sizeHint();
    grip_->setGeometry(width() - size.width(), height() - size.height(), size.width(), size.height());
  }
}

void StatusBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const std::array<QRect, kStatusParts> rects = PartRects();
  // The legend parts are drawn by us: the slot's colours, the text centred.
  for (int part = 0; part < kStatusSpacerPart; ++part) {
    const LegendPart& legend = legend_[part];
    if (!*legend.text || rects[part].isEmpty()) continue;
    painter.fillRect(rects[part], Colors().Brush(legend.slot));
    painter.setPen(Colors().Foreground(legend.slot));
    painter.drawText(rects[part], Qt::AlignCenter, QString::fromUtf8(legend.text));
  }
  // The spacer has no border; the counts part is sunken like a status window's panes.
  const QRect counts = rects[kStatusCountsPart];
  if (counts.isEmpty()) return;
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.rect = counts;
  frame.lineWidth = 1;
  frame.state |= QStyle::State_Sunken;
  style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &frame, &painter, this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(counts.adjusted(kVerticalBorder, 0, -kVerticalBorder, 0),
                   Qt::AlignLeft | Qt::AlignVCenter, counts_);
}

}  // namespace plxmgui
