#include "dropped_paths.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

std::vector<std::string> DroppedLocalPaths(const QMimeData *data)
{
    std::vector<std::string> paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        QString path = url.toLocalFile();
        // A folder dragged from a file manager may carry a closing slash; its name is the last
        // component, which the slash would leave empty.
        while (path.size() > 1 && path.endsWith('/'))
            path.chop(1);
        paths.push_back(QFile::encodeName(path).toStdString());
    }
    return paths;
}

bool AcceptLocalPaths(QDropEvent *event)
{
    if (DroppedLocalPaths(event->mimeData()).empty()) {
        event->ignore();
        return false;
    }
    event->acceptProposedAction();
    return true;
}
