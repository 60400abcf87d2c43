#include "hyper_link.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link_open_error.h"
#include "scripted_prompts.h"

namespace {

struct OpenRecord
{
    std::vector<std::string> targets;
    int result = kLinkOpenOk;
};

CHyperLink::Opener Recording(OpenRecord &record)
{
    return [&record](const std::string &target) {
        record.targets.push_back(target);
        return record.result;
    };
}

TEST(CHyperLink, MailAddressesOpenAsMailLinks)
{
    struct Case
    {
        const char *target;
        const char *opened;
    };
    const Case cases[] = {
        {"support@telvane.example", "mailto:support@telvane.example"},
        // Only an "@" after the first character makes an address.
        {"@telvane.example", "@telvane.example"},
        {"https://www.telvane.example/", "https://www.telvane.example/"},
    };
    for (const Case &c : cases) {
        OpenRecord record;
        CHyperLink link("link", c.target);
        link.SetOpener(Recording(record));
        link.OpenTarget();
        EXPECT_EQ(record.targets, std::vector<std::string>{c.opened}) << c.target;
        EXPECT_TRUE(link.IsVisited());
    }
}

TEST(CHyperLink, TextAndTargetFillEachOther)
{
    CHyperLink fromText("https://a.example/", "");
    EXPECT_EQ(fromText.GetTarget(), "https://a.example/");
    CHyperLink fromTarget("", "https://b.example/");
    EXPECT_EQ(fromTarget.text(), "https://b.example/");
    EXPECT_EQ(fromTarget.toolTip(), "https://b.example/");
}

TEST(CHyperLink, DefaultStyleOpensOnButtonUpAndTakesTheFocus)
{
    QWidget window;
    auto *link = new CHyperLink("link", "https://a.example/", &window);
    (new QVBoxLayout(&window))->addWidget(link);
    EXPECT_EQ(link->CurrentColor(), CHyperLink::kNormalColor);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    OpenRecord record;
    link->SetOpener(Recording(record));
    QTest::mousePress(link, Qt::LeftButton);
    EXPECT_TRUE(record.targets.empty());
    EXPECT_TRUE(link->hasFocus());
    EXPECT_EQ(link->CurrentColor(), CHyperLink::kActiveColor);
    QTest::mouseRelease(link, Qt::LeftButton);
    EXPECT_EQ(record.targets.size(), 1u);
    // Space opens it again.
    QTest::keyClick(link, Qt::Key_Space);
    EXPECT_EQ(record.targets.size(), 2u);
    link->clearFocus();
    EXPECT_EQ(link->CurrentColor(), CHyperLink::kVisitedColor);
}

TEST(CHyperLink, OpenOnButtonDownStyle)
{
    OpenRecord record;
    CHyperLink link("link", "https://a.example/");
    link.SetStyle(CHyperLink::kOpenOnButtonDown);
    link.SetOpener(Recording(record));
    QTest::mousePress(&link, Qt::LeftButton);
    EXPECT_EQ(record.targets.size(), 1u);
    QTest::mouseRelease(&link, Qt::LeftButton);
    EXPECT_EQ(record.targets.size(), 1u);
    EXPECT_FALSE(link.font().underline());
}

TEST(CHyperLink, FailedOpenBeepsAndNamesTheReason)
{
    tvntest::ScriptedPrompts prompts;
    prompts.ExpectMessage("无法打开连接:\n\n没有关联到给定文件扩展名的应用程序。");
    OpenRecord record;
    record.result = kLinkNoAssociation;
    CHyperLink link("link", "https://a.example/");
    link.SetOpener(Recording(record));
    link.OpenTarget();
    EXPECT_EQ(prompts.Beeps(), 1);
    EXPECT_TRUE(link.IsVisited());
}

TEST(LinkOpenError, KnownAndUnknownCodes)
{
    EXPECT_EQ(LinkOpenErrorText(0), "操作系统内存资源不足。");
    EXPECT_EQ(LinkOpenErrorText(32), "无法找到指定的动态链接库。");
    EXPECT_EQ(LinkOpenErrorText(7), "出现未知错误 (7)。");
}

TEST(CHyperLink, DesktopOpenerRefusesATargetThatLooksLikeAnOption)
{
    EXPECT_EQ(CHyperLink::OpenWithDesktop("--help"), kLinkFileNotFound);
    EXPECT_EQ(CHyperLink::OpenWithDesktop(""), kLinkFileNotFound);
}

}  // namespace
