#include "command_tab.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "data_exchange.h"

namespace client_options {

namespace {

using T = CCommandDlg;
const SwitchControl kSwitches[] = {
    {T::kIdFileGetLatest, "获取最近版本(&G)", &ClientSettings::fileGetLatestVersion},
    {T::kIdFileCheckOut, "签出(&K)", &ClientSettings::fileCheckOut},
    {T::kIdFileUndoCheckOut, "撤销签出(&U)", &ClientSettings::fileUndoCheckOut},
    {T::kIdFileEditAndView, "编辑和查看(&V)", &ClientSettings::fileEditAndView},
    {T::kIdProjectGetLatest, "获取最近版本(&T)", &ClientSettings::projectGetLatestVersion},
    {T::kIdProjectCheckOut, "签出(&O)", &ClientSettings::projectCheckOut},
    {T::kIdProjectUndoCheckOut, "撤销签出(&N)", &ClientSettings::projectUndoCheckOut},
    {T::kIdProjectDeploy, "部署(&E)", &ClientSettings::projectDeploy},
};

}  // namespace

CCommandDlg::CCommandDlg(ClientSettings &settings, QWidget *parent)
    : COptionsPage(kTemplateId, "命令对话框", settings, parent), m_switches(kSwitches, settings)
{
    const auto group = [this](const char *title, std::initializer_list<int> ids) {
        auto *box = new QGroupBox(title, this);
        auto *layout = new QVBoxLayout(box);
        for (int id : ids)
            layout->addWidget(m_switches.NewCheck(box, id));
        layout->addStretch();
        return box;
    };
    auto *groups = new QHBoxLayout;
    groups->addWidget(group("文件命令:", {kIdFileGetLatest, kIdFileCheckOut, kIdFileUndoCheckOut,
                                         kIdFileEditAndView}));
    groups->addWidget(group("项目命令:", {kIdProjectGetLatest, kIdProjectCheckOut,
                                         kIdProjectUndoCheckOut, kIdProjectDeploy}));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("选择，每次执行命令时将会显示一个“选项”对话框。", this));
    layout->addWidget(new QLabel("清除，仅在按下 Shift 键时才会显示“选项”对话框。", this));
    layout->addLayout(groups);
    layout->addStretch();
}

void CCommandDlg::OnInitDialog()
{
    WatchForChanges();
}

void CCommandDlg::DoDataExchange(DataExchange &exchange)
{
    m_switches.Exchange(exchange);
}

void CCommandDlg::OnOK()
{
    m_switches.Store(m_settings);
}

}  // namespace client_options
