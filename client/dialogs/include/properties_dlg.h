#pragma once

#include <string>
#include <vector>

#include "reply_lists_body.h"
#include "tvn_property_sheet.h"

class QListWidget;
class QPushButton;

// What the properties sheet asks of the main frame: recover (127) or purge (128) one deleted
// item. A file is named with its project; a sub-project by its own path and an empty file name.
class PropertiesDlgHost
{
public:
    virtual ~PropertiesDlgHost() = default;
    virtual void RecoverOrPurge(bool purge, const std::string &project, const std::string &file) = 0;
};

// The properties of one file or one project, as a modeless sheet.
class CPropertiesDlg : public TvnPropertySheet
{
    Q_OBJECT

public:
    enum ControlId : int {
        kIdName = 1006,
        kIdCheckoutUsers = 1144,
        kIdCheckoutVersion = 1139,
        kIdCheckoutDate = 1140,
        kIdCheckoutProject = 1026,
        kIdCheckoutComment = 1017,
        kIdNotCheckedOut = 1146,
        kIdLinksCaption = 1151,
        kIdLinks = 1143,
        kIdDeleted = 1158,
        kIdRecover = 1175,
        kIdPurge = 1176,
    };

    struct FileTexts
    {
        std::string name, type, version, date, size, localVersion, localDate, localSize, shareCaption;
    };
    struct ProjectTexts
    {
        std::string name, cloak, files, deletedFiles, subProjects, deletedSubProjects, version, date;
    };
    struct Inputs
    {
        std::string path;  // the project (of the file, for file properties)
        bool isFile = false;
        bool extendedBuild = false;
        FileTexts file;
        tvn::FileProperties fileLists;
        ProjectTexts project;
        std::vector<std::string> deletedItems;  // a sub-project's line begins with "$"
    };

    CPropertiesDlg(Inputs inputs, PropertiesDlgHost &host, QWidget *parent = nullptr);

    // The answer to a recover or purge: on success the row the request named goes; in every
    // case the buttons work again.
    void OnDeletedItemHandled(bool success, const std::string &project, const std::string &file);
    // Any reply re-enables the buttons.
    void EnableDeletedButtons();

    const std::string &Path() const { return m_path; }

private:
    void AddFilePages(const Inputs &inputs);
    void AddProjectPages(const Inputs &inputs);
    void OnRecoverOrPurge(bool purge);

    PropertiesDlgHost &m_host;
    std::string m_path;
    QListWidget *m_deleted = nullptr;
    QPushButton *m_recover = nullptr;
    QPushButton *m_purge = nullptr;
};
