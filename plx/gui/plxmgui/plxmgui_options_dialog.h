#pragma once

#include <QDialog>

#include <cstdint>
#include <map>
#include <vector>

#include "plxmgui_options_pages.h"

class QLabel;
class QStackedWidget;
class QTreeWidget;

namespace plxmgui {

// Dialog 200: the tool's global settings on seven pages picked from a list. OK writes every page
// in a fixed order, rebuilds the colour slots when a colour changed, and ends with 1 only when a
// setting changed (2 otherwise, and on Cancel, which writes nothing).
class OptionsDialog : public QDialog {
 public:
  explicit OptionsDialog(QWidget* parent);

  // The page with this template id, or null.
  QWidget* Page(int templateId) const;
  int ShownPage() const { return shownPage_; }
  void ShowPage(int templateId);
  // The colour a colour button holds (0x00BBGGRR).
  std::int32_t ColourOf(int templateId, int buttonId) const;
  void SetColour(int templateId, int buttonId, std::int32_t colorref);

 private:
  struct PageState {
    const OptionsPageSpec* spec;
    QWidget* widget;
    std::map<int, std::int32_t> colours;
  };

  QWidget* BuildPage(PageState& page);
  // Fills the listed controls (all when empty) from the settings or from their defaults.
  void Load(PageState& page, bool defaults, const std::vector<int>& only = {});
  // Writes the page's controls; true when a setting changed.
  bool Apply(PageState& page);
  void ChooseColour(PageState& page, int buttonId);
  void ShowSwatch(PageState& page, int buttonId);
  void FollowEncodingChoice(PageState& page);
  PageState* StateOf(int templateId);
  const PageState* StateOf(int templateId) const;
  void OnOk();

  QTreeWidget* tree_;
  QLabel* heading_;
  QStackedWidget* area_;
  std::vector<PageState> pages_;
  int shownPage_ = 0;
};

// Clears the settings' change marks, runs the dialog through the prompts and answers true when
// it ended with OK and a setting changed.
bool ShowOptionsDialog(QWidget* owner);

}  // namespace plxmgui
