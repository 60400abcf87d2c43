#include "image_strip.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

#include "strip_pictures.h"

namespace {

// How many pixels of a picture are drawn on: a picture too faint to see at 16 pixels is a
// fault as much as a missing one.
int InkedPixels(const QImage &image)
{
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    return inked;
}

// Every row names its picture by position, and rows of one list must be told apart: each
// position the lists use is a picture of its own, clearly drawn.
TEST(ImageStripTest, EveryPositionIsItsOwnLegiblePicture)
{
    const ImageStrip strip;
    for (int position = 0; position < ImageStrip::kPositionCount; ++position) {
        const QImage picture = StripPixels(strip.Icon(position));
        EXPECT_EQ(picture.size(), QSize(16, 16)) << position;
        EXPECT_GT(InkedPixels(picture), 40) << "position " << position << " is almost empty";
        for (int other = 0; other < position; ++other)
            EXPECT_NE(picture, StripPixels(strip.Icon(other)))
                << "positions " << other << " and " << position << " look the same";
    }
}

TEST(ImageStripTest, PositionsOutsideTheStripShowNothing)
{
    const ImageStrip strip;
    for (int position : {-1, int(ImageStrip::kPositionCount), 132})
        EXPECT_TRUE(strip.Icon(position).isNull()) << position;
    EXPECT_TRUE(strip.ItemIcon(-1, 0).isNull());
}

// A tree item shows its image, and its selected image while selected (a project's folder opens).
TEST(ImageStripTest, TreeItemShowsItsSelectedImageWhileSelected)
{
    const ImageStrip strip;
    const struct { int image; int selected; } cases[] = {
        {ImageStrip::kProject, ImageStrip::kProjectOpen},
        {ImageStrip::kDeployProject, ImageStrip::kDeployProjectOpen},
        {ImageStrip::kCloakedProject, ImageStrip::kCloakedProjectOpen},
        {ImageStrip::kCloakedDeployProject, ImageStrip::kCloakedDeployProjectOpen},
    };
    for (const auto &c : cases) {
        const QIcon icon = strip.ItemIcon(c.image, c.selected);
        EXPECT_EQ(StripPositionShown(icon, QIcon::Normal), c.image);
        EXPECT_EQ(StripPositionShown(icon, QIcon::Selected), c.selected);
    }
}

TEST(ImageStripTest, RowShowsThePictureItWasLastGiven)
{
    const ImageStrip strip;
    QTreeWidget list;
    auto *row = new QTreeWidgetItem(&list, {"$/a/b.c"});
    strip.SetRowImage(*row, ImageStrip::kSharedCheckedOutFile);
    strip.SetRowImage(*row, ImageStrip::kPinnedFile);
    EXPECT_EQ(StripPositionShown(*row), ImageStrip::kPinnedFile);
}

}  // namespace
