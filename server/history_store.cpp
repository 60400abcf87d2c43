#include "history_store.h"

#include <algorithm>
#include <limits>

namespace tvnserver {

void HistoryStore::Record(const HistoryEvent& event) {
    SqlStmt insert(m_db,
                   "INSERT INTO history(project_id, item_name, is_file, action, user, date, "
                   "comment, version, label, label_comment) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    insert.Bind(1, event.projectId).Bind(2, event.itemName).Bind(3, event.isFile ? 1 : 0)
        .Bind(4, event.action).Bind(5, event.user).Bind(6, event.date).Bind(7, event.comment)
        .Bind(8, event.version).Bind(9, event.label).Bind(10, event.labelComment).Run();
}

std::vector<HistoryEvent> HistoryStore::Query(const HistoryQuery& query) {
    SqlStmt select(m_db,
                   "SELECT project_id, item_name, is_file, action, user, date, comment, version, "
                   "label, label_comment, id FROM history WHERE project_id = ?1 "
                   "AND (?2 = 0 OR is_file = 0) AND date >= ?3 AND date < ?4");
    std::vector<std::pair<int64_t, HistoryEvent>> rows;
    for (int64_t project : query.projects) {
        select.Reset();
        select.Bind(1, project).Bind(2, query.ignoreFiles ? 1 : 0)
            .Bind(3, query.from.value_or(std::numeric_limits<int64_t>::min()))
            .Bind(4, query.until.value_or(std::numeric_limits<int64_t>::max()));
        while (select.Step())
            rows.emplace_back(select.Int(10),
                              HistoryEvent{select.Int(0), select.Text(1), select.Int(2) != 0,
                                           select.Text(3), select.Text(4), select.Int(5),
                                           select.Text(6), static_cast<int>(select.Int(7)),
                                           select.Text(8), select.Text(9)});
    }
    // Newest first by the order they were recorded in: the clock has whole seconds and may
    // be set back.
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<HistoryEvent> events;
    for (auto& row : rows) events.push_back(std::move(row.second));
    return events;
}

}  // namespace tvnserver
