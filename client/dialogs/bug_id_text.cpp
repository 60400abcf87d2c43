#include "bug_id_text.h"

#include <algorithm>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trimmed(std::string_view piece)
{
    while (!piece.empty() && IsBlank(piece.front()))
        piece.remove_prefix(1);
    while (!piece.empty() && IsBlank(piece.back()))
        piece.remove_suffix(1);
    return piece;
}

bool IsValidPiece(std::string_view piece)
{
    piece = Trimmed(piece);
    if (piece.empty())
        return true;
    if (!std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // Digits only: the value is above 0 exactly when some digit is not 0 (no overflow to mind).
    return piece.find_first_not_of('0') != std::string_view::npos;
}

}  // namespace

bool AreValidBugIds(std::string_view text)
{
    size_t start = 0;
    while (true) {
        const size_t separator = text.find_first_of(",;", start);
        if (!IsValidPiece(text.substr(start, separator == std::string_view::npos
                                                 ? std::string_view::npos
                                                 : separator - start)))
            return false;
        if (separator == std::string_view::npos)
            return true;
        start = separator + 1;
    }
}
