#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>
#include <QStringView>

#include <array>
#include <cstdint>
#include <vector>

class QPainter;
class QPointF;

namespace plxmgui {

// Measures and draws runs of one line's characters in the text pane's font. A pane paints
// thousands of short runs a second while it scrolls, and laying each one out for shaping twice
// (once to measure, once to draw) was most of a paint. Text of a monospaced font in the Latin
// ranges needs no shaping: it goes straight from the font's character map to glyphs, each
// character taking its own advance. Everything else (combining marks, surrogate pairs, scripts
// that join, control characters, characters the font lacks and a fallback font must draw) takes
// the full text layout, as before.
class TextRuns {
 public:
  explicit TextRuns(const QFont& font);

  // The run's width in pixels.
  int Advance(QStringView run);
  // Draws the run with the painter's pen, its baseline starting at `origin`.
  void Draw(QPainter& painter, const QPointF& origin, QStringView run);

 private:
  // Characters below this may go the direct way; the combining marks start here.
  static constexpr char16_t kDirectLimit = 0x0300;
  static constexpr float kUnknown = -1;
  static constexpr float kShaped = -2;  // this character needs the full layout

  // The advance of a character of the direct range, or kShaped.
  float DirectAdvance(char16_t c);
  // Whether the whole run can go the direct way.
  bool Direct(QStringView run);
  // Whether every character of the font is as wide as the next: only then is a run as wide as
  // its characters (a proportional font kerns pairs).
  bool Monospaced();

  QFont font_;
  QFontMetrics metrics_;
  QRawFont raw_;
  bool monospaced_;
  std::array<float, kDirectLimit> advances_;
  std::array<quint32, kDirectLimit> glyphs_{};
  // Kept between draws, so that a paint does not allocate per run.
  QList<quint32> runGlyphs_;
  QList<QPointF> runPositions_;
  QGlyphRun glyphRun_;
};

}  // namespace plxmgui
