#pragma once

#include <QWidget>

#include <string>

class CFileListCtrl;
class ClientSettings;
class QLabel;
class QProgressBar;

// The right-hand pane: the working-folder label and the progress strip above the selected
// project's file list.
class CTarvFileView : public QWidget
{
public:
    explicit CTarvFileView(ClientSettings &settings, QWidget *parent = nullptr);

    void SetWorkingFolderLabel(const std::string &folder);
    // -1 hides the bar; other values are clamped to 0..1.
    void SetProgress(double fraction);
    void ClearProgress() { SetProgress(-1); }
    void DeleteAllRows();
    void SetBusy(bool busy);
    CFileListCtrl *List() { return m_list; }
    std::string LabelText() const;
    // The bar's text for a fraction: " %02d%%" below 100, "%03d%%" at 100.
    static std::string ProgressText(double fraction);

private:
    QLabel *m_label;
    QLabel *m_progressCaption;
    QProgressBar *m_progress;
    CFileListCtrl *m_list;
};
