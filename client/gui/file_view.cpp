#include "file_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char *const kColumnTitles[] = {"文件", "用户", "本地日期", "远程日期", "本地版本", "远程版本", "状态"};
constexpr char kWorkingFolderPrefix[] = "工作目录: ";

}  // namespace

CTarvFileView::CTarvFileView(QWidget *parent)
    : QWidget(parent),
      m_label(new QLabel(QString::fromUtf8(kWorkingFolderPrefix), this)),
      m_progressCaption(new QLabel(QStringLiteral("进度: "), this)),
      m_progress(new QProgressBar(this)),
      m_list(new QTreeWidget(this))
{
    m_list->setObjectName("FileList");
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QStringList titles;
    for (const char *title : kColumnTitles)
        titles << QString::fromUtf8(title);
    m_list->setHeaderLabels(titles);
    m_progress->setRange(0, 100);
    m_progress->setFixedHeight(14);

    auto *strip = new QHBoxLayout;
    strip->setContentsMargins(4, 2, 4, 2);
    strip->addWidget(m_label, 2);
    strip->addWidget(m_progressCaption);
    strip->addWidget(m_progress, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(strip);
    layout->addWidget(m_list);
    SetProgress(-1);
}

void CTarvFileView::SetWorkingFolderLabel(const std::string &folder)
{
    m_label->setText(QString::fromUtf8(kWorkingFolderPrefix) + QString::fromStdString(folder));
}

void CTarvFileView::SetProgress(double fraction)
{
    const bool shown = fraction >= 0;
    m_progressCaption->setVisible(shown);
    m_progress->setVisible(shown);
    if (shown)
        m_progress->setValue(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 100));
}

void CTarvFileView::DeleteAllRows()
{
    m_list->clear();
}
