#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

#include "plxcore.h"

namespace plxmgui {

class TextPane;

// The overview strip's geometry, in 64-bit arithmetic so that long documents in tall windows
// cannot overflow (count x height / lines).
namespace glance {

// A panel's column is as tall as the strip when it has the most lines, else in proportion.
int ColumnHeight(apr_int64_t lines, apr_int64_t mostLines, int stripHeight);
// The top and bottom of a change of lines first..last in a column of `height` pixels over
// `lines` lines; at least 4 pixels high, inside the frame.
std::pair<int, int> ChangeSpan(apr_int64_t first, apr_int64_t last, apr_int64_t lines, int height);

// The 0-based line under y in a column of `height` pixels over `lines` lines.
apr_int64_t LineAt(int y, apr_int64_t lines, int height);

}  // namespace glance

// The overview strip: every change of every panel scaled to the strip's height, with each panel's
// visible range; a click scrolls that panel there.
class Glance : public QWidget {
 public:
  Glance(QWidget* parent, std::vector<TextPane*> panes);

  // Called with the panel and the line a click asks for.
  std::function<void(int panel, apr_int64_t line)> onJump;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // Over a panel's frame a tooltip follows the pointer with the line under it and the count.
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  apr_int64_t MostLines() const;
  QRect Frame(int panel) const;
  // The panel whose frame holds the point, or -1.
  int PanelAt(const QPoint& point) const;
  // The strip without the visible ranges, painted again only when what it shows changed:
  // scrolling moves the ranges alone, and a long document's changes are thousands of bars.
  const QPixmap& Marks();
  void PaintMarks(QPainter& painter) const;

  std::vector<TextPane*> panes_;
  QPixmap marks_;
  // What the marks were painted from.
  struct MarksKey {
    QSize size;
    qreal pixelRatio = 0;
    QRgb background = 0;
    unsigned colours = 0;
    std::vector<std::pair<apr_int64_t, unsigned>> panes;  // line count, changes generation
    bool operator==(const MarksKey&) const = default;
  };
  MarksKey marksKey_;
};

}  // namespace plxmgui
