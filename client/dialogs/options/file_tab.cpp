#include "file_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include <array>

#include "data_exchange.h"
#include "dialog_controls.h"

namespace client_options {

namespace {

using T = CFileTab;
const SwitchControl kSwitches[] = {
    {T::kIdKeepCheckedOut, "总是保持文件签出(&K)", &ClientSettings::keepCheckedOut},
    {T::kIdRemoveAfterCheckIn, "签入后删除本地拷贝(&R)", &ClientSettings::removeAfterCheckIn},
    {T::kIdDontReplaceLocalCopy, "签出时从不替换本地拷贝(&C)", &ClientSettings::dontReplaceLocalCopy},
    {T::kIdDontReplaceDuringUndo, "撤销签出时从不替换本地拷贝(&U)",
     &ClientSettings::dontReplaceLocalCopyDuringUndo},
    {T::kIdMakeReadOnly, "设置未签出的文件为只读(&F)", &ClientSettings::makeFilesReadOnly},
    {T::kIdUseChecksums, "使用校验和决定“未知”文件状态(&D)", &ClientSettings::useChecksums},
    {T::kIdPromptForModified, "每个文件都提示", &ClientSettings::promptForModifiedLocalFiles},
    {T::kIdIgnoreEdited, "总是跳过已签出和已修改的文件", &ClientSettings::ignoreEditedFiles},
};

// The lists show one text and store another, position for position.
const std::initializer_list<const char *> kSetTimeItems = {"当前", "签入", "修改"};
const std::array<const char *, 3> kSetTimeValues = {"Current", "Check In", "Modification"};
const std::initializer_list<const char *> kModifiedItems = {"改写", "不覆盖，稍后合并", "尝试自动合并"};
const std::array<const char *, 3> kModifiedValues = {"覆盖", "不覆盖, 稍后合并", "尝试自动合并"};
const std::initializer_list<const char *> kEndOfLineItems = {"Win EOL (\\r\\n)", "Unix EOL (\\n)", "Mac (\\r)"};

template <size_t N>
int PositionOf(const std::array<const char *, N> &values, const std::string &text)
{
    for (size_t i = 0; i < N; ++i)
        if (values[i] == text)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

CFileTab::CFileTab(ClientSettings &settings, QWidget *parent)
    : COptionsPage(kTemplateId, "文件", settings, parent),
      m_switches(kSwitches, settings),
      m_setTimeIndex(PositionOf(kSetTimeValues, settings.setTimeLocalFiles)),
      m_endOfLine(settings.endOfLine),
      m_modifiedIndex(PositionOf(kModifiedValues, settings.handleModifiedLocalFiles))
{
    auto *endOfLine = NewList(kIdEndOfLine, kEndOfLineItems);
    endOfLine->setEditable(true);
    auto *lists = new QFormLayout;
    lists->addRow("设置本地文件日期/时间(&S):", NewList(kIdSetTime, kSetTimeItems));
    lists->addRow("行结尾符(&E):", endOfLine);

    auto *modified = new QGroupBox("处理本地修改拷贝冲突", this);
    auto *modifiedLayout = new QVBoxLayout(modified);
    modifiedLayout->addWidget(NewList(kIdModifiedFiles, kModifiedItems));
    modifiedLayout->addWidget(m_switches.NewCheck(modified, kIdPromptForModified));

    auto *layout = new QVBoxLayout(this);
    for (int id : {kIdKeepCheckedOut, kIdRemoveAfterCheckIn, kIdDontReplaceLocalCopy,
                   kIdDontReplaceDuringUndo, kIdMakeReadOnly, kIdUseChecksums})
        layout->addWidget(m_switches.NewCheck(this, id));
    layout->addLayout(lists);
    layout->addWidget(modified);
    layout->addWidget(m_switches.NewCheck(this, kIdIgnoreEdited));
    layout->addStretch();
}

void CFileTab::OnInitDialog()
{
    // An end-of-line text that begins an item selects that item; another one stays as typed.
    const int item = FirstItemBeginningWith(kEndOfLineItems, m_endOfLine);
    if (item >= 0)
        GetControl<QComboBox>(kIdEndOfLine)->setCurrentIndex(item);
    WatchForChanges();
}

void CFileTab::DoDataExchange(DataExchange &exchange)
{
    m_switches.Exchange(exchange);
    exchange.ComboIndex(kIdSetTime, m_setTimeIndex);
    exchange.Text(kIdEndOfLine, m_endOfLine);
    exchange.ComboIndex(kIdModifiedFiles, m_modifiedIndex);
}

void CFileTab::OnOK()
{
    m_switches.Store(m_settings);
    if (m_setTimeIndex >= 0)
        m_settings.setTimeLocalFiles = kSetTimeValues[m_setTimeIndex];
    m_settings.endOfLine = m_endOfLine;
    if (m_modifiedIndex >= 0)
        m_settings.handleModifiedLocalFiles = kModifiedValues[m_modifiedIndex];
}

}  // namespace client_options
