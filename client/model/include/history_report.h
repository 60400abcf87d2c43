#pragma once

#include <string>
#include <vector>

namespace tvn {

// What the history list shows: the column titles and the cells of each row, as displayed.
struct ReportTable {
  std::vector<std::string> titles;
  std::vector<std::vector<std::string>> rows;
};

enum class ReportFormat { Unknown, CommaSeparated, Html, TabSeparated };

// By the file name's extension, compared exactly: "csv", "html" or "htm", "txt".
ReportFormat ReportFormatFor(const std::string& fileName);

// The report text. Delimited cells are quoted with embedded quotes doubled, so a spreadsheet
// reads a server's comment as one cell; HTML cells are escaped, because comments, users and
// labels come from the server and the report is opened in a browser.
std::string DelimitedReport(const ReportTable& table, char separator);
std::string HtmlReport(const ReportTable& table);

// Writes the report in the format its name asks for, replacing the file atomically. An unknown
// extension creates nothing and gives the message "未知扩展名"; a write failure gives the
// platform's error.
bool WriteHistoryReport(const std::string& path, const ReportTable& table, std::string* message);

}  // namespace tvn
