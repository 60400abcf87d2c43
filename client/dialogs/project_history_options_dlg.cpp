#include "project_history_options_dlg.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QVBoxLayout>

#include "optional_date_edit.h"

namespace {

// The checks the history request's date text must pass: slashes in place, month, day, year.
bool IsAcceptedDateText(const std::string &text)
{
    if (text.size() != 10 || text[2] != '/' || text[5] != '/')
        return false;
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (text[i] < '0' || text[i] > '9')
            return false;
    const int month = std::stoi(text.substr(0, 2));
    const int day = std::stoi(text.substr(3, 2));
    const int year = std::stoi(text.substr(6, 4));
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= 1900 && year <= 5000;
}

}  // namespace

CProjectHistoryOptionsDlg::CProjectHistoryOptionsDlg(QWidget *parent)
    : TvnDialog(kTemplateId, parent)
{
    setWindowTitle("项目历史选项");
    auto *form = new QFormLayout;
    form->addRow("从(&F):", widgets::NewControl<OptionalDateEdit>(this, kIdFromDate));
    form->addRow("到(&T):", widgets::NewControl<OptionalDateEdit>(this, kIdToDate));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        widgets::NewControl<QCheckBox>(this, kIdIncludeFileHistory, "包含文件历史(&I)"));
    layout->addWidget(widgets::NewControl<QCheckBox>(this, kIdRecursive, "递归(&R)"));
    layout->addLayout(form);
    layout->addWidget(NewOkCancel());
}

std::string CProjectHistoryOptionsDlg::HistoryDateText(const QDate &date)
{
    const std::string text = widgets::ToBytes(date.toString(QStringLiteral("MM/dd/yyyy")));
    return IsAcceptedDateText(text) ? text : std::string();
}

void CProjectHistoryOptionsDlg::OnInitDialog()
{
    GetControl<OptionalDateEdit>(kIdFromDate)->SetDate(std::nullopt);
    GetControl<OptionalDateEdit>(kIdToDate)->SetDate(std::nullopt);
}

void CProjectHistoryOptionsDlg::ExchangeDate(DataExchange &exchange, int id, std::string &text)
{
    if (!exchange.Saving() || exchange.Failed())
        return;
    const std::optional<QDate> date = GetControl<OptionalDateEdit>(id)->Date();
    if (!date) {
        text.clear();
        return;
    }
    text = HistoryDateText(*date);
    if (text.empty())
        exchange.Fail(id, kInvalidDateMessage);
}

void CProjectHistoryOptionsDlg::DoDataExchange(DataExchange &exchange)
{
    exchange.Check(kIdIncludeFileHistory, includeFileHistory);
    exchange.Check(kIdRecursive, recursive);
    ExchangeDate(exchange, kIdFromDate, fromDate);
    ExchangeDate(exchange, kIdToDate, toDate);
}
