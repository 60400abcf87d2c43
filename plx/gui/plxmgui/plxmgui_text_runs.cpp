#include "plxmgui_text_runs.h"

#include <QPainter>

#include <cmath>

namespace plxmgui {

namespace {

// Printable characters whose glyph stands alone: no controls (which the layout may draw as
// nothing) and no soft hyphen (which it hides inside a line).
bool Printable(char16_t c) {
  return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c != 0xAD);
}

}  // namespace

TextRuns::TextRuns(const QFont& font)
    : font_(font),
      metrics_(font),
      raw_(QRawFont::fromFont(font)) {
  advances_.fill(kUnknown);
  monospaced_ = Monospaced();
}

bool TextRuns::Monospaced() {
  if (!raw_.isValid()) return false;
  const float narrow = DirectAdvance(u'i');
  return narrow > 0 && DirectAdvance(u'W') == narrow && DirectAdvance(u' ') == narrow;
}

float TextRuns::DirectAdvance(char16_t c) {
  float& advance = advances_[c];
  if (advance != kUnknown) return advance;
  advance = kShaped;
  if (!Printable(c)) return advance;
  const char16_t text[1] = {c};
  quint32 glyph = 0;
  int count = 1;
  if (!raw_.glyphIndexesForChars(reinterpret_cast<const QChar*>(text), 1, &glyph, &count) ||
      count != 1 || glyph == 0)
    return advance;
  QPointF glyphAdvance;
  if (!raw_.advancesForGlyphIndexes(&glyph, &glyphAdvance, 1) || glyphAdvance.x() <= 0)
    return advance;
  glyphs_[c] = glyph;
  advance = static_cast<float>(glyphAdvance.x());
  return advance;
}

bool TextRuns::Direct(QStringView run) {
  if (!monospaced_) return false;
  for (const QChar c : run)
    if (c.unicode() >= kDirectLimit || DirectAdvance(c.unicode()) == kShaped) return false;
  return true;
}

int TextRuns::Advance(QStringView run) {
  if (!Direct(run)) return metrics_.horizontalAdvance(run.toString());
  // Rounded as the layout rounds a run's width.
  float width = 0;
  for (const QChar c : run) width += advances_[c.unicode()];
  return static_cast<int>(std::lround(width));
}

void TextRuns::Draw(QPainter& painter, const QPointF& origin, QStringView run) {
  if (run.isEmpty()) return;
  if (!Direct(run)) {
    painter.drawText(origin, run.toString());
    return;
  }
  runGlyphs_.resize(run.size());
  runPositions_.resize(run.size());
  float x = 0;
  for (qsizetype i = 0; i < run.size(); ++i) {
    const char16_t c = run[i].unicode();
    runGlyphs_[i] = glyphs_[c];
    runPositions_[i] = QPointF(x, 0);
    x += advances_[c];
  }
  glyphRun_.setRawFont(raw_);
  glyphRun_.setGlyphIndexes(runGlyphs_);
  glyphRun_.setPositions(runPositions_);
  painter.drawGlyphRun(origin, glyphRun_);
}

}  // namespace plxmgui
