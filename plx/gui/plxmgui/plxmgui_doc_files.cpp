#include "plxmgui_doc_files.h"

#include <QApplication>
#include <QClipboard>

#include "platform/prompts.h"
#include "plxmgui_assert.h"
#include "plxmgui_auto_merge_dialog.h"
#include "plxmgui_commands.h"
#include "plxmgui_document_host.h"
#include "plxmgui_engine_settings.h"
#include "plxmgui_file_view.h"
#include "plxmgui_global_props.h"
#include "plxmgui_panel_descriptor.h"
#include "plxmgui_props.h"
#include "plxmgui_strings.h"
#include "plxmgui_wait_cursor.h"

namespace plxmgui {

namespace {

constexpr int kLeftPanel = 0;
constexpr int kCentrePanel = 1;
constexpr int kEnabled = 0;
constexpr int kDisabled = 1;

int EnabledWhen(bool condition) { return condition ? kEnabled : kDisabled; }

QByteArray Utf8(const QString& text) { return text.toUtf8(); }

// The error's code and message, after which the error is cleared.
struct EngineError {
  int code;
  QByteArray message;
};
EngineError Take(svn_error_t* error) {
  EngineError taken{static_cast<int>(error->apr_err), QByteArray(error->message ? error->message : "")};
  svn_error_clear(error);
  return taken;
}

bool EncodingSettingsChanged() {
  const GlobalProps& props = Props();
  return props.WasChanged(FileCharacterEncodingsAnsi) ||
         props.WasChanged(FileCharacterEncodingsUnicode) ||
         props.WasChanged(FileCharacterEncodingsUseAnsi);
}

void ShowError(const QString& text) {
  ui::CurrentPrompts().Message(text.toStdString(), ui::MbIconError, kStrErrorCaption);
}

}  // namespace

FileDocument::FileDocument(DocumentKind kind, DocumentHost& host, QWidget* body)
    : Document(kind), host_(host), body_(body), currentPanel_(kind == kDocFileMerge ? kCentrePanel : kLeftPanel) {}

FileDocument::~FileDocument() { DestroyEngine(); }

void FileDocument::DestroyEngine() {
  view_.reset();
  if (plx_) svn_error_clear(plxcore_plx_destroy(plx_));
  plx_ = nullptr;
}

int FileDocument::PanelToDocNdx(int panel) const {
  if (!PLXMGUI_ASSERT(IsValidPanelNr(panel))) return SVN_PLX_DOC_NDX_ORIGINAL;
  if (Kind() != kDocFileMerge) return panel;
  static const int kMergeNdx[] = {SVN_PLX_DOC_NDX_MODIFIED, SVN_PLX_DOC_NDX_ORIGINAL,
                                  SVN_PLX_DOC_NDX_LATEST};
  return kMergeNdx[panel];
}

int FileDocument::DocNdxToPanel(int ndx) const {
  if (!PLXMGUI_ASSERT(ndx >= 0 && ndx < NrPanels())) return kLeftPanel;
  if (Kind() != kDocFileMerge) return ndx;
  static const int kMergePanel[] = {kCentrePanel, kLeftPanel, 2};
  return kMergePanel[ndx];
}

QString FileDocument::PanelTitle(int panel) const {
  if (!PLXMGUI_ASSERT(IsValidPanelNr(panel))) return QString();
  if (panel == 0) return QString::fromUtf8(kStrLeftPanel);
  if (panel == NrPanels() - 1) return QString::fromUtf8(kStrRightPanel);
  return QString::fromUtf8(kStrCenterPanel);
}

void FileDocument::SetCurrentPanel(int panel) {
  if (PLXMGUI_ASSERT(IsValidPanelNr(panel))) currentPanel_ = panel;
}

bool FileDocument::IsReadOnly(int panel) const {
  if (!PLXMGUI_ASSERT(IsValidPanelNr(panel))) return true;
  if (Kind() == kDocFileMerge && panel == kCentrePanel && !mergeResultPath_.isEmpty()) return false;
  return Panel(panel).readOnly != 0;
}

void FileDocument::SetMergeResultPath(const QString& path) {
  mergeResultPath_ = path;
  if (view_ && Kind() == kDocFileMerge) view_->UpdateIndicators(kCentrePanel);
}

bool FileDocument::IsModified(int panel) const {
  int flag = 0;
  if (plx_) svn_error_clear(plxcore_plx_is_modified(plx_, PanelToDocNdx(panel), &flag));
  return flag != 0;
}

bool FileDocument::Flag(svn_error_t* (*query)(PLX_PLX*, int*)) const {
  int flag = 0;
  if (plx_) svn_error_clear(query(plx_, &flag));
  return flag != 0;
}

bool FileDocument::CanAutoMerge() const {
  return Kind() == kDocFileMerge && !IsReadOnly(kCentrePanel) && Flag(plxcore_plx_can_auto_merge);
}

int FileDocument::Open(const PanelDescriptor* const* panels) {
  const WaitCursor wait;
  return Load(panels);
}

int FileDocument::Load(const PanelDescriptor* const* panels) {
  for (;;) {
    DestroyEngine();
    const std::uint32_t flags = CoreFlags(host_.WindowSettings());
    const int threshold = Props().Get(FileDisplay_InlineSimplify);
    svn_error_t* error = nullptr;
    if (Kind() == kDocFileMerge) {
      error = plxcore_plx_create3(&plx_, Utf8(PathOf(*panels[kCentrePanel])).constData(),
                                  Utf8(PathOf(*panels[kLeftPanel])).constData(),
                                  Utf8(PathOf(*panels[2])).constData(), flags, threshold);
    } else {
      error = plxcore_plx_create2(&plx_, Utf8(PathOf(*panels[kLeftPanel])).constData(),
                                  Utf8(PathOf(*panels[1])).constData(), flags, threshold);
    }
    if (!error) break;
    DestroyEngine();
    const EngineError failure = Take(error);
    if (failure.code != PLX_ERR_DECODE_FAILED && failure.code != PLX_ERR_NO_CONVERTER) {
      ShowError(QString::asprintf(kStrLoadFailed, static_cast<unsigned>(failure.code),
                                  failure.message.constData()));
      return PLXMGUI_LOAD_FAILED;
    }
    const int answer = ui::CurrentPrompts().Message(
        QString::asprintf(kStrEncodingFailed, failure.message.constData()).toStdString(),
        ui::MbYesNo | ui::MbIconError, kStrErrorCaption);
    if (answer != ui::IdYes) return PLXMGUI_LOAD_FAILED;
    Props().Set(Options_Dialog_Tab, kOptionsEncodingPage);
    Props().ClearChangedFlags();
    // Only a changed encoding setting can make the next attempt different.
    if (!host_.RunOptionsDialog() || !EncodingSettingsChanged()) return PLXMGUI_LOAD_FAILED;
  }
  TakePanels(panels);
  view_ = std::make_unique<FileView>(body_, *this, host_);
  SayWhenIdentical();
  return PLXMGUI_OK;
}

void FileDocument::SayWhenIdentical() const {
  for (int which = 0; which < PLX_COUNT_NR; ++which) {
    apr_int64_t count = 0;
    svn_error_clear(plxcore_plx_get_count(plx_, which, &count));
    if (count != 0) return;
  }
  const WindowProps& props = host_.WindowSettings();
  const bool ignoreCase = props.Switch(WindowProps::IgnoreCase);
  const bool ignoreWhitespace = props.Switch(WindowProps::IgnoreWhitespace);
  const char* text = ignoreCase && ignoreWhitespace ? kStrIdenticalIgnoringBoth
                     : ignoreCase                   ? kStrIdenticalIgnoringCase
                     : ignoreWhitespace             ? kStrIdenticalIgnoringWhitespace
                                                    : kStrIdentical;
  ui::CurrentPrompts().Message(text, ui::MbIconInformation, kStrNoticeCaption);
}

int FileDocument::QueryCommand(int command) const {
  switch (command) {
    case PLXMGUI_CMD_UNDO: return EnabledWhen(Flag(plxcore_plx_can_undo));
    case PLXMGUI_CMD_REDO: return EnabledWhen(Flag(plxcore_plx_can_redo));
    case PLXMGUI_CMD_RELOAD:
    case PLXMGUI_CMD_OPTIONS:
    case PLXMGUI_CMD_SELECT_ALL:
    case PLXMGUI_CMD_SAVE_AS:
      return kEnabled;
    case PLXMGUI_CMD_MERGE_ALL: return EnabledWhen(CanAutoMerge());
    case PLXMGUI_CMD_COPY: return EnabledWhen(view_ && view_->CurrentHasSelection());
    case PLXMGUI_CMD_NEXT_CHANGE: return EnabledWhen(view_ && view_->FindChange(kCmdNextChange));
    case PLXMGUI_CMD_PREV_CHANGE: return EnabledWhen(view_ && view_->FindChange(kCmdPrevChange));
    case PLXMGUI_CMD_NEXT_CONFLICT:
      return EnabledWhen(view_ && view_->FindChange(kCmdNextConflict));
    case PLXMGUI_CMD_PREV_CONFLICT:
      return EnabledWhen(view_ && view_->FindChange(kCmdPrevConflict));
    case PLXMGUI_CMD_SAVE: return EnabledWhen(!IsReadOnly(currentPanel_));
    case PLXMGUI_CMD_SAVE_ALL: {
      bool anyReadOnly = false;
      for (int panel = 0; panel < NrPanels(); ++panel) anyReadOnly |= IsReadOnly(panel);
      return EnabledWhen(!anyReadOnly);
    }
    default:
      // Cut and paste never.
      PLXMGUI_ASSERT(command >= PLXMGUI_CMD_CUT && command <= PLXMGUI_CMD_LAST);
      return kDisabled;
  }
}

void FileDocument::DoCommand(int code) {
  switch (code) {
    case kCmdCopy:
    case kCmdReload:
    case kCmdOptions:
    case kCmdNextChange:
    case kCmdPrevChange:
    case kCmdNextConflict:
    case kCmdPrevConflict:
    case kCmdTabWidth2:
    case kCmdTabWidth4:
    case kCmdTabWidth8:
    case kCmdSelectAll:
      break;
    case kCmdUndo:
      if (plx_) svn_error_clear(plxcore_plx_undo(plx_));
      break;
    case kCmdRedo:
      if (plx_) svn_error_clear(plxcore_plx_redo(plx_));
      break;
    case kCmdSave:
      SavePanel(currentPanel_);
      break;
    case kCmdSaveAs:
      SavePanelAs(currentPanel_);
      break;
    case kCmdSaveAll:
      SaveAll();
      break;
    case kCmdOptionsChanged:
      if (plx_) svn_error_clear(plxcore_plx_set_flags(plx_, CoreFlags(host_.WindowSettings())));
      break;
    case kCmdMergeAll:
      AutoMergeAll();
      break;
    default:
      PLXMGUI_ASSERT(!"a command the file documents do not take");
      return;
  }
  if (view_) view_->DoCommand(code);
}

bool FileDocument::Write(int ndx, const QString& path) {
  svn_error_t* error = plx_ ? plxcore_plx_save(plx_, ndx, Utf8(path).constData()) : nullptr;
  if (!plx_ || error) {
    svn_error_clear(error);
    return false;
  }
  return true;
}

int FileDocument::SavePanel(int panel) {
  if (!PLXMGUI_ASSERT(IsValidPanelNr(panel))) return PLXMGUI_SAVE_FAILED;
  if (IsReadOnly(panel)) return SavePanelAs(panel);
  const int ndx = PanelToDocNdx(panel);
  const bool toResult =
      Kind() == kDocFileMerge && ndx == SVN_PLX_DOC_NDX_ORIGINAL && !mergeResultPath_.isEmpty();
  if (!Write(ndx, toResult ? mergeResultPath_ : PathOf(Panel(panel)))) {
    ShowError(QString::asprintf(kStrSaveFailed, qUtf8Printable(PanelTitle(panel))));
    return PLXMGUI_SAVE_FAILED;
  }
  return PLXMGUI_OK;
}

int FileDocument::SavePanelAs(int panel) {
  if (!PLXMGUI_ASSERT(IsValidPanelNr(panel))) return PLXMGUI_SAVE_FAILED;
  const int ndx = PanelToDocNdx(panel);
  const bool resultPanel =
      Kind() == kDocFileMerge && ndx == SVN_PLX_DOC_NDX_ORIGINAL && !mergeResultPath_.isEmpty();
  ui::FileNameSpec spec;
  spec.mode = ui::FileNameSpec::Mode::Save;
  spec.caption = QString::asprintf(kStrChooseCaption, qUtf8Printable(PanelTitle(panel))).toStdString();
  spec.initialPath = (resultPanel ? mergeResultPath_ : PathOf(Panel(panel))).toStdString();
  const std::optional<std::string> chosen = ui::CurrentPrompts().FileName(spec);
  if (!chosen || chosen->empty()) return PLXMGUI_CANCELLED;
  const QString path = QString::fromStdString(*chosen);
  PanelDescriptor renamed = Panel(panel);
  if (!SetPath(renamed, path)) {
    ShowPathTooLong();
    return PLXMGUI_BAD_PATH;
  }
  if (!Write(ndx, path)) {
    ShowError(QString::asprintf(kStrSaveFailed, qUtf8Printable(PanelTitle(panel))));
    return PLXMGUI_SAVE_FAILED;
  }
  // The panel now stands for the new file, headed by its path.
  renamed.readOnly = 0;
  std::fill(std::begin(renamed.title), std::end(renamed.title), u'\0');
  MutablePanel(panel) = renamed;
  if (view_) view_->Refresh();
  return PLXMGUI_OK;
}

int FileDocument::QuerySavePanel(int panel) {
  if (!IsModified(panel)) return PLXMGUI_OK;
  const int answer = ui::CurrentPrompts().Message(
      QString::asprintf(kStrSaveChangesTo, qUtf8Printable(PanelTitle(panel))).toStdString(),
      ui::MbYesNoCancel | ui::MbIconQuestion, kStrSaveChangesCaption);
  if (answer == ui::IdNo) return PLXMGUI_OK;
  if (answer != ui::IdYes) return PLXMGUI_CANCELLED;
  return IsReadOnly(panel) ? SavePanelAs(panel) : SavePanel(panel);
}

int FileDocument::QuerySaveAll() {
  for (int panel = 0; panel < NrPanels(); ++panel)
    if (const int result = QuerySavePanel(panel)) return result;
  return PLXMGUI_OK;
}

int FileDocument::SaveAll() {
  int result = PLXMGUI_OK;
  for (int panel = 0; panel < NrPanels(); ++panel) {
    if (IsReadOnly(panel)) continue;
    const int saved = SavePanel(panel);
    if (saved != PLXMGUI_OK && saved != PLXMGUI_CANCELLED) result = saved;
  }
  return result;
}

void FileDocument::AutoMergeAll() {
  if (!PLXMGUI_ASSERT(Kind() == kDocFileMerge) || !plx_) return;
  if (IsReadOnly(kCentrePanel)) {
    ShowError(QString::fromUtf8(kStrAutoMergeReadOnly));
    return;
  }
  // Changes that differ only in white space or case are still changes: an automatic merge that
  // took them for common text would overwrite an edit of the user. The merge is classified on
  // exact text and the comparison then shown as the window's settings ask again.
  const std::uint32_t shown = CoreFlags(host_.WindowSettings());
  const std::uint32_t exact = shown & ~std::uint32_t{PLX_FLAG_IGNORE_WHITESPACE | PLX_FLAG_IGNORE_CASE};
  plx_auto_merge_result_t result{};
  svn_error_clear(plxcore_plx_set_flags(plx_, exact));
  svn_error_clear(plxcore_plx_auto_merge(plx_, &result));
  svn_error_clear(plxcore_plx_set_flags(plx_, shown));
  AutoMergeDialog dialog(QApplication::activeWindow(), result);
  ui::CurrentPrompts().RunModal(dialog);
}

}  // namespace plxmgui

namespace plxmgui {

namespace {

struct ChangeText {
  QString text;
};

int CollectChangeText(void* user, int kind, apr_uint32_t, apr_int64_t, apr_int64_t length,
                      const plx_char_t* text) {
  auto& collected = static_cast<ChangeText*>(user)->text;
  switch (kind) {
    case PLX_FRAGMENT_TEXT:
      collected += QString(reinterpret_cast<const QChar*>(text), static_cast<qsizetype>(length));
      return 1;
    case PLX_FRAGMENT_LINE_END:
      collected += QStringLiteral("\r\n");  // whatever the file used
      return 1;
    case PLX_FRAGMENT_LINE_START:
    case PLX_FRAGMENT_CHANGE_BEGIN:
      return 1;
    case PLX_FRAGMENT_END:
    case PLX_FRAGMENT_CHANGE_END:
      return 0;
    default:
      PLXMGUI_ASSERT(!"a fragment kind the engine does not report");
      return 0;
  }
}

}  // namespace

ChangeMenuRequest FileDocument::MenuRequest(int ndx, int ndxOther, std::uint32_t markWord) const {
  ChangeMenuRequest request;
  request.ndx = ndx;
  request.ndxOther = ndxOther;
  request.markWord = markWord;
  request.writable = [this](int doc) { return doc >= 0 && doc < NrPanels() && !IsDocReadOnly(doc); };
  request.canUndo = Flag(plxcore_plx_can_undo);
  request.canRedo = Flag(plxcore_plx_can_redo);
  return request;
}

void FileDocument::CopyChange(int ndx, apr_int64_t mark) {
  ChangeText collected;
  svn_error_clear(plxcore_plx_enum_from_mark(plx_, ndx, CollectChangeText, mark, &collected));
  if (QClipboard* clipboard = QApplication::clipboard()) clipboard->setText(collected.text);
}

void FileDocument::DoContextCommand(int item, int ndx, int ndxDst, apr_int64_t mark) {
  if (!plx_) return;
  constexpr int kAfter = 1;
  constexpr int kBefore = 0;
  const auto needsDestination = [&] {
    return PLXMGUI_ASSERT(ndxDst != SVN_PLX_DOC_NDX_UNSPECIFIED);
  };
  svn_error_t* error = nullptr;
  switch (item) {
    case kItemInsertOther:
    case kItemInsertAfterOther:
    case kItemInsertBeforeOther:
      if (!needsDestination()) return;
      error = plxcore_plx_insert_change(plx_, ndx, ndxDst, mark,
                                        item == kItemInsertBeforeOther ? kBefore : kAfter);
      break;
    case kItemInsertRight:
    case kItemInsertAfterRight:
    case kItemInsertBeforeRight:
      error = plxcore_plx_insert_change(plx_, ndx, SVN_PLX_DOC_NDX_LATEST, mark,
                                        item == kItemInsertBeforeRight ? kBefore : kAfter);
      break;
    case kItemInsertLeft:
    case kItemInsertAfterLeft:
    case kItemInsertBeforeLeft:
      error = plxcore_plx_insert_change(plx_, ndx, SVN_PLX_DOC_NDX_MODIFIED, mark,
                                        item == kItemInsertBeforeLeft ? kBefore : kAfter);
      break;
    case kItemDelete:
      error = plxcore_plx_delete_change(plx_, ndx, mark);
      break;
    case kItemReplaceOther:
      if (!needsDestination()) return;
      error = plxcore_plx_replace_change(plx_, ndx, ndxDst, mark);
      break;
    case kItemReplaceRight:
      error = plxcore_plx_replace_change(plx_, ndx, SVN_PLX_DOC_NDX_LATEST, mark);
      break;
    case kItemReplaceLeft:
      error = plxcore_plx_replace_change(plx_, ndx, SVN_PLX_DOC_NDX_MODIFIED, mark);
      break;
    case kItemSave:
      SavePanel(DocNdxToPanel(ndx));  // a read-only panel asks for a new name
      return;
    case kItemCopyChange:
      CopyChange(ndx, mark);
      return;
    case kItemSaveAs:
      SavePanelAs(DocNdxToPanel(ndx));
      return;
    case kItemUndo:
      DoCommand(kCmdUndo);
      return;
    case kItemRedo:
      DoCommand(kCmdRedo);
      return;
    default:
      PLXMGUI_ASSERT(!"a change menu item without an action");
      return;
  }
  svn_error_clear(error);
  if (view_) view_->Refresh();
}

}  // namespace plxmgui
