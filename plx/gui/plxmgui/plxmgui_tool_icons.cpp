#include "plxmgui_tool_icons.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace plxmgui {

namespace {

constexpr int kIconSize = 16;

// Our own images are a glyph in a colour: arrows for moving, digits for tab widths.
struct Drawing {
  const char16_t* glyph;
  QColor colour;
};

Drawing DrawingOf(ToolImage image) {
  const QColor blue(0, 0, 160), red(176, 0, 0), green(0, 128, 0), grey(80, 80, 80);
  switch (image) {
    case ToolImage::kReload: return {u"\u21bb", green};
    case ToolImage::kNextChange: return {u"\u2193", blue};
    case ToolImage::kPrevChange: return {u"\u2191", blue};
    case ToolImage::kTab2: return {u"2", grey};
    case ToolImage::kTab4: return {u"4", grey};
    case ToolImage::kTab8: return {u"8", grey};
    case ToolImage::kMergeAll: return {u"\u21c4", green};
    case ToolImage::kModified: return {u"*", red};
    case ToolImage::kReadOnly: return {u"R", red};
    case ToolImage::kHideIdentical: return {u"=", grey};
    case ToolImage::kHideSingletons: return {u"\u00bd", grey};
    case ToolImage::kNextConflict: return {u"\u21d3", red};
    case ToolImage::kPrevConflict: return {u"\u21d1", red};
    case ToolImage::kHideFolders: return {u"\u25a1", grey};
    default: return {u"?", grey};
  }
}

QIcon Drawn(ToolImage image) {
  const Drawing drawing = DrawingOf(image);
  QPixmap pixmap(kIconSize, kIconSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  QFont font = painter.font();
  font.setPixelSize(14);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(drawing.colour);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromUtf16(drawing.glyph));
  return QIcon(pixmap);
}

}  // namespace

QIcon ToolIcon(ToolImage image) {
  QStyle* style = QApplication::style();
  switch (image) {
    case ToolImage::kStandardSave: return style->standardIcon(QStyle::SP_DialogSaveButton);
    case ToolImage::kStandardCopy: return style->standardIcon(QStyle::SP_FileDialogContentsView);
    case ToolImage::kStandardUndo: return style->standardIcon(QStyle::SP_ArrowBack);
    case ToolImage::kStandardRedo: return style->standardIcon(QStyle::SP_ArrowForward);
    case ToolImage::kStandardOpen: return style->standardIcon(QStyle::SP_DialogOpenButton);
    case ToolImage::kStandardProperties: return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    default: return Drawn(image);
  }
}

}  // namespace plxmgui
