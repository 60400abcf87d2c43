#include "tvn_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <string>

#include "scripted_prompts.h"

namespace {

enum : int { kName = 1001, kFlag = 1002, kChoice = 1003, kFirst = 1004, kSecond = 1005, kCount = 1006 };

class SampleDialog : public TvnDialog
{
public:
    SampleDialog() : TvnDialog("900")
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(widgets::NewControl<QLineEdit>(this, kName));
        layout->addWidget(widgets::NewControl<QCheckBox>(this, kFlag, "flag"));
        auto *choice = widgets::NewControl<QComboBox>(this, kChoice);
        choice->addItems({"one", "two", "three"});
        layout->addWidget(choice);
        layout->addWidget(widgets::NewControl<QRadioButton>(this, kFirst, "first"));
        layout->addWidget(widgets::NewControl<QRadioButton>(this, kSecond, "second"));
        layout->addWidget(widgets::NewControl<QLineEdit>(this, kCount));
        layout->addWidget(NewOkCancel());
    }

    std::string name = "start";
    bool flag = true;
    std::string choice = "two";
    int radio = 1;
    int count = 5;
    int initCalls = 0;
    std::string nameAtInit;

protected:
    void OnInitDialog() override
    {
        ++initCalls;
        nameAtInit = widgets::ToBytes(GetControl<QLineEdit>(kName)->text());
    }
    void DoDataExchange(DataExchange &exchange) override
    {
        exchange.Text(kName, name);
        exchange.Check(kFlag, flag);
        exchange.Text(kChoice, choice);
        exchange.Radio({kFirst, kSecond}, radio);
        exchange.Int(kCount, count, {0, 1000});
    }
};

TEST(TvnDialog, NamesItselfAndItsButtonsByTheirIds)
{
    SampleDialog dialog;
    EXPECT_EQ(dialog.objectName(), "900");
    ASSERT_NE(dialog.GetControl<QPushButton>(1), nullptr);
    EXPECT_EQ(dialog.GetControl<QPushButton>(1)->text(), "确定");
    EXPECT_TRUE(dialog.GetControl<QPushButton>(1)->isDefault());
    EXPECT_EQ(dialog.GetControl<QPushButton>(2)->text(), "取消");
}

TEST(TvnDialog, FirstShowLoadsTheMembersThenRunsStartUpOnce)
{
    SampleDialog dialog;
    EXPECT_EQ(dialog.initCalls, 0);
    dialog.show();
    dialog.hide();
    dialog.show();
    EXPECT_EQ(dialog.initCalls, 1);
    EXPECT_EQ(dialog.nameAtInit, "start");
    EXPECT_TRUE(dialog.GetControl<QCheckBox>(kFlag)->isChecked());
    EXPECT_EQ(dialog.GetControl<QComboBox>(kChoice)->currentText(), "two");
    EXPECT_TRUE(dialog.GetControl<QRadioButton>(kSecond)->isChecked());
    EXPECT_EQ(dialog.GetControl<QLineEdit>(kCount)->text(), "5");
}

TEST(TvnDialog, OkSavesTheControlsAndEndsWithOne)
{
    SampleDialog dialog;
    dialog.show();
    dialog.GetControl<QLineEdit>(kName)->setText("名称");
    dialog.GetControl<QCheckBox>(kFlag)->setChecked(false);
    dialog.GetControl<QComboBox>(kChoice)->setCurrentIndex(2);
    dialog.GetControl<QRadioButton>(kFirst)->setChecked(true);
    dialog.GetControl<QLineEdit>(kCount)->setText(" 1000 ");
    dialog.GetControl<QPushButton>(1)->click();
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.name, "名称");
    EXPECT_FALSE(dialog.flag);
    EXPECT_EQ(dialog.choice, "three");
    EXPECT_EQ(dialog.radio, 0);
    EXPECT_EQ(dialog.count, 1000);
}

TEST(TvnDialog, RefusedNumberKeepsTheDialogOpenWithTheStandardMessage)
{
    struct Case
    {
        const char *typed;
        const char *message;
    };
    const Case cases[] = {
        {"1001", "请输入一个介于 0 和 1000 之间的整数。"},
        {"-1", "请输入一个介于 0 和 1000 之间的整数。"},
        {"ten", "请输入一个整数。"},
    };
    for (const Case &c : cases) {
        tvntest::ScriptedPrompts prompts;
        prompts.ExpectMessage(c.message);
        SampleDialog dialog;
        dialog.show();
        dialog.GetControl<QLineEdit>(kCount)->setText(c.typed);
        dialog.GetControl<QPushButton>(1)->click();
        EXPECT_TRUE(dialog.isVisible()) << c.typed;
        EXPECT_EQ(dialog.count, 5) << c.typed;
    }
}

TEST(TvnDialog, CancelAndEscapeEndWithTwoAndKeepTheMembers)
{
    SampleDialog dialog;
    dialog.show();
    dialog.GetControl<QLineEdit>(kName)->setText("changed");
    dialog.GetControl<QPushButton>(2)->click();
    EXPECT_EQ(dialog.result(), 2);
    EXPECT_EQ(dialog.name, "start");
    SampleDialog escaped;
    escaped.show();
    escaped.reject();
    EXPECT_EQ(escaped.result(), 2);
}

}  // namespace
