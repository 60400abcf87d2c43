#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class QPushButton;
class QTabWidget;
class TvnPropertyPage;

// A tabbed sheet of property pages with OK, Cancel and Apply. OK and Apply save every page that
// was shown (the first page whose check fails is brought to the front and nothing is applied),
// then run those pages' OK; OK then ends with result 1. Cancel runs the shown pages' Cancel and
// ends with result 2.
class TvnPropertySheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kIdApply = 0x3021;

    explicit TvnPropertySheet(const QString &caption, QWidget *parent = nullptr);

    // The sheet owns the page; pages appear in the order they are added.
    void AddPage(TvnPropertyPage *page);
    QTabWidget *Tabs() const { return m_tabs; }
    QPushButton *ApplyButton() const { return m_apply; }

    // True when every shown page saved its members and ran its OK.
    bool Apply();

    void accept() override;
    void reject() override;

private:
    std::vector<TvnPropertyPage *> ShownPages() const;

    QTabWidget *m_tabs;
    QPushButton *m_apply;
    std::vector<TvnPropertyPage *> m_pages;
};
