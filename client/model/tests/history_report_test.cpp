#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <sstream>

#include "history_body.h"
#include "history_report.h"

namespace {

using tvn::HistoryRow;

std::string Row(const std::string& first, const std::string& user, const std::string& rest) {
  return first + "\r\n" + user + "\r\n" + "03/04/2025 10:07\r\n" + rest;
}

TEST(HistoryBody, ReadsRowsAndDropsOneCutShort) {
  const std::string body = Row("2", "ann", "fix\r\nREL1\r\nChecked in\r\n") +
                           Row("1", "bob", "\r\n\r\nAdded\r\n") + Row("0", "cy", "cut");
  const std::vector<HistoryRow> rows = tvn::ParseHistoryBody(body, false);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].versionOrName, "2");
  EXPECT_EQ(rows[0].label, "REL1");
  EXPECT_EQ(rows[0].action, "Checked in");
  EXPECT_EQ(rows[1].comment, "");
  EXPECT_EQ(rows[1].action, "Added");
}

TEST(HistoryBody, LabelCommentLineOnlyWithExtendedBuild) {
  const std::string body = Row("3", "ann", "\r\nL\r\nlabel note\r\nLabeled\r\n");
  const auto extended = tvn::ParseHistoryBody(body, true);
  ASSERT_EQ(extended.size(), 1u);
  EXPECT_EQ(tvn::ShownComment(extended[0]), "label note");
  EXPECT_EQ(extended[0].action, "Labeled");
  // Read without the flag, the label comment is taken for the action and the row's real action
  // starts a row that cannot be completed.
  const auto plain = tvn::ParseHistoryBody(body, false);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].action, "label note");
}

TEST(HistoryBody, EmptyUserOrDateEndsTheList) {
  EXPECT_TRUE(tvn::ParseHistoryBody("1\r\n\r\n", false).empty());
  EXPECT_TRUE(tvn::ParseHistoryBody("1\r\nann\r\n\r\nc\r\nl\r\na\r\n", false).empty());
}

TEST(HistoryBody, OneLineCommentJoinsPiecesAtCarriageReturns) {
  EXPECT_EQ(tvn::OneLineComment("first\rsecond\r\rthird\r"), "first second third");
  EXPECT_EQ(tvn::OneLineComment(""), "");
}

TEST(HistoryReport, FormatByExactExtension) {
  using F = tvn::ReportFormat;
  const struct { const char* name; F format; } cases[] = {
      {"a_report.csv", F::CommaSeparated}, {"a.html", F::Html},      {"a.htm", F::Html},
      {"a.txt", F::TabSeparated},          {"a.CSV", F::Unknown},     // exact, case-sensitive
      {"a", F::Unknown},                   {"dir.csv/a", F::Unknown}, {"a.xls", F::Unknown},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tvn::ReportFormatFor(c.name), c.format) << c.name;
}

const tvn::ReportTable kTable{{"Version", "Comment"}, {{"2", "say \"hi\", <b>&</b>"}}};

TEST(HistoryReport, DelimitedCellsAreQuotedWithQuotesDoubled) {
  EXPECT_EQ(tvn::DelimitedReport(kTable, ','),
            "Version,Comment \r\n\"2\",\"say \"\"hi\"\", <b>&</b>\" \r\n");
  EXPECT_EQ(tvn::DelimitedReport(kTable, '\t'),
            "Version\tComment \r\n\"2\"\t\"say \"\"hi\"\", <b>&</b>\" \r\n");
}

TEST(HistoryReport, HtmlCellsAreEscaped) {
  const std::string html = tvn::HtmlReport(kTable);
  EXPECT_NE(html.find("<tr><td>2</td><td>say &quot;hi&quot;, &lt;b&gt;&amp;&lt;/b&gt;</td></tr>\r\n"),
            std::string::npos);
  const std::string end = "</TABLE>\r\n</BODY>\r\n</HTML>";
  EXPECT_EQ(html.substr(html.size() - end.size()), end);
}

TEST(HistoryReport, UnknownExtensionCreatesNothing) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "report_test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "r.CSV").string();
  std::string message;
  EXPECT_FALSE(tvn::WriteHistoryReport(path, kTable, &message));
  EXPECT_EQ(message, "未知扩展名");
  EXPECT_FALSE(std::filesystem::exists(path));
  const std::string good = (dir / "r.csv").string();
  ASSERT_TRUE(tvn::WriteHistoryReport(good, kTable, &message)) << message;
  std::ifstream in(good, std::ios::binary);
  std::stringstream read;
  read << in.rdbuf();
  EXPECT_EQ(read.str(), tvn::DelimitedReport(kTable, ','));
  std::filesystem::remove_all(dir);
}

}  // namespace
