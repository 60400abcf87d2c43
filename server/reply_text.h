// Text rules shared by the reply bodies.
#pragma once

#include <string>

namespace tvnserver {

// A body field that is one line: cut at the first line end, bare CRs kept (they separate the
// lines of a multi-line comment).
std::string OneLine(const std::string& text);
// A field that may hold no CR or LF at all (file-list and properties fields are read up to the
// next CR).
std::string WithoutLineEnds(const std::string& text);

struct HistoryRow {
    std::string first;  // version (file history) or name (project history)
    std::string user;
    std::string date;
    std::string comment;
    std::string label;
    std::string labelComment;
    std::string action;
};
// One history row; the label-comment line only for clients told about the extended rows.
std::string FormatHistoryRow(const HistoryRow& row, bool withLabelComment);

}  // namespace tvnserver
