#include "image_strip.h"

#include <QPainter>
#include <QPainterPath>
#include <QTreeWidgetItem>

#include "icon_painting.h"

namespace {

using namespace icon_painting;

const QColor kFolderFront(245, 215, 120);
// Pictures are drawn on a 16-pixel grid; half-pixel coordinates put one-pixel lines on whole
// pixels, so that the small pictures stay sharp instead of blurring into two grey rows.
constexpr Stroke kThin{1, 3};

void Page(QPainter &p, QRectF r)
{
    icon_painting::Page(p, r, kThin, 2);
}

void File(QPainter &p)
{
    Page(p, QRectF(2.5, 0.5, 10, 15));
}

// Two pages, one behind the other: the same file lives in more than one project.
void SharedFile(QPainter &p)
{
    Page(p, QRectF(0.5, 0.5, 9, 12));
    Page(p, QRectF(5.5, 3.5, 9, 12));
}

void CheckMark(QPainter &p)
{
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF mark[] = {{8, 11}, {10.5, 14}, {15, 7.5}};
    p.drawPolyline(mark, 3);
    p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(mark, 3);
}

void PushPin(QPainter &p)
{
    p.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 7), QPointF(6, 12));
    p.setPen(QPen(kInk, 1));
    p.setBrush(kRed);
    p.drawEllipse(QPointF(11.5, 5), 3.5, 3.5);
}

void ClockBadge(QPainter &p)
{
    const QPointF centre(11, 11);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kBlue);
    p.drawEllipse(centre, 4.5, 4.5);
    p.setPen(QPen(Qt::white, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, centre + QPointF(0, -3));
    p.drawLine(centre, centre + QPointF(2.2, 1));
}

void Folder(QPainter &p, bool open)
{
    icon_painting::Folder(p, QRectF(0.5, 5.5, 15, 9), Stroke{1, 2});
    if (!open)
        return;
    // An open folder shows its front flap tipped forward.
    const QPointF flap[] = {{3, 8.5}, {15.5, 8.5}, {13.5, 14.5}, {0.5, 14.5}};
    p.setBrush(kFolderFront);
    p.drawPolygon(flap, 4);
}

void Project(QPainter &p, bool open, bool cloaked, bool deploy)
{
    // A cloaked project is skipped by recursive commands: it is shown faded.
    p.setOpacity(cloaked ? 0.4 : 1.0);
    Folder(p, open);
    p.setOpacity(1.0);
    if (deploy) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(12, 11.5), 3.5, 3.5);
    }
}

void Draw(QPainter &p, int position)
{
    using S = ImageStrip;
    switch (position) {
    case S::kProject:
    case S::kProjectOpen:
    case S::kDeployProject:
    case S::kDeployProjectOpen:
    case S::kCloakedProject:
    case S::kCloakedProjectOpen:
    case S::kCloakedDeployProject:
    case S::kCloakedDeployProjectOpen: {
        const bool open = position == S::kProjectOpen || position == S::kDeployProjectOpen ||
                          position == S::kCloakedProjectOpen || position == S::kCloakedDeployProjectOpen;
        const bool cloaked = position >= S::kCloakedProject;
        const bool deploy = position == S::kDeployProject || position == S::kDeployProjectOpen ||
                            position == S::kCloakedDeployProject || position == S::kCloakedDeployProjectOpen;
        Project(p, open, cloaked, deploy);
        break;
    }
    case S::kPinnedFile:
        File(p);
        PushPin(p);
        break;
    case S::kLabel:
        Tag(p, QRectF(0.5, 2.5, 15, 11), Stroke{1, 1.5});
        break;
    case S::kSharedFile:
        SharedFile(p);
        break;
    case S::kFile:
        File(p);
        break;
    case S::kCheckedOutFile:
        File(p);
        CheckMark(p);
        break;
    case S::kSharedCheckedOutFile:
        SharedFile(p);
        CheckMark(p);
        break;
    case S::kVersion:
        File(p);
        ClockBadge(p);
        break;
    default:
        break;
    }
}

}  // namespace

ImageStrip::ImageStrip()
{
    for (int position = 0; position < kPositionCount; ++position) {
        QPixmap picture(kSize, kSize);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        Draw(painter, position);
        painter.end();
        m_pictures[position] = picture;
        m_icons[position] = QIcon(picture);
    }
}

QIcon ImageStrip::Icon(int position) const
{
    if (position < 0 || position >= kPositionCount)
        return {};
    return m_icons[position];
}

QIcon ImageStrip::ItemIcon(int image, int selectedImage) const
{
    if (image < 0 || image >= kPositionCount)
        return {};
    QIcon icon(m_pictures[image]);
    if (selectedImage >= 0 && selectedImage < kPositionCount)
        icon.addPixmap(m_pictures[selectedImage], QIcon::Selected);
    return icon;
}

void ImageStrip::SetRowImage(QTreeWidgetItem &row, int position) const
{
    row.setIcon(0, Icon(position));
}
