#pragma once

#include <QWidget>

#include <string>

class QLabel;
class QProgressBar;
class QTreeWidget;

// The right-hand pane: the working-folder label and the progress strip above the selected
// project's file list.
class CTarvFileView : public QWidget
{
public:
    explicit CTarvFileView(QWidget *parent = nullptr);

    void SetWorkingFolderLabel(const std::string &folder);
    // -1 hides the bar; other values are clamped to 0..1.
    void SetProgress(double fraction);
    void DeleteAllRows();
    void SetBusy(bool busy) { m_busy = busy; }
    QTreeWidget *List() { return m_list; }

private:
    QLabel *m_label;
    QLabel *m_progressCaption;
    QProgressBar *m_progress;
    QTreeWidget *m_list;
    bool m_busy = false;
};
