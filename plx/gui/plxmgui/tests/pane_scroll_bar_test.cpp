#include "plxmgui_pane_scroll_bar.h"

#include <QImage>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace plxmgui {
namespace {

// The kept picture shows what the bar itself paints, wherever the value stands and however it
// got there: every step of a long walk, the ends, and back.
TEST(PaneScrollBarTest, LooksAsAPlainScrollBarAtEveryValue) {
  for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
    PaneScrollBar kept(orientation);
    QScrollBar plain(orientation);
    for (QScrollBar* bar : {static_cast<QScrollBar*>(&kept), &plain}) {
      bar->resize(orientation == Qt::Vertical ? QSize(16, 300) : QSize(300, 16));
      bar->setRange(0, 200000);
      bar->setPageStep(48);
    }
    for (const int value : {0, 47, 48, 30000, 100000, 199990, 200000, 100000, 0}) {
      kept.setValue(value);
      plain.setValue(value);
      EXPECT_EQ(kept.grab().toImage(), plain.grab().toImage()) << "value " << value;
    }
    kept.setEnabled(false);
    plain.setEnabled(false);
    EXPECT_EQ(kept.grab().toImage(), plain.grab().toImage()) << "disabled";
  }
}

}  // namespace
}  // namespace plxmgui
