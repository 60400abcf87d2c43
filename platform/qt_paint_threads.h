#pragma once

namespace platform {

// Qt's raster painting hands every fill taller than about a hundred pixel rows (a scroll bar's
// border line is one) to the application's thread pool in pieces and waits for them. For a
// window's narrow widgets the hand-offs cost more than the pieces: measured while paging through
// a long merge in the diff tool, they were half of each page's processor time. A program calls
// this once after making its application object: the fills then go to one helper thread.
void KeepPaintingFillsOnOneThread();

}  // namespace platform
