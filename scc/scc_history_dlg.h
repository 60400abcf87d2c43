#pragma once

#include <string>
#include <vector>

#include "history_body.h"
#include "image_strip.h"
#include "tvn_dialog.h"

class CListCtrlEx;
class QPushButton;

namespace scc {

// What the plug-in's history window asks of the session. The session answers each request
// before the call returns.
class SccHistoryHost {
 public:
  virtual ~SccHistoryHost() = default;
  // True when the server pinned, or unpinned, the file.
  virtual bool PinFile(const std::string& version) = 0;
  virtual bool UnpinFile() = 0;
  // Fetches the version into the working folder.
  virtual void GetFileVersion(const std::string& version) = 0;
  // Compares two versions, or one version with the working copy when `second` is empty.
  virtual void CompareVersions(const std::string& first, const std::string& second) = 0;
};

// The history of one file as the plug-in shows it: modal, with details, get, compare and the
// pin toggle, and no report. The rows, their images and the details are those of the graphical
// client's history window.
class CSccHistoryDlg : public TvnDialog {
  Q_OBJECT

 public:
  static constexpr char kTemplateId[] = "138";
  enum ControlId : int {
    kIdList = 1018,
    kIdDetails = 1033,
    kIdGet = 1042,
    kIdDiff = 1019,
    kIdPin = 1007,
  };
  enum Image : int {
    kImagePinned = ImageStrip::kPinnedFile,
    kImageLabel = ImageStrip::kLabel,
    kImagePlain = ImageStrip::kVersion,
  };

  struct Inputs {
    std::string file;
    std::vector<tvn::HistoryRow> rows;
    // > 0 pinned to it; < 0 nothing pinned; 0 the pin cannot be changed here.
    int pinnedVersion = -1;
  };

  CSccHistoryDlg(Inputs inputs, SccHistoryHost& host, QWidget* parent = nullptr);

  CListCtrlEx* List() const { return m_list; }
  int PinnedVersion() const { return m_pinnedVersion; }
  // Set once the get button fetched a version over the working copy.
  bool Fetched() const { return m_fetched; }

 private:
  void FillList();
  void UpdateButtons();
  std::string VersionFrom(int row) const;
  void SetRowImage(const std::string& version, int image);
  void OnDetails();
  void OnGet();
  void OnDiff();
  void OnPin();

  SccHistoryHost& m_host;
  std::vector<tvn::HistoryRow> m_rows;
  int m_pinnedVersion;
  bool m_fetched = false;
  CListCtrlEx* m_list = nullptr;
  const ImageStrip m_images;
  QPushButton* m_pin = nullptr;
};

}  // namespace scc
