#include "icon_painting.h"

#include <QPainter>
#include <QPainterPath>

namespace icon_painting {

void Page(QPainter &p, QRectF r, Stroke stroke, qreal rule)
{
    QPainterPath page;
    page.moveTo(r.left(), r.top());
    page.lineTo(r.right() - stroke.corner, r.top());
    page.lineTo(r.right(), r.top() + stroke.corner);
    page.lineTo(r.right(), r.bottom());
    page.lineTo(r.left(), r.bottom());
    page.closeSubpath();
    p.setPen(QPen(kInk, stroke.outline));
    p.setBrush(kPaper);
    p.drawPath(page);
    // Rules are kept one gap from every edge, so that they never touch the outline.
    p.setPen(QPen(QColor(150, 160, 180), 1));
    for (qreal y = r.top() + stroke.corner + rule; y < r.bottom() - rule / 2; y += rule)
        p.drawLine(QPointF(r.left() + rule / 2 + 1, y), QPointF(r.right() - rule / 2 - 1, y));
}

void Folder(QPainter &p, QRectF r, Stroke stroke)
{
    const qreal tabTop = r.top() - stroke.corner;
    QPainterPath path;
    path.moveTo(r.left(), tabTop);
    path.lineTo(r.left() + r.width() * 0.35, tabTop);
    path.lineTo(r.left() + r.width() * 0.45, r.top());
    path.lineTo(r.right(), r.top());
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(kInk, stroke.outline));
    p.setBrush(kFolder);
    p.drawPath(path);
}

void Tag(QPainter &p, QRectF r, Stroke stroke)
{
    const qreal shoulder = r.left() + r.height() * 0.45;
    const qreal middle = r.center().y();
    QPainterPath tag;
    tag.moveTo(r.left(), middle);
    tag.lineTo(shoulder, r.top());
    tag.lineTo(r.right(), r.top());
    tag.lineTo(r.right(), r.bottom());
    tag.lineTo(shoulder, r.bottom());
    tag.closeSubpath();
    p.setPen(QPen(kInk, stroke.outline));
    p.setBrush(kTag);
    p.drawPath(tag);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(shoulder, middle), stroke.corner, stroke.corner);
}

}  // namespace icon_painting
