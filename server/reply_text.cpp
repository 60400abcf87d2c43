#include "reply_text.h"

namespace tvnserver {

std::string OneLine(const std::string& text) {
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            break;
        line += text[i];
    }
    return line;
}

std::string WithoutLineEnds(const std::string& text) {
    std::string field;
    for (char c : text)
        if (c != '\r' && c != '\n') field += c;
    return field;
}

std::string FormatHistoryRow(const HistoryRow& row, bool withLabelComment) {
    std::string text;
    for (const std::string* field : {&row.first, &row.user, &row.date, &row.comment, &row.label})
        text += OneLine(*field) + "\r\n";
    if (withLabelComment) text += OneLine(row.labelComment) + "\r\n";
    return text + OneLine(row.action) + "\r\n";
}

}  // namespace tvnserver
