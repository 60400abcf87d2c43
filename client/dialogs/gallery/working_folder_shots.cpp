// The working-folder dialog opened at a folder a few levels down.
#include <QDir>

#include <memory>

#include "gallery_shot.h"
#include "platform/app_data_folder.h"
#include "working_folder_dlg.h"

namespace {

std::unique_ptr<QWidget> WorkingFolderDialog()
{
    const QString home = QDir::homePath();
    for (const char *folder : {"work/telvane/src", "work/telvane/docs", "work/网站", "下载"})
        QDir(home).mkpath(QString::fromUtf8(folder));
    auto dialog = std::make_unique<CWorkingFolderDlg>((home + "/work/telvane").toStdString());
    dialog->resize(460, 360);
    return dialog;
}

gallery::ShotRegistration workingFolder("working-folder-dlg", WorkingFolderDialog);

}  // namespace
