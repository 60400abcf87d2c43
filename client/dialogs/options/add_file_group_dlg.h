#pragma once

#include <string>

#include "tvn_dialog.h"

namespace client_options {

// The name of a new file group.
class CAddFileGroupDlg : public TvnDialog
{
public:
    static constexpr char kTemplateId[] = "174";
    enum ControlId : int { kIdName = 1095 };

    explicit CAddFileGroupDlg(QWidget *parent = nullptr);

    std::string name;  // read by the caller after OK

protected:
    void DoDataExchange(DataExchange &exchange) override;
    void OnOK() override;
};

inline constexpr char kBadFileGroupNameMessage[] = "文件组名称不能包含“(”或“,”";

}  // namespace client_options
