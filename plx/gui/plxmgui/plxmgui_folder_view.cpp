#include "plxmgui_folder_view.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include <algorithm>

#include "plxmgui_colors.h"
#include "plxmgui_document_host.h"
#include "plxmgui_folder_rows.h"
#include "plxmgui_global_props.h"
#include "plxmgui_panel_descriptor.h"
#include "plxmgui_props.h"
#include "plxmgui_strings.h"
#include "plxmgui_wait_cursor.h"

namespace plxmgui {

namespace {

constexpr int kLeftHeadingId = 121;
constexpr int kRightHeadingId = 122;
constexpr int kListId = 123;
constexpr int kBodyInset = 4;
constexpr int kHeadingGap = 40;
constexpr int kStatusColumnWidth = 100;
constexpr int kMinOuterColumnWidth = 100;
enum Column { kLeftColumn, kStatusColumn, kRightColumn, kColumnCount };

QString Id(int id) { return QString::number(id); }

QString HeadingOf(const PanelDescriptor& descriptor) {
  const QString title = TitleOf(descriptor);
  return title.isEmpty() ? PathOf(descriptor) : title;
}

QTableWidgetItem* Cell(const QString& text, int slot) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  item->setForeground(Colors().Foreground(slot));
  item->setBackground(Colors().Background(slot));
  return item;
}

}  // namespace

FolderView::FolderView(QWidget* body, PLX_FOLDERDIFF* folderdiff, DocumentHost& host,
                       const PanelDescriptor& left, const PanelDescriptor& right)
    : QWidget(body),
      folderdiff_(folderdiff),
      host_(host),
      leftRoot_(PathOf(left)),
      rightRoot_(PathOf(right)),
      headingTexts_{HeadingOf(left), HeadingOf(right)},
      list_(new QTableWidget(0, kColumnCount, this)) {
  setObjectName(Id(104));
  const int ids[] = {kLeftHeadingId, kRightHeadingId};
  for (int side = 0; side < 2; ++side) {
    headings_[side] = new QLabel(this);
    headings_[side]->setObjectName(Id(ids[side]));
    headings_[side]->setTextFormat(Qt::PlainText);
    headings_[side]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  list_->setObjectName(Id(kListId));
  list_->setHorizontalHeaderLabels({QString::fromUtf8(kStrFolderColumn),
                                    QString::fromUtf8(kStrStatusColumn),
                                    QString::fromUtf8(kStrFolderColumn)});
  list_->verticalHeader()->hide();
  list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
  list_->horizontalHeader()->setSectionsClickable(false);
  list_->horizontalHeader()->setStretchLastSection(false);
  list_->setSortingEnabled(false);
  list_->setShowGrid(true);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setWordWrap(false);
  list_->setTextElideMode(Qt::ElideRight);
  // Enter on the current row and a double click both activate it.
  connect(list_, &QTableWidget::activated, this, [this](const QModelIndex& index) {
    OpenRow(index.row());
  });
  setGeometry(body->rect().adjusted(kBodyInset, kBodyInset, -kBodyInset, -kBodyInset));
  ApplyFonts();
  const int width = list_->width();
  widthsSet_ = {(width - 104) / 2, kStatusColumnWidth, (width - 103) / 2};
  for (int column = 0; column < kColumnCount; ++column)
    list_->setColumnWidth(column, widthsSet_[column]);
  Fill();
  show();
  list_->setFocus();
}

void FolderView::Fill() {
  const WaitCursor wait;
  const WindowProps& props = host_.WindowSettings();
  const FolderHideRules hide{props.Switch(WindowProps::HideIdentical),
                             props.Switch(WindowProps::HideSingletons),
                             props.Switch(WindowProps::HideFolders)};
  const FolderListing listing = ListFolderComparison(folderdiff_, hide);
  list_->clearContents();
  list_->setRowCount(static_cast<int>(listing.rows.size()));
  for (int row = 0; row < static_cast<int>(listing.rows.size()); ++row) {
    const FolderRow& entry = listing.rows[row];
    const int slot = colorForFolderStatus(entry.status);
    QTableWidgetItem* first = Cell(entry.leftName, slot);
    first->setData(Qt::UserRole, entry.status);
    list_->setItem(row, kLeftColumn, first);
    list_->setItem(row, kStatusColumn, Cell(entry.statusText, slot));
    list_->setItem(row, kRightColumn, Cell(entry.rightName, slot));
  }
  host_.ShowStatus(FolderCountsText(listing.counts));
}

void FolderView::ApplyFonts() {
  // The headings and the list follow the text size of the file view's headings.
  QFont font = this->font();
  font.setPointSize(Props().Get(FileDisplay_TextSize));
  for (QLabel* heading : headings_) heading->setFont(font);
  list_->setFont(font);
  list_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 4);
  Layout();
}

void FolderView::OpenSelected() {
  const QModelIndexList rows = list_->selectionModel()->selectedRows();
  if (rows.size() == 1) OpenRow(rows.front().row());
}

void FolderView::OpenRow(int row) {
  const QTableWidgetItem* left = list_->item(row, kLeftColumn);
  const QTableWidgetItem* right = list_->item(row, kRightColumn);
  if (!left || !right || !OpensAsFilePair(left->data(Qt::UserRole).toInt())) return;
  host_.OpenFilePair({false, PathBelowRoot(leftRoot_, left->text()),
                      PathBelowRoot(rightRoot_, right->text())});
}

void FolderView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

void FolderView::Layout() {
  const int width = this->width();
  const int textHeight = fontMetrics().height();
  const int half = (width - kHeadingGap) / 2;
  headings_[0]->setGeometry(0, 0, half, textHeight);
  headings_[1]->setGeometry(half + kHeadingGap + 1, 0, width - half - kHeadingGap - 1, textHeight);
  ElideHeadings();
  list_->setGeometry(0, textHeight + 3, width, std::max(0, height() - textHeight - 3));
  // Widths the user dragged are left alone; the view's own follow the list's width.
  for (int column = 0; column < kColumnCount; ++column)
    if (list_->columnWidth(column) != widthsSet_[column]) return;
  const int listWidth = list_->width();
  const int status = widthsSet_[kStatusColumn];
  widthsSet_[kLeftColumn] = std::max(kMinOuterColumnWidth, (listWidth - status - 4) / 2);
  widthsSet_[kRightColumn] = std::max(kMinOuterColumnWidth, (listWidth - status - 3) / 2);
  list_->setColumnWidth(kLeftColumn, widthsSet_[kLeftColumn]);
  list_->setColumnWidth(kRightColumn, widthsSet_[kRightColumn]);
}

void FolderView::ElideHeadings() {
  for (int side = 0; side < 2; ++side) {
    QLabel* heading = headings_[side];
    heading->setText(heading->fontMetrics().elidedText(headingTexts_[side], Qt::ElideMiddle,
                                                       heading->width()));
  }
}

}  // namespace plxmgui
