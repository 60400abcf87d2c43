#include "tvn_property_sheet.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "scripted_prompts.h"
#include "tvn_dialog.h"
#include "tvn_property_page.h"

namespace {

enum : int { kMinutes = 1001 };

class MinutesPage : public TvnPropertyPage
{
public:
    MinutesPage(const char *templateId, int start)
        : TvnPropertyPage(templateId, QString("page %1").arg(templateId)), minutes(start)
    {
        (new QVBoxLayout(this))->addWidget(widgets::NewControl<QLineEdit>(this, kMinutes));
    }
    void OnOK() override { ++okCalls; }
    void OnCancel() override { ++cancelCalls; }

    int minutes;
    int okCalls = 0;
    int cancelCalls = 0;

protected:
    void DoDataExchange(DataExchange &exchange) override
    {
        exchange.Int(kMinutes, minutes, {0, 1000});
    }
};

struct Sheet
{
    Sheet() : sheet("选项"), first(new MinutesPage("301", 1)), second(new MinutesPage("302", 2))
    {
        sheet.AddPage(first);
        sheet.AddPage(second);
    }
    QPushButton *Button(int id) { return sheet.findChild<QPushButton *>(QString::number(id)); }

    TvnPropertySheet sheet;
    MinutesPage *first;
    MinutesPage *second;
};

TEST(TvnPropertySheet, OnlyPagesThatWereShownRunTheirOk)
{
    Sheet s;
    s.sheet.show();
    EXPECT_EQ(s.sheet.Tabs()->tabText(1), "page 302");
    s.first->GetControl<QLineEdit>(kMinutes)->setText("30");
    s.Button(TvnDialog::kIdOk)->click();
    EXPECT_EQ(s.sheet.result(), TvnDialog::kIdOk);
    EXPECT_EQ(s.first->minutes, 30);
    EXPECT_EQ(s.first->okCalls, 1);
    EXPECT_EQ(s.second->okCalls, 0);
    EXPECT_EQ(s.second->minutes, 2);
}

TEST(TvnPropertySheet, AFailedPageIsBroughtForwardAndNothingIsApplied)
{
    tvntest::ScriptedPrompts prompts;
    prompts.ExpectMessage("请输入一个介于 0 和 1000 之间的整数。");
    Sheet s;
    s.sheet.show();
    s.sheet.Tabs()->setCurrentIndex(1);
    s.second->GetControl<QLineEdit>(kMinutes)->setText("5000");
    s.sheet.Tabs()->setCurrentIndex(0);
    s.Button(TvnDialog::kIdOk)->click();
    EXPECT_TRUE(s.sheet.isVisible());
    EXPECT_EQ(s.sheet.Tabs()->currentIndex(), 1);
    EXPECT_EQ(s.first->okCalls, 0);
    EXPECT_EQ(s.second->okCalls, 0);
}

TEST(TvnPropertySheet, ApplyIsEnabledByAChangeAndKeepsTheSheetOpen)
{
    Sheet s;
    s.sheet.show();
    QPushButton *apply = s.Button(TvnPropertySheet::kIdApply);
    EXPECT_FALSE(apply->isEnabled());
    emit s.first->Modified();
    ASSERT_TRUE(apply->isEnabled());
    s.first->GetControl<QLineEdit>(kMinutes)->setText("7");
    apply->click();
    EXPECT_TRUE(s.sheet.isVisible());
    EXPECT_EQ(s.first->minutes, 7);
    EXPECT_EQ(s.first->okCalls, 1);
    EXPECT_FALSE(apply->isEnabled());
    s.Button(TvnDialog::kIdCancel)->click();
    EXPECT_EQ(s.sheet.result(), TvnDialog::kIdCancel);
    EXPECT_EQ(s.first->cancelCalls, 1);
    EXPECT_EQ(s.second->cancelCalls, 0);
}

}  // namespace
