#include "toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "icon_painting.h"

namespace {

constexpr int kSize = 32;

using namespace icon_painting;

// The toolbar's page and folder: the shared shapes at the toolbar's size.
void Document(QPainter &p, QRectF r)
{
    Page(p, r, Stroke{1.5, r.width() * 0.3}, 4);
}

void Folder(QPainter &p, QRectF r)
{
    constexpr qreal kTab = 4;
    icon_painting::Folder(p, QRectF(r.left(), r.top() + 2 * kTab, r.width(), r.height() - 2 * kTab), Stroke{1.5, kTab});
}

void Arrow(QPainter &p, QPointF from, QPointF to, const QColor &color)
{
    p.setPen(QPen(color, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    const QLineF line(to, from);
    QLineF wing1 = line, wing2 = line;
    wing1.setLength(7);
    wing2.setLength(7);
    wing1.setAngle(line.angle() + 35);
    wing2.setAngle(line.angle() - 35);
    p.drawLine(wing1);
    p.drawLine(wing2);
}

void Plus(QPainter &p, QPointF c, const QColor &color)
{
    p.setPen(QPen(color, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-5, 0), c + QPointF(5, 0));
    p.drawLine(c + QPointF(0, -5), c + QPointF(0, 5));
}

void Circle(QPainter &p, QPointF c, qreal radius, const QColor &fill)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(fill);
    p.drawEllipse(c, radius, radius);
}

void RefreshArc(QPainter &p, QRectF r)
{
    p.setPen(QPen(kGreen, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(r, 40 * 16, 280 * 16);
    const QPointF tip(r.center().x() + r.width() / 2 * 0.77, r.center().y() - r.height() / 2 * 0.64);
    p.drawLine(tip, tip + QPointF(-7, -1));
    p.drawLine(tip, tip + QPointF(1, 7));
}

void Draw(QPainter &p, CommandId id)
{
    switch (id) {
    case IdCreateProject:
        Folder(p, QRectF(3, 6, 26, 20));
        Plus(p, QPointF(23, 22), kGreen);
        break;
    case IdAddFiles:
        Document(p, QRectF(6, 3, 18, 25));
        Plus(p, QPointF(24, 23), kGreen);
        break;
    case IdLabel:
        Tag(p, QRectF(4, 6, 24, 20), Stroke{1.5, 2.5});
        break;
    case IdDelete:
        p.setPen(QPen(kRed, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(8, 8, 24, 24);
        p.drawLine(24, 8, 8, 24);
        break;
    case IdGetLatestVersion:
        Document(p, QRectF(4, 9, 18, 20));
        Arrow(p, QPointF(24, 3), QPointF(24, 20), kGreen);
        break;
    case IdCheckOut:
        Document(p, QRectF(4, 4, 18, 24));
        p.setPen(QPen(kRed, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(18, 20, 22, 25);
        p.drawLine(22, 25, 29, 14);
        break;
    case IdCheckIn:
        Document(p, QRectF(4, 9, 18, 20));
        Arrow(p, QPointF(24, 20), QPointF(24, 3), kBlue);
        break;
    case IdUndoCheckOut: {
        Document(p, QRectF(4, 4, 18, 24));
        p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(14, 12, 14, 14), 90 * 16, -250 * 16);
        p.drawLine(QPointF(21, 12), QPointF(17, 9));
        p.drawLine(QPointF(21, 12), QPointF(17, 16));
        break;
    }
    case IdShare:
        Document(p, QRectF(3, 3, 15, 20));
        Document(p, QRectF(14, 9, 15, 20));
        break;
    case IdBranch:
        p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(9, 6, 9, 26);
        p.drawLine(9, 18, 23, 10);
        Circle(p, QPointF(9, 6), 3.5, kBlue);
        Circle(p, QPointF(9, 26), 3.5, kBlue);
        Circle(p, QPointF(23, 10), 3.5, kGreen);
        break;
    case IdToolbarView:
        p.setPen(QPen(kInk, 2));
        p.setBrush(kPaper);
        p.drawEllipse(QRectF(3, 9, 26, 14));
        Circle(p, QPointF(16, 16), 5, kBlue);
        break;
    case IdToolbarEdit: {
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(240, 200, 90));
        QPolygonF pencil;
        pencil << QPointF(22, 4) << QPointF(28, 10) << QPointF(11, 27) << QPointF(4, 28)
               << QPointF(5, 21);
        p.drawPolygon(pencil);
        break;
    }
    case IdShowDifferences:
        Document(p, QRectF(2, 5, 13, 22));
        Document(p, QRectF(17, 5, 13, 22));
        p.setPen(QPen(kRed, 2.5));
        p.drawLine(5, 17, 12, 17);
        p.drawLine(20, 21, 27, 21);
        break;
    case IdProperties:
        Circle(p, QPointF(16, 16), 12, kBlue);
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(16, 14, 16, 23);
        p.drawPoint(16, 9);
        break;
    case IdShowHistory:
        Circle(p, QPointF(16, 16), 12, kPaper);
        p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(16, 16, 16, 8);
        p.drawLine(16, 16, 22, 19);
        break;
    case IdSetWorkingFolder:
        Folder(p, QRectF(3, 8, 26, 20));
        Arrow(p, QPointF(16, 2), QPointF(16, 20), kBlue);
        break;
    case IdRefreshFileList:
        Document(p, QRectF(3, 3, 15, 20));
        RefreshArc(p, QRectF(12, 12, 17, 17));
        break;
    case IdRefreshProjectTree:
        p.setPen(QPen(kInk, 2));
        p.drawLine(6, 4, 6, 24);
        p.drawLine(6, 10, 12, 10);
        p.drawLine(6, 20, 12, 20);
        p.setBrush(kFolder);
        p.drawRect(QRectF(2, 2, 8, 5));
        RefreshArc(p, QRectF(12, 12, 17, 17));
        break;
    case IdStopOperation: {
        QPolygonF octagon;
        for (int i = 0; i < 8; ++i) {
            QLineF spoke(QPointF(16, 16), QPointF(29, 16));
            spoke.setAngle(22.5 + 45 * i);
            octagon << spoke.p2();
        }
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(kRed);
        p.drawPolygon(octagon);
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(10, 16, 22, 16);
        break;
    }
    default:
        Document(p, QRectF(7, 4, 18, 24));
        break;
    }
}

}  // namespace

QIcon CommandIcon(CommandId id)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    Draw(painter, id);
    painter.end();
    return QIcon(pixmap);
}
