#pragma once

#include <QWidget>

#include <vector>

#include "plxmgui_rebar_layout.h"

namespace plxmgui {

class ToolBar;

// The strip of toolbar bands at the top of a main window. Bands keep the order they were added
// in; hidden ones take no room. Each asks for its toolbar's full width and may shrink to one
// button; rows wrap when the window is too narrow and the rebar is as tall as its rows. A double
// click on a band minimises it when it is wider than its narrowest, else maximises it in its
// row.
class Rebar : public QWidget {
 public:
  explicit Rebar(QWidget* parent);

  void AddBand(ToolBar* toolBar, int bandId);
  void ShowBand(int bandId, bool on);
  bool BandShown(int bandId) const;
  // Where the band is, in the rebar; empty while it is hidden.
  QRect BandRect(int bandId) const;
  // The band's narrowest and the width it asks for when added.
  int BandMinWidth(int bandId) const;
  int BandIdealWidth(int bandId) const;
  void ToggleBand(int bandId);

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Band {
    int id;
    // The toolbar keeps its full width inside a holder as wide as the band, which cuts it off
    // where the band ends.
    QWidget* holder;
    ToolBar* toolBar;
    bool shown;
    int minWidth;
    int idealWidth;
    int width;  // asked for; changed by maximising and minimising
  };

  Band* Find(int bandId);
  const Band* Find(int bandId) const;
  // The shown bands, in band order.
  std::vector<const Band*> ShownBands() const;
  RebarPlacement Place() const;
  void Relayout();

  std::vector<Band> bands_;
};

}  // namespace plxmgui
