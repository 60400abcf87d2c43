#include "main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolBar>

#include <algorithm>

#include "cfile_list_ctrl.h"
#include "client_app.h"
#include "file_view.h"
#include "message_view.h"
#include "project_view.h"
#include "toolbar_icons.h"

namespace {

constexpr char kTitle[] = "Telvane";
constexpr int kMinimumPaneSize = 32;

struct MenuSpec
{
    MenuPlace place;
    const char *title;
};

const MenuSpec kMenus[] = {
    {MenuPlace::File, "文件(&F)"},
    {MenuPlace::View, "查看(&V)"},
    {MenuPlace::Source, "源码(&S)"},
    {MenuPlace::Tools, "工具(&T)"},
    {MenuPlace::Help, "帮助(&H)"},
};
constexpr char kMergeSubmenu[] = "合并";

// A toolbar tip is the command's text without its mnemonic and key hint.
QString PlainCommandText(const char *text)
{
    QString plain = QString::fromUtf8(text);
    plain = plain.left(plain.indexOf('\t') < 0 ? plain.size() : plain.indexOf('\t'));
    plain.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    plain.remove('&');
    while (plain.endsWith('.'))
        plain.chop(1);
    return plain;
}

}  // namespace

CMainFrame::CMainFrame(CClientApp &app) : m_app(app)
{
    setObjectName("128");
    setWindowTitle(kTitle);
    m_core = std::make_unique<MainFrameCore>(app, *this);
    CreatePanes();
    CreateMenus();
    CreateToolbar();
    ApplyStoredGeometry();
    m_messageView->SetLineLimit(app.settings.mwSaveLines);
    m_messageView->SetLogFont(m_fileView->font());
    m_core->StartTimers();
    UpdateCommandStates();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::CreatePanes()
{
    m_outerSplitter = new QSplitter(Qt::Vertical, this);
    m_innerSplitter = new QSplitter(Qt::Horizontal, m_outerSplitter);
    m_projectView = new CTarvProjectView(m_core->Tree());
    m_projectView->setObjectName("ProjectView");
    m_fileView = new CTarvFileView(m_app.settings);
    m_messageView = new CTarvMessageView;
    m_messageView->setObjectName("MessageView");
    m_innerSplitter->addWidget(m_projectView);
    m_innerSplitter->addWidget(m_fileView);
    m_outerSplitter->addWidget(m_innerSplitter);
    m_outerSplitter->addWidget(m_messageView);
    setCentralWidget(m_outerSplitter);
    // The commands work on the pane that last had the focus.
    m_projectView->installEventFilter(this);
    m_fileView->List()->installEventFilter(this);
    connect(m_projectView, &QTreeWidget::currentItemChanged, this, [this] {
        m_core->FileLists().OnProjectSelected();
        UpdateCommandStates();
    });
    connect(m_fileView->List(), &QTreeWidget::itemSelectionChanged, this, [this] { UpdateCommandStates(); });
    m_fileView->List()->onRowDoubleClick = [this] { m_core->OnRowDoubleClick(); };
    m_projectView->onDropFiles = [this](const std::vector<std::string> &paths, const std::string &project) {
        m_core->OnDropFiles(paths, project);
    };
    m_fileView->List()->onDropFiles = [this](const std::vector<std::string> &paths) {
        m_core->OnDropFiles(paths, m_projectView->SelectedPath());
    };
}

void CMainFrame::ApplyStoredGeometry()
{
    const ClientSettings &s = m_app.settings;
    const int width = s.windowRight - s.windowLeft;
    const int height = s.windowBottom - s.windowTop;
    if (width > 250 && height > 250)
        setGeometry(s.windowLeft, s.windowTop, width, height);
    else
        resize(900, 640);
    const int treeHeight = std::max(s.treeViewHeight, kMinimumPaneSize);
    const int treeWidth = std::max(s.treeViewWidth, kMinimumPaneSize);
    m_outerSplitter->setSizes({treeHeight, std::max(this->height() - treeHeight, kMinimumPaneSize)});
    m_innerSplitter->setSizes({treeWidth, std::max(this->width() - treeWidth, kMinimumPaneSize)});
}

QAction *CMainFrame::MakeAction(CommandId id)
{
    const CommandSpec *command = FindCommand(id);
    auto *action = new QAction(QString::fromUtf8(command->menuText), this);
    action->setObjectName(QString::number(id));
    if (*command->key)
        action->setShortcut(QKeySequence(QString::fromLatin1(command->key)));
    action->setToolTip(PlainCommandText(command->menuText));
    connect(action, &QAction::triggered, this, [this, id] { m_core->RunCommand(id); });
    m_actions[id] = action;
    return action;
}

QAction *CMainFrame::Action(CommandId id) const
{
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

void CMainFrame::CreateMenus()
{
    std::map<MenuPlace, QMenu *> menus;
    for (const MenuSpec &spec : kMenus) {
        QMenu *menu = menuBar()->addMenu(QString::fromUtf8(spec.title));
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
        menus[spec.place] = menu;
    }
    menus[MenuPlace::ToolsMerge] = menus[MenuPlace::Tools]->addMenu(QString::fromUtf8(kMergeSubmenu));
    for (const CommandSpec &command : CommandTable()) {
        QAction *action = MakeAction(command.id);
        if (command.place == MenuPlace::None) {
            addAction(action);  // toolbar and context-menu commands keep their keys
            continue;
        }
        QMenu *menu = menus[command.place];
        if (command.separatorBefore && !menu->isEmpty())
            menu->addSeparator();
        menu->addAction(action);
    }
}

void CMainFrame::CreateToolbar()
{
    QToolBar *toolbar = addToolBar(QStringLiteral("Toolbar"));
    toolbar->setObjectName("ToolBar128");
    toolbar->setMovable(false);
    toolbar->setIconSize(QSize(24, 24));
    for (CommandId id : ToolbarSlots()) {
        if (id == 0) {
            toolbar->addSeparator();
            continue;
        }
        QAction *action = Action(id);
        action->setIcon(CommandIcon(id));
        toolbar->addAction(action);
    }
}

void CMainFrame::UpdateCommandStates()
{
    if (!m_core)
        return;
    const CommandContext context = m_core->Context();
    for (const CommandSpec &command : CommandTable()) {
        QAction *action = Action(command.id);
        if (!action)
            continue;
        action->setEnabled(IsCommandEnabled(command.rule, context));
        const QString text = QString::fromStdString(CommandText(command, context));
        if (action->text() != text)
            action->setText(text);
    }
}

void CMainFrame::ApplyViewSettings()
{
    m_messageView->SetLineLimit(m_app.settings.mwSaveLines);
    m_fileView->List()->SetupColumns();
}

void CMainFrame::AppendLogLine(const std::string &text)
{
    m_messageView->AppendLine(text);
}

void CMainFrame::ClearLog()
{
    m_messageView->ClearLog();
}

void CMainFrame::SetLogLineLimit(int limit)
{
    m_messageView->SetLineLimit(limit);
}

void CMainFrame::SetProgress(double fraction)
{
    m_fileView->SetProgress(fraction);
}

void CMainFrame::SetTitle(const std::string &title)
{
    setWindowTitle(QString::fromStdString(title));
}

void CMainFrame::SetBusy(bool busy)
{
    m_projectView->SetBusy(busy);
    m_fileView->SetBusy(busy);
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void CMainFrame::ClearViews()
{
    {
        const QSignalBlocker quiet(m_projectView);
        m_projectView->clear();
    }
    m_fileView->DeleteAllRows();
}

void CMainFrame::ProjectTreeChanged()
{
    const std::string before = m_projectView->SelectedPath();
    m_projectView->Reload();
    const std::string after = m_projectView->SelectedPath();
    // A project that is no longer shown takes its rows with it; the same project is shown again
    // from its (possibly reloaded) node.
    if (after != before)
        m_core->FileLists().OnProjectSelected();
    else if (!after.empty())
        m_core->ShowProjectFiles(after);
}

void CMainFrame::SelectProjectPath(const std::string &path)
{
    if (m_projectView->SelectPath(path))
        m_projectView->setFocus();
}

std::string CMainFrame::SelectedProjectPath() const
{
    return m_projectView->SelectedPath();
}

void CMainFrame::EmptyFileList()
{
    m_fileView->DeleteAllRows();
}

void CMainFrame::FillFileList(const tvn::ProjectNode &node, const std::string &workingFolder,
                              const std::string &project)
{
    m_fileView->List()->FillFromProject(node, {workingFolder, project, m_core->Session().userName});
}

void CMainFrame::UpdateFileRow(const tvn::FileEntry &entry, const std::string &workingFolder,
                               const std::string &project)
{
    m_fileView->List()->UpdateEntryRow(entry, {workingFolder, project, m_core->Session().userName});
}

void CMainFrame::SetWorkingFolderLabel(const std::string &folder)
{
    m_fileView->SetWorkingFolderLabel(folder);
}

std::vector<std::string> CMainFrame::SelectedFileNames() const
{
    return m_fileView->List()->SelectedNames();
}

void CMainFrame::CloseWindow()
{
    close();
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    const QRect frame = geometry();
    WindowRect rect;
    rect.left = frame.left();
    rect.top = frame.top();
    rect.right = frame.right() + 1;
    rect.bottom = frame.bottom() + 1;
    rect.minimized = isMinimized();
    m_core->OnClose(rect);
    ClientSettings &settings = m_app.settings;
    const QList<int> outer = m_outerSplitter->sizes();
    const QList<int> inner = m_innerSplitter->sizes();
    if (!rect.minimized && !outer.isEmpty() && !inner.isEmpty()) {
        settings.treeViewHeight = outer.first();
        settings.treeViewWidth = inner.first();
    }
    event->accept();
}

void CMainFrame::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_core)
        m_core->OnActivate();
}

bool CMainFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_projectView)
            m_core->SetFocusedPane(FocusedPane::ProjectTree);
        else if (watched == m_fileView->List())
            m_core->SetFocusedPane(FocusedPane::FileList);
    }
    return QMainWindow::eventFilter(watched, event);
}
