#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "history_body.h"
#include "image_strip.h"
#include "tvn_dialog.h"

class CListCtrlEx;
class QPushButton;

// What the history window asks of the main frame.
class HistoryDlgHost
{
public:
    virtual ~HistoryDlgHost() = default;
    virtual void GetFileVersion(const std::string &project, const std::string &file, const std::string &version) = 0;
    virtual void GetByLabel(const std::string &path, const std::string &label) = 0;
    // Empty version: unpin.
    virtual void SetPin(const std::string &project, const std::string &file, const std::string &version) = 0;
    // Compares two versions, or one version with the working copy when `second` is empty.
    virtual void CompareVersions(const std::string &project, const std::string &file, const std::string &first,
                                 const std::string &second) = 0;
    virtual bool ProjectExists(const std::string &path) const = 0;
};

// The history of one file or one project: a modeless window with details, get, compare, pin and
// the report.
class CHistoryDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "138";
    enum ControlId : int {
        kIdList = 1018,
        kIdDetails = 1033,
        kIdGet = 1042,
        kIdDiff = 1019,
        kIdPin = 1064,
        kIdReport = 1204,
    };
    // Row images: positions in the views' image strip.
    enum Image : int {
        kImagePinned = ImageStrip::kPinnedFile,
        kImageLabel = ImageStrip::kLabel,
        kImagePlain = ImageStrip::kVersion,
    };

    struct Inputs
    {
        std::string project;
        std::string file;  // empty: project history
        std::vector<tvn::HistoryRow> rows;
        // > 0 pinned to it; < 0 nothing pinned; 0 pinning not offered.
        int pinnedVersion = -1;
        bool supportsPinStatus = false;
    };

    CHistoryDlg(Inputs inputs, HistoryDlgHost &host, QWidget *parent = nullptr);

    void MarkPinnedVersion(int version);
    CListCtrlEx *List() const { return m_list; }
    bool IsFileHistory() const { return !m_file.empty(); }

    // The item path a project history row names.
    static std::string ItemPath(const std::string &project, const std::string &name);

private:
    void SetColumns(std::initializer_list<std::pair<const char *, int>> columns);
    void FillList();
    void UpdateButtons();
    std::string VersionFrom(int row) const;
    void OnDetails();
    void OnGet();
    void OnDiff();
    void OnPin();
    void OnReport();

    HistoryDlgHost &m_host;
    std::string m_project;
    std::string m_file;
    std::vector<tvn::HistoryRow> m_rows;
    int m_pinnedVersion;
    CListCtrlEx *m_list = nullptr;
    const ImageStrip m_images;
    QPushButton *m_pin = nullptr;
};

// The details of one history row: comment, label and action, read-only.
class CHistoryDetailsDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "148";
    enum ControlId : int { kIdComment = 1017, kIdLabel = 1034, kIdAction = 1035 };
    CHistoryDetailsDlg(const std::string &label, const std::string &action, const std::string &comment,
                       QWidget *parent = nullptr);
};
