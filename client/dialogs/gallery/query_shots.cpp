// The reading windows with seeded data, for the gallery: history, properties, bug tracking and
// status search.
#include <QTabWidget>

#include <memory>

#include "bug_dialogs.h"
#include "gallery_shot.h"
#include "history_dlg.h"
#include "list_ctrl_ex.h"
#include "properties_dlg.h"
#include "status_search_dlg.h"

namespace {

// The windows' buttons do nothing in a picture.
class StillHost : public HistoryDlgHost, public PropertiesDlgHost, public SearchResultsHost
{
public:
    void GetFileVersion(const std::string &, const std::string &, const std::string &) override {}
    void GetByLabel(const std::string &, const std::string &) override {}
    void SetPin(const std::string &, const std::string &, const std::string &) override {}
    void CompareVersions(const std::string &, const std::string &, const std::string &, const std::string &) override {}
    bool ProjectExists(const std::string &) const override { return true; }
    void RecoverOrPurge(bool, const std::string &, const std::string &) override {}
    bool LocalFileExists(const std::string &, const std::string &) const override { return true; }
    bool HasWorkingFolder(const std::string &) const override { return true; }
    bool RunRowCommand(RowCommand, const std::vector<Row> &) override { return false; }
};

StillHost host;

std::vector<tvn::HistoryRow> FileRows()
{
    return {{"3", "zhang.wei", "11/21/2026 10:30", "修正页脚", "", "", "Checked in"},
            {"2", "li.na", "11/20/2026 09:12", "", "Release 1.0", "第一个公开版本", "Labeled"},
            {"1", "zhang.wei", "11/18/2026 16:45", "第一页\r欢迎词", "", "", "Added"}};
}

tvn::BugRecord Bug(const char *id, const char *description, const char *project, const char *milestone)
{
    tvn::BugRecord bug;
    bug.id = id;
    bug.description = description;
    bug.details = "首页问候语被截断";
    bug.category = "Web";
    bug.type = "Bug";
    bug.version = "1.0";
    bug.project = project;
    bug.priority = "High";
    bug.milestone = milestone;
    bug.platform = "Linux";
    bug.assignee = "zhang.wei";
    bug.reporter = "li.na";
    bug.created = "11/20/2026 09:00";
    bug.lastModified = "11/21/2026 10:30";
    bug.timeEstimate = "2h";
    return bug;
}

const std::vector<tvn::BugRecord> &Bugs()
{
    static const std::vector<tvn::BugRecord> bugs = {Bug("101", "问候语被截断", "Website", "1.1"),
                                                     Bug("102", "标志太小", "Website", "(None)"),
                                                     Bug("205", "帮助函数缺少测试", "Library", "2.0")};
    return bugs;
}

CPropertiesDlg::Inputs FileProperties()
{
    CPropertiesDlg::Inputs inputs;
    inputs.path = "$/Website";
    inputs.isFile = true;
    inputs.extendedBuild = true;
    inputs.file = {"index.html", "文本", "3", "11/21/26 10:30", "96 字节", "2 (修改)", "11/20/26 17:02", "88 字节",
                   "项目共享 index.html:"};
    inputs.fileLists.checkouts = {{"zhang.wei", 3, 1795000000, "$/Website", "页脚"}};
    inputs.fileLists.links = {"$/Website", "$/Archive/Website"};
    return inputs;
}

const gallery::ShotRegistration shots[] = {
    {"dialog-138-file-history",
     [] {
         auto dialog = std::make_unique<CHistoryDlg>(
             CHistoryDlg::Inputs{"$/Website", "index.html", FileRows(), 2, true}, host);
         dialog->setAttribute(Qt::WA_DeleteOnClose, false);
         dialog->List()->topLevelItem(0)->setSelected(true);
         return dialog;
     }},
    {"dialog-138-project-history",
     [] {
         std::vector<tvn::HistoryRow> rows = {{"", "zhang.wei", "11/21/2026 10:30", "", "Release 1.0", "", "Labeled"},
                                              {"images", "li.na", "11/20/2026 09:12", "", "", "", "Added"},
                                              {"index.html", "zhang.wei", "11/18/2026 16:45", "", "", "", "Checked in"}};
         auto dialog = std::make_unique<CHistoryDlg>(CHistoryDlg::Inputs{"$/Website", "", rows, -1, true}, host);
         dialog->setAttribute(Qt::WA_DeleteOnClose, false);
         return dialog;
     }},
    {"dialog-148-history-details",
     [] { return std::make_unique<CHistoryDetailsDlg>("Release 1.0", "Labeled", "第一个公开版本\r页脚"); }},
    {"sheet-181-file-properties",
     [] {
         auto sheet = std::make_unique<CPropertiesDlg>(FileProperties(), host);
         sheet->setAttribute(Qt::WA_DeleteOnClose, false);
         return sheet;
     }},
    {"sheet-182-file-checkouts",
     [] {
         auto sheet = std::make_unique<CPropertiesDlg>(FileProperties(), host);
         sheet->setAttribute(Qt::WA_DeleteOnClose, false);
         sheet->Tabs()->setCurrentIndex(1);
         return sheet;
     }},
    {"sheet-183-file-links",
     [] {
         auto sheet = std::make_unique<CPropertiesDlg>(FileProperties(), host);
         sheet->setAttribute(Qt::WA_DeleteOnClose, false);
         sheet->Tabs()->setCurrentIndex(2);
         return sheet;
     }},
    {"sheet-186-project-properties",
     [] {
         CPropertiesDlg::Inputs inputs;
         inputs.path = "$/Docs";
         inputs.project = {"$/Docs", "这个项目没有被遮蔽。", "2 文件", "     + 1 删除的文件", "0 子项目",
                           "     + 1 删除的子项目", "5", "11/21/26 10:30"};
         inputs.deletedItems = {"$drafts", "old.txt"};
         auto sheet = std::make_unique<CPropertiesDlg>(inputs, host);
         sheet->setAttribute(Qt::WA_DeleteOnClose, false);
         return sheet;
     }},
    {"sheet-187-deleted-items",
     [] {
         CPropertiesDlg::Inputs inputs;
         inputs.path = "$/Docs";
         inputs.deletedItems = {"$drafts", "old.txt"};
         auto sheet = std::make_unique<CPropertiesDlg>(inputs, host);
         sheet->setAttribute(Qt::WA_DeleteOnClose, false);
         sheet->Tabs()->setCurrentIndex(1);
         return sheet;
     }},
    {"dialog-197-bugs", [] { return std::make_unique<CBugsDlg>(Bugs()); }},
    {"dialog-198-bug-details", [] { return std::make_unique<CBugDetailsDlg>(Bugs().front()); }},
    {"dialog-199-bug-tracking-login", [] { return std::make_unique<CBugTrackingLoginDlg>(); }},
    {"dialog-170-status-search", [] { return std::make_unique<CStatusSearchDlg>(); }},
    {"dialog-171-search-results",
     [] {
         CSearchResultsDlg::Inputs inputs{{{"$/Library/src", "util.c", "bob", 12},
                                           {"$/Website", "index.html", "zhang.wei", 13},
                                           {"$/Library", "changes.txt", "zhang.wei", 2}},
                                          "zhang.wei",
                                          "签出",
                                          "签出 $/"};
         auto dialog = std::make_unique<CSearchResultsDlg>(inputs, host);
         dialog->setAttribute(Qt::WA_DeleteOnClose, false);
         dialog->List()->topLevelItem(1)->setSelected(true);
         return dialog;
     }},
};

}  // namespace
