#pragma once

#include <QWidget>

#include <vector>

#include "plxcore.h"
#include "plxmgui_text_pane.h"

class QLabel;

namespace plxmgui {

class DocumentHost;
class FileDocument;
class Glance;
class Gutter;
class PanelIndicators;

// Two files side by side, or the three of a merge: per panel a heading and a text pane, the
// gutters between them and the overview strip at the left. It keeps one panel current and the
// panels' scrolling in step through the engine's marks, and finds changes and conflicts.
class FileView : public QWidget {
 public:
  FileView(QWidget* body, FileDocument& document, DocumentHost& host);
  ~FileView() override;

  int NrPanels() const { return static_cast<int>(panes_.size()); }
  TextPane& Pane(int panel) const { return *panes_[panel]; }
  Gutter& GutterAt(int gutter) const { return *gutters_[gutter]; }
  int CurrentPanel() const { return currentPanel_; }
  void SetCurrentPanel(int panel);

  // The line of the next or previous change (or conflict) of the current panel, measured from
  // the middle of its view; 0 when there is none the view could move to.
  apr_int64_t FindChange(int code) const;
  bool CurrentHasSelection() const;
  // Next and previous change and conflict, copy and select all (window command codes).
  void DoCommand(int code);
  PanelIndicators& Indicators(int panel) const { return *indicators_[panel]; }
  // Headings, indicator bars and counts after a load or a Save As.
  void Refresh();
  // The panel's indicator bar follows its document's modified and read-only state; the view is
  // laid out again when the bar's width changed.
  void UpdateIndicators(int panel);
  // Scrolls every other panel so that it shows what the given one shows in its middle.
  void BringInStep(int panel);
  // A splitter handle dragged to x (view coordinates).
  void DragSplitter(int splitter, int x);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();
  // A pane's change menu, run towards the side its rules name.
  void ShowPaneMenu(TextPane& pane, const TextPane::MenuTarget& target, const QPoint& globalPoint);
  void ShowCounts();
  static void OnEdit(void* view, int ndx);

  FileDocument& document_;
  DocumentHost& host_;
  std::vector<QLabel*> headings_;
  std::vector<PanelIndicators*> indicators_;
  std::vector<TextPane*> panes_;
  std::vector<Gutter*> gutters_;
  std::vector<QWidget*> splitters_;
  Glance* strip_ = nullptr;
  std::vector<int> splits_;
  int currentPanel_;
};

}  // namespace plxmgui
