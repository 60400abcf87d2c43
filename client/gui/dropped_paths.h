#pragma once

#include <string>
#include <vector>

class QDropEvent;
class QMimeData;

// The local files and folders a drag carries, as byte paths in drop order; links to anything
// but a local file are left out, and a drag without one gives an empty list.
std::vector<std::string> DroppedLocalPaths(const QMimeData *data);

// Accepts a drag or drop event that carries local paths and ignores any other; true when accepted.
bool AcceptLocalPaths(QDropEvent *event);
