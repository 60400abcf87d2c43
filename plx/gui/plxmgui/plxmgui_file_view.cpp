#include "plxmgui_file_view.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "plxmgui_change_menu.h"
#include "plxmgui_change_popup.h"
#include "plxmgui_colors.h"
#include "plxmgui_commands.h"
#include "plxmgui_doc_files.h"
#include "plxmgui_document_host.h"
#include "plxmgui_file_layout.h"
#include "plxmgui_glance.h"
#include "plxmgui_global_props.h"
#include "plxmgui_gutter.h"
#include "plxmgui_panel_descriptor.h"
#include "plxmgui_panel_indicators.h"
#include "plxmgui_props.h"
#include "plxmgui_text_pane.h"

namespace plxmgui {

namespace {

constexpr int kBodyInset = 4;
constexpr int kFirstPanelId = 115;
constexpr int kFirstGutterId = 118;
constexpr int kStripId = 120;
constexpr int kFirstSplitterId = 126;

QString Id(int id) { return QString::number(id); }

apr_int64_t Count(PLX_PLX* plx, int which) {
  apr_int64_t value = 0;
  svn_error_clear(plxcore_plx_get_count(plx, which, &value));
  return value;
}

// Where line r of a change [bn, en] in one document falls in the same change [bm, em] of another:
// proportionally, in unsigned 32-bit arithmetic as the original did.
apr_int64_t Proportional(apr_int64_t r, apr_int64_t bn, apr_int64_t en, apr_int64_t bm,
                         apr_int64_t em) {
  if (r == bn) return bm;
  if (r == en) return em;
  const auto offset = static_cast<std::uint32_t>(r - bn) * static_cast<std::uint32_t>(em - bm) /
                      static_cast<std::uint32_t>(en - bn);
  return bm + offset;
}

// The handle below a gutter: dragging it sideways moves the split between the two panels.
class SplitterHandle : public QWidget {
 public:
  SplitterHandle(FileView* view, int splitter) : QWidget(view), view_(view), splitter_(splitter) {
    setCursor(Qt::SizeHorCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    painter.setPen(Colors().Pen(kSlotSplitterArrows));
    painter.setBrush(Colors().Pen(kSlotSplitterArrows).color());
    const int middle = height() / 2;
    const QPoint leftArrow[] = {{1, middle}, {6, middle - 4}, {6, middle + 4}};
    const QPoint rightArrow[] = {{width() - 2, middle}, {width() - 7, middle - 4},
                                 {width() - 7, middle + 4}};
    painter.drawPolygon(leftArrow, 3);
    painter.drawPolygon(rightArrow, 3);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (event->buttons().testFlag(Qt::LeftButton))
      view_->DragSplitter(splitter_, mapTo(view_, event->position().toPoint()).x());
  }

 private:
  FileView* view_;
  int splitter_;
};

}  // namespace

FileView::FileView(QWidget* body, FileDocument& document, DocumentHost& host)
    : QWidget(body),
      document_(document),
      host_(host),
      splits_(document.NrPanels() == 3 ? std::vector<int>{33, 67} : std::vector<int>{50}),
      currentPanel_(document.CurrentPanel()) {
  setObjectName(Id(document.Kind()));
  const QFont headingFont(QStringLiteral("Courier New"), Props().Get(FileDisplay_TextSize));
  for (int panel = 0; panel < document.NrPanels(); ++panel)
    indicators_.push_back(new PanelIndicators(this, panel));
  std::vector<int> ndxs;
  for (int panel = 0; panel < document.NrPanels(); ++panel) ndxs.push_back(document.PanelToDocNdx(panel));
  std::vector<PaneContents> contents =
      ReadPaneContentsSideBySide(document.Engine(), ndxs, TextPane::TabWidthOf(host.WindowSettings()));
  for (int panel = 0; panel < document.NrPanels(); ++panel) {
    auto* heading = new QLabel(this);
    heading->setFont(headingFont);
    heading->setTextFormat(Qt::PlainText);
    headings_.push_back(heading);
    auto* pane = new TextPane(this, document.Engine(), ndxs[panel], host.WindowSettings(),
                              std::move(contents[panel]));
    pane->setObjectName(Id(kFirstPanelId + panel));
    pane->onUserScroll = [this, panel](TextPane*) {
      SetCurrentPanel(panel);
      BringInStep(panel);
    };
    pane->onScrolled = [this](TextPane*) {
      for (Gutter* gutter : gutters_) gutter->update();
      if (strip_) strip_->update();
    };
    pane->onActivated = [this, panel](TextPane*) { SetCurrentPanel(panel); };
    pane->onSelecting = [this](TextPane* selecting) {
      for (TextPane* other : panes_)
        if (other != selecting) other->ClearSelection();
    };
    pane->onContextMenu = [this](TextPane* clicked, const TextPane::MenuTarget& target,
                                 const QPoint& globalPoint) {
      ShowPaneMenu(*clicked, target, globalPoint);
    };
    pane->onCommand = [this, panel](TextPane*, int code) {
      SetCurrentPanel(panel);
      host_.RunWindowCommand(code);
    };
    pane->onCyclePanel = [this](TextPane*, int step) {
      const int next = (currentPanel_ + step + NrPanels()) % NrPanels();
      SetCurrentPanel(next);
      panes_[next]->setFocus();
    };
    panes_.push_back(pane);
  }
  for (int gutter = 0; gutter + 1 < document.NrPanels(); ++gutter) {
    auto* widget = new Gutter(this, document, *panes_[gutter], *panes_[gutter + 1]);
    widget->setObjectName(Id(kFirstGutterId + gutter));
    gutters_.push_back(widget);
  }
  for (int splitter = 0; splitter + 1 < document.NrPanels(); ++splitter) {
    auto* handle = new SplitterHandle(this, splitter);
    handle->setObjectName(Id(kFirstSplitterId + splitter));
    splitters_.push_back(handle);
  }
  strip_ = new Glance(this, panes_);
  strip_->setObjectName(Id(kStripId));
  strip_->onJump = [this](int panel, apr_int64_t line) {
    panes_[panel]->ScrollToLineCentred(line);
    SetCurrentPanel(panel);
    BringInStep(panel);
  };
  svn_error_clear(plxcore_plx_add_edit_observer(document.Engine(), &FileView::OnEdit, this));
  setGeometry(body->rect().adjusted(kBodyInset, kBodyInset, -kBodyInset, -kBodyInset));
  Refresh();
  SetCurrentPanel(currentPanel_);
  show();
  // The window remembers this as its focus: when it is activated later (a click anywhere in it,
  // even on a gutter) the current panel's pane gets the keys, not the first pane of the chain.
  panes_[currentPanel_]->setFocus();
  // The first change below the top comes into view, as if the user had gone there.
  for (const TextPane::Change& change : panes_[currentPanel_]->Changes()) {
    if (change.firstLine <= 1) continue;
    panes_[currentPanel_]->ScrollToLineCentred(change.firstLine);
    BringInStep(currentPanel_);
    break;
  }
}

// The engine outlives the view (its document destroys the view first), so the observer can
// always be taken off again.
FileView::~FileView() {
  svn_error_clear(plxcore_plx_remove_edit_observer(document_.Engine(), this));
}

void FileView::OnEdit(void* view, int ndx) {
  auto* self = static_cast<FileView*>(view);
  self->UpdateIndicators(self->document_.DocNdxToPanel(ndx));
}

void FileView::UpdateIndicators(int panel) {
  if (panel < 0 || panel >= NrPanels()) return;
  if (indicators_[panel]->Show(document_.IsModified(panel), document_.IsReadOnly(panel))) Layout();
}

void FileView::SetCurrentPanel(int panel) {
  if (panel < 0 || panel >= NrPanels()) return;
  currentPanel_ = panel;
  document_.SetCurrentPanel(panel);
  for (int i = 0; i < NrPanels(); ++i) {
    QFont font = headings_[i]->font();
    font.setBold(i == panel);
    headings_[i]->setFont(font);
  }
}

void FileView::Refresh() {
  for (int panel = 0; panel < NrPanels(); ++panel) {
    const PanelDescriptor& descriptor = document_.Panel(panel);
    const QString title = TitleOf(descriptor);
    headings_[panel]->setText(title.isEmpty() ? PathOf(descriptor) : title);
    UpdateIndicators(panel);
  }
  ShowCounts();
}

void FileView::ShowCounts() {
  PLX_PLX* plx = document_.Engine();
  const int inserted = static_cast<int>(Count(plx, PLX_COUNT_INSERTED));
  const int deleted = static_cast<int>(Count(plx, PLX_COUNT_DELETED));
  const int changed = static_cast<int>(Count(plx, PLX_COUNT_CHANGED));
  host_.ShowStatus(NrPanels() == 3
                       ? QString::asprintf(" %d 增加 / %d 删除 / %d 更改 / %d 冲突 ", inserted,
                                           deleted, changed,
                                           static_cast<int>(Count(plx, PLX_COUNT_CONFLICTS)))
                       : QString::asprintf(" %d 增加 / %d 删除 / %d 更改 ", inserted, deleted,
                                           changed));
}

void FileView::BringInStep(int panel) {
  if (!host_.WindowSettings().Switch(WindowProps::VSync)) return;
  PLX_PLX* plx = document_.Engine();
  TextPane& source = *panes_[panel];
  const apr_int64_t r = source.FirstVisibleLine() + source.VisibleLines() / 2;
  apr_int64_t lineMark = 0, beginMark = 0, endMark = 0;
  int found = 0;
  svn_error_clear(plxcore_plx_get_marks_at_line(plx, source.Ndx(), r, &lineMark, &beginMark,
                                                &endMark, &found));
  if (!found) return;
  for (int other = 0; other < NrPanels(); ++other) {
    if (other == panel) continue;
    TextPane& target = *panes_[other];
    apr_int64_t line = 0;
    int here = 0;
    svn_error_clear(plxcore_plx_get_mark_line(plx, target.Ndx(), lineMark, &line, &here));
    if (!here) {
      apr_int64_t bm = 0, em = 0, bn = 0, en = 0;
      int foundBm = 0, foundEm = 0, foundBn = 0, foundEn = 0;
      svn_error_clear(plxcore_plx_get_mark_line(plx, target.Ndx(), beginMark, &bm, &foundBm));
      svn_error_clear(plxcore_plx_get_mark_line(plx, target.Ndx(), endMark, &em, &foundEm));
      if (!foundBm || !foundEm) continue;
      svn_error_clear(plxcore_plx_get_mark_line(plx, source.Ndx(), beginMark, &bn, &foundBn));
      svn_error_clear(plxcore_plx_get_mark_line(plx, source.Ndx(), endMark, &en, &foundEn));
      line = bm == em || !foundBn || !foundEn || bn >= en ? bm : Proportional(r, bn, en, bm, em);
    }
    target.ScrollToLineCentred(line);
  }
}

apr_int64_t FileView::FindChange(int code) const {
  const TextPane& pane = *panes_[currentPanel_];
  const bool conflicts = code == kCmdNextConflict || code == kCmdPrevConflict;
  if (conflicts && NrPanels() < 3) return 0;
  const bool next = code == kCmdNextChange || code == kCmdNextConflict;
  const apr_int64_t r = pane.FirstVisibleLine() + pane.VisibleLines() / 2;
  apr_int64_t target = 0;
  for (const TextPane::Change& change : pane.Changes()) {
    if (change.firstLine == 0) continue;
    if (conflicts && (change.markWord & PLX_MARK_BIT_CONFLICT) == 0) continue;
    if (next && change.firstLine > r) {
      target = change.firstLine;
      break;
    }
    if (!next && change.firstLine < r) target = change.firstLine;
  }
  return target != 0 && pane.CanScrollToLineCentred(target) ? target : 0;
}

bool FileView::CurrentHasSelection() const { return panes_[currentPanel_]->HasSelection(); }

void FileView::DoCommand(int code) {
  switch (code) {
    case kCmdCopy:
      panes_[currentPanel_]->CopySelection();
      break;
    case kCmdSelectAll:
      panes_[currentPanel_]->SelectAll();
      break;
    case kCmdNextChange:
    case kCmdPrevChange:
    case kCmdNextConflict:
    case kCmdPrevConflict:
      if (const apr_int64_t line = FindChange(code)) {
        panes_[currentPanel_]->ScrollToLineCentred(line);
        BringInStep(currentPanel_);
      }
      break;
    case kCmdUndo:
    case kCmdRedo:
    case kCmdMergeAll:
    case kCmdSaveAs:
      Refresh();
      break;
    default:
      break;
  }
}

void FileView::ShowPaneMenu(TextPane& pane, const TextPane::MenuTarget& target,
                            const QPoint& globalPoint) {
  const int ndx = pane.Ndx();
  const int other = PaneMenuDestination(NrPanels(), ndx, target.markWord);
  ChangeMenuRequest request = document_.MenuRequest(ndx, other, target.markWord);
  request.selection = target.selection;
  const int item = PopupChangeMenu(&pane, BuildChangeMenu(request), globalPoint);
  if (item == kItemCopySelection)
    pane.CopySelection();
  else if (item != 0)
    document_.DoContextCommand(item, ndx, other, target.beginMark);
}

void FileView::DragSplitter(int splitter, int x) {
  if (MoveSplit(splits_, splitter, SplitForDrag(x, width(), NrPanels()))) Layout();
}

void FileView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

void FileView::Layout() {
  FileLayoutMetrics metrics{headings_.front()->sizeHint().height(),
                            style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                            indicators_.front()->Height()};
  for (const PanelIndicators* indicators : indicators_)
    metrics.indicatorsWidths.push_back(indicators->Width());
  const FileLayout layout = ComputeFileLayout(width(), height(), splits_, metrics);
  for (int panel = 0; panel < NrPanels(); ++panel) {
    headings_[panel]->setGeometry(layout.headings[panel]);
    indicators_[panel]->setGeometry(layout.indicators[panel]);
    panes_[panel]->setGeometry(layout.panels[panel]);
  }
  for (std::size_t gutter = 0; gutter < gutters_.size(); ++gutter) {
    gutters_[gutter]->setGeometry(layout.gutters[gutter]);
    splitters_[gutter]->setGeometry(layout.splitters[gutter]);
  }
  strip_->setGeometry(layout.strip);
  BringInStep(currentPanel_);
}

}  // namespace plxmgui
