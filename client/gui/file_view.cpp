#include "file_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

#include "cfile_list_ctrl.h"

namespace {

constexpr char kWorkingFolderPrefix[] = "工作目录: ";
constexpr int kStripHeight = 20;

}  // namespace

CTarvFileView::CTarvFileView(ClientSettings &settings, QWidget *parent)
    : QWidget(parent),
      m_label(new QLabel(QString::fromUtf8(kWorkingFolderPrefix), this)),
      m_progressCaption(new QLabel(QStringLiteral("进度: "), this)),
      m_progress(new QProgressBar(this)),
      m_list(new CFileListCtrl(settings, this))
{
    m_label->setObjectName("WorkingFolderLabel");
    m_progress->setObjectName("Progress");
    m_progress->setRange(0, 100);
    m_progress->setFixedHeight(kStripHeight - 6);
    m_progress->setAlignment(Qt::AlignCenter);
    // Black up to the fraction, the percentage in white, as the strip always looked.
    m_progress->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 1px solid gray; background: white; color: white; }"
        "QProgressBar::chunk { background: black; }"));

    auto *strip = new QHBoxLayout;
    strip->setContentsMargins(1, 3, 1, 3);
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

std::string CTarvFileView::ProgressText(double fraction)
{
    const int percent = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 100);
    char text[16];
    std::snprintf(text, sizeof text, percent < 100 ? " %02d%%" : "%03d%%", percent);
    return text;
}

void CTarvFileView::SetWorkingFolderLabel(const std::string &folder)
{
    m_label->setText(QString::fromUtf8(kWorkingFolderPrefix) + QString::fromStdString(folder));
}

std::string CTarvFileView::LabelText() const
{
    return m_label->text().toStdString();
}

void CTarvFileView::SetProgress(double fraction)
{
    const bool shown = fraction >= 0;
    m_progressCaption->setVisible(shown);
    m_progress->setVisible(shown);
    if (!shown)
        return;
    m_progress->setValue(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 100));
    m_progress->setFormat(QString::fromStdString(ProgressText(fraction)));
}

void CTarvFileView::DeleteAllRows()
{
    m_list->DeleteAllRows();
}

void CTarvFileView::SetBusy(bool busy)
{
    m_list->SetBusy(busy);
}
