#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// The colours and shapes that the toolbar's pictures and the image strip's draw alike, so that
// a page or a folder looks the same in the toolbar and in the lists.
namespace icon_painting {

inline const QColor kInk(40, 48, 64);
inline const QColor kPaper(250, 250, 245);
inline const QColor kFolder(230, 190, 80);
inline const QColor kGreen(40, 150, 60);
inline const QColor kRed(200, 50, 40);
inline const QColor kBlue(40, 100, 200);
inline const QColor kTag(250, 200, 70);

struct Stroke
{
    qreal outline;  // width of the outline pen
    qreal corner;   // the page's folded corner; the folder's tab
};

// A sheet with a folded top-right corner and text rules every `rule` pixels.
void Page(QPainter &p, QRectF r, Stroke stroke, qreal rule);
// A closed folder; its tab rises above the rectangle's top by stroke.corner.
void Folder(QPainter &p, QRectF r, Stroke stroke);
// A label tag pointing left; stroke.corner is the radius of its string hole at the shoulder.
void Tag(QPainter &p, QRectF r, Stroke stroke);

}  // namespace icon_painting
