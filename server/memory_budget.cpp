#include "memory_budget.h"

#include <algorithm>

namespace tvnserver {

bool MemoryBudget::Take(size_t bytes) {
    size_t used = m_used.load();
    do {
        if (bytes > m_limit - used) return false;
    } while (!m_used.compare_exchange_weak(used, used + bytes));
    return true;
}

void MemoryBudget::Give(size_t bytes) { m_used.fetch_sub(bytes); }

bool BodyAllowance::Take(size_t bytes) {
    if (bytes > m_limit - m_taken || !m_server.Take(bytes)) return false;
    m_taken += bytes;
    return true;
}

void BodyAllowance::Give(size_t bytes) {
    bytes = std::min(bytes, m_taken);
    m_taken -= bytes;
    m_server.Give(bytes);
}

}  // namespace tvnserver
