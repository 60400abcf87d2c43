#pragma once

#include <optional>
#include <vector>

#include "diff_job.h"
#include "pending_jobs.h"

namespace scc {

// The comparison and the visual merges whose server copies the session is fetching. A
// comparison lives only while its requests are answered: the command that started it drops
// it when a copy did not come.
struct SccViewJobs {
  std::optional<DiffJob> diff;
  std::vector<PendingMerge> merges;

  // Forgets the comparison and removes its copies.
  void DropDiff();
};

}  // namespace scc
