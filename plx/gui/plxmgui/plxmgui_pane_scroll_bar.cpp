#include "plxmgui_pane_scroll_bar.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace plxmgui {

PaneScrollBar::PaneScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

void PaneScrollBar::paintEvent(QPaintEvent* event) {
  if (underMouse() || QGuiApplication::mouseButtons() != Qt::NoButton) {
    picture_ = QPixmap();
    QScrollBar::paintEvent(event);
    return;
  }
  // What the bar itself draws with no part hovered or pressed.
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_All;
  option.activeSubControls = QStyle::SC_None;
  const Look look{size(),
                  devicePixelRatioF(),
                  static_cast<int>(option.state),
                  palette().cacheKey(),
                  style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                          QStyle::SC_ScrollBarSlider, this),
                  value() <= minimum(),
                  value() >= maximum()};
  if (picture_.isNull() || !(look == look_)) {
    look_ = look;
    picture_ = QPixmap(size() * devicePixelRatioF());
    picture_.setDevicePixelRatio(devicePixelRatioF());
    picture_.fill(Qt::transparent);
    QPainter painter(&picture_);
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
  }
  QPainter(this).drawPixmap(0, 0, picture_);
}

}  // namespace plxmgui
