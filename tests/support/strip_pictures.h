#pragma once

#include <QIcon>
#include <QImage>
#include <QTreeWidgetItem>

#include "image_strip.h"

// What a row shows, read back from its pixels rather than from the position it was given, so
// that a test fails when a row keeps the right number but shows another picture (or none).
inline QImage StripPixels(const QIcon &icon, QIcon::Mode mode = QIcon::Normal)
{
    const QSize size(ImageStrip::kSize, ImageStrip::kSize);
    return icon.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The strip position whose picture the icon shows in the given mode; -1 when it shows none of
// them (an empty icon, a style's folder).
inline int StripPositionShown(const QIcon &icon, QIcon::Mode mode = QIcon::Normal)
{
    if (icon.isNull())
        return -1;
    const ImageStrip strip;
    const QImage shown = StripPixels(icon, mode);
    for (int position = 0; position < ImageStrip::kPositionCount; ++position)
        if (StripPixels(strip.Icon(position)) == shown)
            return position;
    return -1;
}

inline int StripPositionShown(const QTreeWidgetItem &row, QIcon::Mode mode = QIcon::Normal)
{
    return StripPositionShown(row.icon(0), mode);
}
