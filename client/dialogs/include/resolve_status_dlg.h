#pragma once

#include "tvn_dialog.h"

// The reminder, after a visual merge, of what resolving the status does.
class CResolveStatusDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "196";
    enum ControlId : int { kIdExplanation = 1027, kIdDontShowAgain = 1050 };

    explicit CResolveStatusDlg(QWidget *parent = nullptr);

    bool doNotShowAgain = false;
};

extern const char kResolveStatusExplanation[];
