#include "command_line.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "command_line_split.h"

namespace plxm {
namespace {

// Files a, b, c and folders d1, d2, d3 in a private folder; "{x}" in an argument stands for the
// absolute path of x there.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    for (const char* name : {"a", "b", "c", "-dash"}) {
      QFile file(dir_.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    for (const char* name : {"d1", "d2", "d3"}) ASSERT_TRUE(QDir(dir_.path()).mkdir(name));
  }

  QString Expand(const char* text) const {
    QString expanded = QString::fromUtf8(text);
    for (const char* name : {"a", "b", "c", "d1", "d2", "d3", "missing"})
      expanded.replace(QStringLiteral("{%1}").arg(name), dir_.filePath(name));
    return expanded;
  }

  QStringList Arguments(std::initializer_list<const char*> arguments) const {
    QStringList out;
    for (const char* argument : arguments) out.append(Expand(argument));
    return out;
  }

  QTemporaryDir dir_;
};

TEST_F(CommandLineTest, EachCaseGivesItsMessagesAndOnlyFatalOnesStopTheOpen) {
  struct Case {
    const char* why;
    std::initializer_list<const char*> arguments;
    const char* messages;
    bool fatal;
    int paths;
  };
  const Case cases[] = {
      {"one path is not a comparison", {"{a}"}, "Not enough Pathnames -- Cannot Continue.\r\n",
       true, 1},
      {"/ro3 names a third panel that two paths do not have",
       {"/ro3", "{a}", "{b}"}, "Not enough Pathnames -- Cannot Continue.\r\n", true, 2},
      {"/title3: counts like /ro3", {"/title3:x", "{a}", "{b}"},
       "Not enough Pathnames -- Cannot Continue.\r\n", true, 2},
      {"/merge with two files is dropped and the diff still opens",
       {"/merge", "{a}", "{b}"},
       "Argument '/merge' only applies to 3 file merges -- Argument Ignored.\r\n", false, 2},
      {"/result: with two files is dropped", {"/result:{c}", "{a}", "{b}"},
       "Argument '/result:<mergedOutputFile>' only applies to 3 file merges -- Argument "
       "Ignored.\r\n",
       false, 2},
      {"two folders make a folder comparison", {"{d1}", "{d2}"}, "", false, 2},
      {"a folder and a file do not go together", {"{d1}", "{a}"},
       "Please give all files or all directories -- Cannot Continue.\r\n", true, 2},
      {"three folders cannot be merged", {"{d1}", "{d2}", "{d3}"},
       "Please give 3 files; no directories -- Cannot Continue.\r\n", true, 3},
      {"an unknown option is named by its first 20 characters and ignored",
       {"-frobnicate-the-whole-thing", "{a}", "{b}"},
       "Unknown argument: '-frobnicate-the-whol' -- Argument Ignored.\r\n", false, 2},
      {"a path that cannot be examined is fatal, named by its position",
       {"{a}", "{missing}"}, "Cannot determine file type for file/dir 1 -- Cannot Continue.\r\n",
       true, 2},
      {"a fourth path is ignored", {"{a}", "{b}", "{c}", "{d1}"},
       "Ignoring Extra Pathname: '{d1}'\r\n", false, 3},
      {"options without a value are ignored with a warning",
       {"/result:", "/caption:", "/title2:", "{a}", "{b}"},
       "No Pathname for /result:<mergedOutputFile> -- Argument Ignored.\r\n"
       "No caption for /caption:<caption> -- Argument Ignored.\r\n"
       "No Title for /title2:\"<title>\" -- Argument Ignored.\r\n",
       false, 2},
      {"absolute paths are paths, not options", {"{a}", "{b}"}, "", false, 2},
      {"\"?\" alone asks for help and complains about nothing", {"/?"}, "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const ParsedCommandLine cl = ParseCommandLine(Arguments(c.arguments));
    EXPECT_EQ(cl.messages, Expand(c.messages));
    EXPECT_EQ(cl.IsFatal(), c.fatal);
    EXPECT_EQ(cl.paths.size(), c.paths);
  }
}

TEST_F(CommandLineTest, TheClientsMergeLineFillsEveryField) {
  const ParsedCommandLine cl = ParseCommandLine(Arguments(
      {"/ro1", "/ro3", "/merge", "/title1:Your working version", "/title2:Merge Result",
       "/title3:Latest version on server", "/result:{c}", "{a}", "{b}", "{c}"}));
  EXPECT_EQ(cl.messages, "");
  EXPECT_TRUE(cl.merge);
  EXPECT_EQ(cl.readOnly, (std::array<bool, 3>{true, false, true}));
  EXPECT_EQ(cl.titles[0], "Your working version");
  EXPECT_EQ(cl.titles[1], "Merge Result");
  EXPECT_EQ(cl.titles[2], "Latest version on server");
  EXPECT_EQ(cl.resultPath, dir_.filePath("c"));
  EXPECT_EQ(cl.highestPanel, 3);
  EXPECT_EQ(cl.paths, Arguments({"{a}", "{b}", "{c}"}));
}

TEST_F(CommandLineTest, OptionsMatchWithoutCaseAndBySingleLetters) {
  const ParsedCommandLine cl = ParseCommandLine(Arguments(
      {"-MERGE", "/R", "/Ro2", "/T3:third", "/c:cap", "/R:{c}", "-H", "{a}", "{b}", "{c}"}));
  EXPECT_EQ(cl.messages, "");
  EXPECT_TRUE(cl.merge);
  EXPECT_TRUE(cl.help);
  EXPECT_EQ(cl.readOnly, (std::array<bool, 3>{true, true, false}));
  EXPECT_EQ(cl.titles[2], "third");
  EXPECT_EQ(cl.caption, "cap");
  EXPECT_EQ(cl.resultPath, dir_.filePath("c"));
  EXPECT_TRUE(ParseCommandLine({"/?"}).help);
}

TEST_F(CommandLineTest, ALaterStringOptionReplacesTheEarlierOne) {
  const ParsedCommandLine cl =
      ParseCommandLine(Arguments({"/caption:one", "/caption:two", "{a}", "{b}"}));
  EXPECT_EQ(cl.caption, "two");
}

TEST_F(CommandLineTest, DoubleDashEndsTheOptions) {
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir_.path()));
  const ParsedCommandLine cl = ParseCommandLine({"--", "-dash", "a"});
  const ParsedCommandLine withoutDashes = ParseCommandLine({"-dash", "a"});
  QDir::setCurrent(before);
  EXPECT_EQ(cl.messages, "");
  EXPECT_EQ(cl.paths, (QStringList{"-dash", "a"}));
  // Without it the same name is an unknown option.
  EXPECT_TRUE(withoutDashes.messages.startsWith("Unknown argument: '-dash'"));
}

TEST_F(CommandLineTest, TextsLongerThanTheirFieldsAreRefusedNotCut) {
  // A real file whose path is 260 characters long, one more than a panel's path field holds.
  const QString base = dir_.filePath("");
  const QString longPath = base + QString(260 - base.size(), u'x');
  {
    QFile file(longPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(ParseCommandLine({longPath, dir_.filePath("a")}).messages,
            "Pathname longer than 259 characters for file/dir 0 -- Cannot Continue.\r\n");
  const QString title128(128, u't');
  const QString title127(127, u't');
  const ParsedCommandLine longTitle =
      ParseCommandLine(Arguments({"{a}", "{b}"}) << "/title2:" + title128);
  EXPECT_EQ(longTitle.messages,
            "Title longer than 127 characters for /title2: -- Cannot Continue.\r\n");
  EXPECT_TRUE(longTitle.IsFatal());
  EXPECT_EQ(ParseCommandLine(Arguments({"{a}", "{b}"}) << "/title2:" + title127).messages, "");
  const ParsedCommandLine longResult =
      ParseCommandLine(Arguments({"{a}", "{b}", "{c}"}) << "/result:" + longPath + "y");
  EXPECT_EQ(longResult.messages,
            "Pathname longer than 259 characters for /result: -- Cannot Continue.\r\n");
}

TEST(CommandLineSplitTest, QuotesAndBackslashBlanksMakeOneArgument) {
  struct Case {
    const char* why;
    const char* line;
    QStringList arguments;
  };
  const Case cases[] = {
      {"white space separates", "  plxm \t a\r\nb  ", {"plxm", "a", "b"}},
      {"double and single quotes hold blanks", "plxm \"a b\" 'c d'", {"plxm", "a b", "c d"}},
      {"a quoted stretch inside an argument", "plxm /title1:\"Your working version\"",
       {"plxm", "/title1:Your working version"}},
      {"the other quote is an ordinary character inside quotes", "plxm \"it's\" '\"q\"'",
       {"plxm", "it's", "\"q\""}},
      {"backslash-blank keeps the blank", "plxm my\\ file.txt", {"plxm", "my file.txt"}},
      {"any other backslash is ordinary", "plxm a\\b c\\\\", {"plxm", "a\\b", "c\\\\"}},
      {"empty quotes give an empty argument", "plxm \"\" x", {"plxm", "", "x"}},
      {"an empty line gives nothing", "   ", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(SplitCommandLine(QString::fromUtf8(c.line)), c.arguments);
  }
}

TEST(CommandLineSplitTest, TheSplitStopsAtTheHundredthArgument) {
  QString line = "plxm";
  for (int i = 1; i < 150; ++i) line += QStringLiteral(" a%1").arg(i);
  const QStringList arguments = SplitCommandLine(line);
  ASSERT_EQ(arguments.size(), kMaxArguments);
  EXPECT_EQ(arguments.last(), "a99");
}

TEST(CommandLineSplitTest, JoinedArgumentsSplitBackExactly) {
  const QStringList arguments = {
      "/usr/bin/plxm", "/home/u/my file.txt", "tab\there", "it's \"quoted\"",
      "trailing\\",    "back\\ slash-blank",  "",         "/title1:Your working version",
      "中文 路径"};
  EXPECT_EQ(SplitCommandLine(JoinCommandLine(arguments)), arguments);
}

TEST(UsageTextTest, MessagesAreFollowedByTheArgumentsReceived) {
  EXPECT_TRUE(UsageText().startsWith("Command Line Usage:\r\n\r\nplxm [/? | /help] [/merge]"));
  EXPECT_EQ(MessagesWithArguments("Not enough Pathnames -- Cannot Continue.\r\n",
                                  {"plxm", "a.txt"}),
            "Not enough Pathnames -- Cannot Continue.\r\n\r\nCommand Line Arguments Received:"
            "\r\n\r\n    plxm\r\n    a.txt\r\n");
}

}  // namespace
}  // namespace plxm
