#include "server_text.h"

std::string PlainServerText(std::string_view bytes)
{
    std::string text(bytes.substr(0, kMaxServerTextBytes));
    // Never end inside a multi-byte character: a lead byte whose continuation bytes were cut
    // away goes with them.
    if (bytes.size() > kMaxServerTextBytes) {
        size_t lead = text.size();
        while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80)
            --lead;
        if (lead > 0) {
            const unsigned char first = static_cast<unsigned char>(text[lead - 1]);
            const size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
            if (text.size() - (lead - 1) < length)
                text.resize(lead - 1);
        }
    }
    for (char &c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\n' && c != '\t') || u == 0x7F)
            c = ' ';
    }
    return text;
}
