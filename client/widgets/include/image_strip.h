#pragma once

#include <QIcon>
#include <QPixmap>

#include <array>

class QTreeWidgetItem;

// The 16-pixel pictures of the lists and trees of the client and the plug-in, by the position
// in the image strip that their rows name. Each view or dialog keeps one strip, as each kept one
// image list: the pictures are drawn once per strip and all rows share them, so a list of many
// thousand search hits holds fifteen pixmaps, not one per row.
class ImageStrip
{
public:
    enum Position : int {
        kProject = 0,
        kProjectOpen = 1,
        kPinnedFile = 2,
        kLabel = 3,
        kDeployProject = 4,
        kDeployProjectOpen = 5,
        kCloakedProject = 6,
        kCloakedProjectOpen = 7,
        kSharedFile = 8,
        kCloakedDeployProject = 9,
        kCloakedDeployProjectOpen = 10,
        kFile = 11,
        kCheckedOutFile = 12,
        kSharedCheckedOutFile = 13,
        kVersion = 14,
        kPositionCount = 15,
    };
    static constexpr int kSize = 16;

    ImageStrip();

    // The picture at a position; an empty icon outside the strip.
    QIcon Icon(int position) const;
    // A tree item's picture: the selected image is shown while the item is selected.
    QIcon ItemIcon(int image, int selectedImage) const;
    // Gives a list row the picture of a position.
    void SetRowImage(QTreeWidgetItem &row, int position) const;

private:
    std::array<QPixmap, kPositionCount> m_pictures;
    std::array<QIcon, kPositionCount> m_icons;
};
