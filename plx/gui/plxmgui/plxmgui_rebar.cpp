#include "plxmgui_rebar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

#include "plxmgui_toolbar.h"

namespace plxmgui {

namespace {

constexpr int kRebarId = 105;
constexpr int kBorder = 1;         // the rebar's visible border
constexpr int kBandHeader = 4;     // left of a band's toolbar, where no gripper is
constexpr int kBandExtra = 8;      // a band asks for its toolbar's width and this
constexpr int kBandPadding = 1;    // above and below the toolbar

}  // namespace

Rebar::Rebar(QWidget* parent) : QWidget(parent) {
  setObjectName(QString::number(kRebarId));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Rebar::AddBand(ToolBar* toolBar, int bandId) {
  auto* holder = new QWidget(this);
  toolBar->setParent(holder);
  const int ideal = toolBar->Width() + kBandExtra;
  const int narrowest = kBandHeader + toolBar->ButtonSize().width();
  bands_.push_back({bandId, holder, toolBar, true, narrowest, ideal, ideal});
  Relayout();
}

Rebar::Band* Rebar::Find(int bandId) {
  for (Band& band : bands_)
    if (band.id == bandId) return &band;
  return nullptr;
}

const Rebar::Band* Rebar::Find(int bandId) const { return const_cast<Rebar*>(this)->Find(bandId); }

void Rebar::ShowBand(int bandId, bool on) {
  Band* band = Find(bandId);
  if (!band || band->shown == on) return;
  band->shown = on;
  Relayout();
}

bool Rebar::BandShown(int bandId) const {
  const Band* band = Find(bandId);
  return band && band->shown;
}

int Rebar::BandMinWidth(int bandId) const {
  const Band* band = Find(bandId);
  return band ? band->minWidth : 0;
}

int Rebar::BandIdealWidth(int bandId) const {
  const Band* band = Find(bandId);
  return band ? band->idealWidth : 0;
}

std::vector<const Rebar::Band*> Rebar::ShownBands() const {
  std::vector<const Band*> shown;
  for (const Band& band : bands_)
    if (band.shown) shown.push_back(&band);
  return shown;
}

RebarPlacement Rebar::Place() const {
  std::vector<RebarBandSize> sizes;
  for (const Band* band : ShownBands())
    sizes.push_back({band->minWidth, band->width, band->toolBar->Height() + 2 * kBandPadding});
  RebarPlacement placement = LayoutRebar(sizes, std::max(0, width() - 2 * kBorder));
  for (QRect& rect : placement.bands) rect.translate(kBorder, kBorder);
  return placement;
}

QRect Rebar::BandRect(int bandId) const {
  const std::vector<const Band*> shown = ShownBands();
  const RebarPlacement placement = Place();
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (shown[i]->id == bandId) return placement.bands[i];
  return QRect();
}

void Rebar::ToggleBand(int bandId) {
  const std::vector<const Band*> shown = ShownBands();
  const RebarPlacement placement = Place();
  const auto at = std::find_if(shown.begin(), shown.end(),
                               [bandId](const Band* band) { return band->id == bandId; });
  if (at == shown.end()) return;
  const std::size_t index = static_cast<std::size_t>(at - shown.begin());
  const bool minimise = placement.bands[index].width() > shown[index]->minWidth;
  // A band minimised gives its room back to the others of its row at their own widths; one
  // maximised leaves them their narrowest and takes the rest.
  int othersWidth = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (i == index || placement.rows[i] != placement.rows[index]) continue;
    Band& other = *Find(shown[i]->id);
    other.width = minimise ? other.idealWidth : other.minWidth;
    othersWidth += other.width + kRebarBandBorder;
  }
  Band& band = *Find(bandId);
  band.width = minimise ? band.minWidth : std::max(band.minWidth, width() - 2 * kBorder - othersWidth);
  Relayout();
}

void Rebar::Relayout() {
  const std::vector<const Band*> shown = ShownBands();
  const RebarPlacement placement = Place();
  for (const Band& band : bands_) band.holder->setVisible(band.shown);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const QRect& rect = placement.bands[i];
    ToolBar* toolBar = shown[i]->toolBar;
    shown[i]->holder->setGeometry(rect.left() + kBandHeader, rect.top() + kBandPadding,
                                  std::max(0, rect.width() - kBandHeader), toolBar->Height());
    toolBar->setGeometry(0, 0, toolBar->Width(), toolBar->Height());
  }
  // The rebar sizes itself to its rows.
  const int height = placement.height + 2 * kBorder;
  if (this->height() != height || minimumHeight() != height) setFixedHeight(height);
  update();
}

QSize Rebar::sizeHint() const { return QSize(QWidget::sizeHint().width(), Place().height + 2 * kBorder); }

void Rebar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

void Rebar::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  for (const Band* band : ShownBands()) {
    if (BandRect(band->id).contains(at)) {
      ToggleBand(band->id);
      return;
    }
  }
  QWidget::mouseDoubleClickEvent(event);
}

void Rebar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.lineWidth = kBorder;
  style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
  // The band borders: a line after each band that has a neighbour in its row, and one between
  // two rows.
  const RebarPlacement placement = Place();
  painter.setPen(palette().color(QPalette::Mid));
  for (std::size_t i = 0; i < placement.bands.size(); ++i) {
    const QRect& rect = placement.bands[i];
    if (i + 1 < placement.bands.size() && placement.rows[i + 1] == placement.rows[i])
      painter.drawLine(rect.right() + 1, rect.top(), rect.right() + 1, rect.bottom());
    if (placement.rows[i] > 0) painter.drawLine(rect.left(), rect.top() - 1, rect.right(), rect.top() - 1);
  }
}

}  // namespace plxmgui
