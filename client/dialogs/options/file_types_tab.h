#pragma once

#include <vector>

#include "file_groups.h"
#include "options_page.h"

class QListWidget;

namespace client_options {

// The file groups that the add-files browser offers as filters.
class CFileTypesTab : public COptionsPage
{
public:
    static constexpr char kTemplateId[] = "173";
    enum ControlId : int { kIdGroups = 1092, kIdAdd = 1093, kIdDelete = 1094, kIdPatterns = 1027 };

    explicit CFileTypesTab(ClientSettings &settings, QWidget *parent = nullptr);

    void OnOK() override;

protected:
    void OnInitDialog() override;

private:
    void OnGroupChosen(int row);
    void OnAdd();
    void OnDelete();
    // The edit's patterns go back into the group that was shown.
    void KeepShownPatterns();

    std::vector<FileGroup> m_groups;
    int m_current = -1;
    QListWidget *m_list;
};

}  // namespace client_options
