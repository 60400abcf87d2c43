#pragma once

#include <QWidget>

#include <array>

#include "plxcore.h"
#include "plxmgui.h"

class QLabel;
class QTableWidget;

namespace plxmgui {

class DocumentHost;

// A folder comparison as a flat list: left name, status, right name, one row per entry of the
// engine's result, coloured by status; identical entries, unpaired ones and folders hidden on
// request. A pair of files opens through the host.
class FolderView : public QWidget {
 public:
  FolderView(QWidget* body, PLX_FOLDERDIFF* folderdiff, DocumentHost& host,
             const PanelDescriptor& left, const PanelDescriptor& right);

  // The rows again from the engine's current result, and the counts in the status bar.
  void Fill();
  // After the options dialog: the text size may have changed.
  void ApplyFonts();
  // Opens the selected row's pair when exactly one row is selected.
  void OpenSelected();
  void OpenRow(int row);
  QTableWidget& List() const { return *list_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();
  void ElideHeadings();

  PLX_FOLDERDIFF* folderdiff_;
  DocumentHost& host_;
  QString leftRoot_;
  QString rightRoot_;
  std::array<QString, 2> headingTexts_;
  std::array<QLabel*, 2> headings_{};
  QTableWidget* list_;
  std::array<int, 3> widthsSet_{};
};

}  // namespace plxmgui
