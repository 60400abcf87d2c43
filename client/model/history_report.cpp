#include "history_report.h"

#include "platform/atomic_file.h"

namespace tvn {

namespace {

constexpr char kLineEnd[] = " \r\n";

std::string Quoted(const std::string& cell) {
  std::string quoted = "\"";
  for (char c : cell) {
    if (c == '"')
      quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string HtmlEscaped(const std::string& cell) {
  std::string escaped;
  for (char c : cell) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

}  // namespace

ReportFormat ReportFormatFor(const std::string& fileName) {
  const size_t dot = fileName.rfind('.');
  const size_t slash = fileName.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return ReportFormat::Unknown;
  const std::string extension = fileName.substr(dot + 1);
  if (extension == "csv")
    return ReportFormat::CommaSeparated;
  if (extension == "html" || extension == "htm")
    return ReportFormat::Html;
  if (extension == "txt")
    return ReportFormat::TabSeparated;
  return ReportFormat::Unknown;
}

std::string DelimitedReport(const ReportTable& table, char separator) {
  std::string text;
  for (size_t i = 0; i < table.titles.size(); ++i) {
    if (i)
      text += separator;
    text += table.titles[i];
  }
  text += kLineEnd;
  for (const std::vector<std::string>& row : table.rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (i)
        text += separator;
      text += Quoted(row[i]);
    }
    text += kLineEnd;
  }
  return text;
}

std::string HtmlReport(const ReportTable& table) {
  std::string text =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
      "<HTML>\r\n<HEAD>\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
      "<TITLE>History Query Results</TITLE>\r\n"
      "</HEAD>\r\n<BODY>\r\n"
      "<TABLE BORDER=\"1\">\r\n";
  text += "<tr>";
  for (const std::string& title : table.titles)
    text += "<th>" + HtmlEscaped(title) + "</th>";
  text += "</tr>\r\n";
  for (const std::vector<std::string>& row : table.rows) {
    text += "<tr>";
    for (const std::string& cell : row)
      text += "<td>" + HtmlEscaped(cell) + "</td>";
    text += "</tr>\r\n";
  }
  return text + "</TABLE>\r\n</BODY>\r\n</HTML>";
}

bool WriteHistoryReport(const std::string& path, const ReportTable& table, std::string* message) {
  std::string text;
  switch (ReportFormatFor(path)) {
    case ReportFormat::CommaSeparated: text = DelimitedReport(table, ','); break;
    case ReportFormat::TabSeparated: text = DelimitedReport(table, '\t'); break;
    case ReportFormat::Html: text = HtmlReport(table); break;
    case ReportFormat::Unknown:
      if (message)
        *message = "未知扩展名";
      return false;
  }
  return platform::ReplaceFileAtomically(path, text, message);
}

}  // namespace tvn
