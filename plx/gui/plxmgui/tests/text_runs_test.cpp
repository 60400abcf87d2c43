#include "plxmgui_text_runs.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace plxmgui {
namespace {

QFont PaneFont() {
  QFont font(QStringLiteral("Courier New"), 10);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

// The run painted in black on white, either way.
QImage Painted(const QString& run, bool throughRuns) {
  QImage image(400, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  const QFont font = PaneFont();
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QPointF origin(3, 4 + QFontMetrics(font).ascent());
  if (throughRuns) {
    TextRuns runs(font);
    runs.Draw(painter, origin, run);
  } else {
    painter.drawText(origin, run);
  }
  return image;
}

TEST(TextRunsTest, RunsAreAsWideAndLookAsTheFullLayoutMakesThem) {
  const QFont font = PaneFont();
  TextRuns runs(font);
  const QFontMetrics metrics(font);
  // The Latin ranges go the direct way; the rest (wide CJK, a combining mark, a surrogate pair,
  // a control character) takes the layout.
  const QString cases[] = {
      QStringLiteral("    int total = 0;"),
      QStringLiteral("x"),
      QStringLiteral("Stra\u00dfe \u00a9 \u00e9\u00fc\u00ff \u0141\u00f3d\u017a"),
      QStringLiteral("\u5408\u8ba1 total"),
      QStringLiteral("e\u0301t\u00e9"),
      QStringLiteral("a \U0001F600 b"),
      QStringLiteral("a\u0085b"),
  };
  for (const QString& run : cases) {
    EXPECT_NEAR(runs.Advance(run), metrics.horizontalAdvance(run), 1) << run.toStdString();
    EXPECT_EQ(Painted(run, true), Painted(run, false)) << run.toStdString();
  }
  EXPECT_EQ(runs.Advance(QString()), 0);
}

}  // namespace
}  // namespace plxmgui
