// Dates as the clients read them: "MM/DD/YYYY HH:MM" in the server's local time, seconds
// dropped; request dates "MM/DD/YYYY" for history bounds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tvnserver {

int64_t NowSeconds();
std::string FormatDate(int64_t seconds);
// "MM/DD/YYYY HH:MM" (the "Mod Time" of an upload); nullopt when it does not parse.
std::optional<int64_t> ParseDateTime(const std::string& text);
// "MM/DD/YYYY": the first second of that local day; nullopt when it does not parse.
std::optional<int64_t> ParseDay(const std::string& text);

}  // namespace tvnserver
