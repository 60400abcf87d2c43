#pragma once

#include <string>

#include "tvn_dialog.h"

// The label given to a version, with its comment.
class CLabelDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "151";
    enum ControlId : int { kIdLabel = 1034, kIdComment = 1017 };
    static constexpr int kMaxLabelLength = 31;

    explicit CLabelDlg(QWidget *parent = nullptr);

    std::string label;
    std::string comment;

protected:
    void OnInitDialog() override;
    void DoDataExchange(DataExchange &exchange) override;
};
