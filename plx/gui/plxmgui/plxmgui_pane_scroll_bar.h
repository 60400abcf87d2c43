#pragma once

#include <QPixmap>
#include <QScrollBar>

namespace plxmgui {

// A text pane's scroll bar. Over a long document a page moves the slider by a fraction of a
// pixel, so most paints would draw the very same bar again, and the style's drawing (long lines
// and gradients, which the raster engine hands to helper threads) was a good part of a paint.
// The bar keeps a picture of its last paint and draws again only when something it shows
// changed: its size, state, colours, where the slider stands, or whether the value is at an
// end. While the pointer is over it or a button is held, its parts light up and press, which
// only the bar itself knows: then it paints as every scroll bar does.
class PaneScrollBar : public QScrollBar {
 public:
  PaneScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Look {
    QSize size;
    qreal pixelRatio = 0;
    int state = 0;
    qint64 palette = 0;
    QRect slider;
    bool atMinimum = false;
    bool atMaximum = false;
    bool operator==(const Look&) const = default;
  };

  QPixmap picture_;
  Look look_;
};

}  // namespace plxmgui
