// The message log's line limit, and the helper the dispatcher shows server text with.
#include <gtest/gtest.h>

#include "message_view.h"
#include "server_text.h"

namespace {

std::vector<std::string> Lines(const CTarvMessageView &view)
{
    std::vector<std::string> lines;
    for (int i = 0; i < view.LineCount(); ++i)
        lines.push_back(view.Line(i));
    return lines;
}

TEST(MessageView, KeepsTheNewestLinesUpToTheLimit)
{
    CTarvMessageView view;
    view.SetLineLimit(3);
    for (const char *line : {"1", "2", "3", "4"})
        view.AppendLine(line);
    EXPECT_EQ(Lines(view), (std::vector<std::string>{"2", "3", "4"}));

    view.SetLineLimit(-1);  // ignored
    EXPECT_EQ(view.LineLimit(), 3);
    view.SetLineLimit(1);  // lowering drops the oldest
    EXPECT_EQ(Lines(view), std::vector<std::string>{"4"});

    view.ClearLog();
    EXPECT_EQ(view.LineCount(), 0);
    EXPECT_EQ(view.LineLimit(), 1);
}

TEST(MessageView, LimitZeroTurnsLoggingOff)
{
    CTarvMessageView view;
    view.SetLineLimit(0);
    view.AppendLine("nothing");
    EXPECT_EQ(view.LineCount(), 0);
    view.ClearLog();
    EXPECT_EQ(view.LineLimit(), 0);
}

TEST(ServerText, BoundedAndFreeOfControls)
{
    EXPECT_EQ(PlainServerText("a\tb\nc\rd\x1b[1m\x7f"), "a\tb\nc d [1m ");
    const std::string longText(kMaxServerTextBytes - 1, 'x');
    // A three-byte character across the cut is dropped whole, never half.
    const std::string cut = PlainServerText(longText + "中文");
    EXPECT_EQ(cut, longText);
    EXPECT_EQ(PlainServerText(std::string(kMaxServerTextBytes - 3, 'x') + "中文").size(), kMaxServerTextBytes);
}

}  // namespace
