#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <array>

#include "plxmgui_status_legend.h"
#include "plxmgui_status_parts.h"

class QSizeGrip;

namespace plxmgui {

// The main window's status bar: the colour legend of the kind of document shown, an empty
// spacer and the counts text, with a size grip when the host asked for one. The parts are laid
// out again whenever the kind, the text or the size changes.
class StatusBar : public QWidget {
 public:
  StatusBar(QWidget* parent, bool sizeGrip);

  void SetStatusKind(int documentKind);
  // Texts beyond the bar's 2047 characters are cut there.
  void SetCountsText(const QString& text);
  QString CountsText() const { return counts_; }
  QString LegendText(int part) const;
  bool HasSizeGrip() const { return grip_ != nullptr; }

  StatusMetrics Metrics() const;
  // The parts' rectangles in the bar, in part order.
  std::array<QRect, kStatusParts> PartRects() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::array<LegendPart, 4> legend_;
  QString counts_;
  QSizeGrip* grip_ = nullptr;
};

}  // namespace plxmgui
