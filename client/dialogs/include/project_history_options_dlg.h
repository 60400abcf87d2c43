#pragma once

#include <string>

#include "tvn_dialog.h"

class QDate;

// What a project's history lists: file history too, sub-projects, and the dates it runs between.
class CProjectHistoryOptionsDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "163";
    enum ControlId : int {
        kIdIncludeFileHistory = 1050,
        kIdRecursive = 1051,
        kIdFromDate = 1182,
        kIdToDate = 1184,
    };

    explicit CProjectHistoryOptionsDlg(QWidget *parent = nullptr);

    // A date as the history request carries it, "%m/%d/%Y"; empty when the text is not one of
    // the dates the request accepts (years 1900 to 5000).
    static std::string HistoryDateText(const QDate &date);

    bool includeFileHistory = false;
    bool recursive = false;
    // "%m/%d/%Y", or empty for no bound.
    std::string fromDate;
    std::string toDate;

protected:
    void OnInitDialog() override;
    void DoDataExchange(DataExchange &exchange) override;

private:
    void ExchangeDate(DataExchange &exchange, int id, std::string &text);
};

inline constexpr char kInvalidDateMessage[] = "无法日期";
