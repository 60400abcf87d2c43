#include "plx_lcs.h"

#include <apr_allocator.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>

namespace {

// A run on one furthest-reaching path; paths share their older runs, so runs form a tree that
// is walked from a leaf back to the start.
struct PathRun {
  uint32_t a;
  uint32_t b;
  uint32_t len;
  uint32_t prev;  // the number of the run before it on the path (see Lane), 0 at the start
};

// Where the runs of one thread's sweeps go. A run's number is its index + 1 with the lane's
// number in the top bits, so that a path may go on from the runs of one lane to those of another.
struct Lane {
  Lane(apr_pool_t *pool, uint32_t tag) : path(pool), tag(tag) {}
  plx_pool_array<PathRun> path;
  uint32_t tag;
  bool ok = true;
};

// From this round on each round runs on four threads, each sweep split in two at its middle:
// a round then takes thousands of steps, against a fraction of a microsecond for the threads to
// meet. Walks that end sooner (files a few percent apart) would gain less than starting the
// threads costs.
constexpr int64_t kPipelineRound = 2048;
enum PipelineThread { kOuterUpward, kInnerUpward, kOuterDownward, kInnerDownward, kThreads };
constexpr int kLaneShift = 30;
static_assert(kThreads <= (1 << (32 - kLaneShift)));
constexpr size_t kMaxLaneRuns = (size_t{1} << kLaneShift) - 1;
// The threads learn that a round ended the walk only when they next wait, so rounds after it
// may have been begun: at most three, each one diagonal further out at either end and one place
// further along the sequences than the round before.
constexpr int64_t kBeyondLastRound = 4;
// How often a thread that waits for another looks before it lets others run.
constexpr unsigned kSpinsBeforeYield = 1024;
// The threads wait on each other several times a round, so they gain only while all keep a
// processor. The first thread goes on alone when it had to let others run in more than a
// quarter of its rounds so far (judged from kPipelineProbation rounds on: the threads' first
// rounds, while they are still being scheduled, wait more), or in nearly all of them from
// kPipelineFirstLook rounds on: then one of the threads has no processor at all, and each round
// costs a wait of its own.
constexpr int64_t kPipelineFirstLook = 32;
constexpr int64_t kPipelineProbation = 256;

// One entry of the furthest-point array: the furthest offset reached in the second sequence
// on a diagonal (minus one before anything is consumed) and the path that reached it.
struct Front {
  int32_t y;
  uint32_t run;  // the number of the path's last run (see Lane), 0 for none
};

// The top 16 bits of the class times an odd constant: classes numbered close together, as lines
// first seen close together are, get unrelated mixes.
uint16_t ClassMix(uint32_t cls) { return static_cast<uint16_t>((cls * 0x9E3779B1u) >> 16); }

// The O(NP) comparison of Wu, Manber, Myers and Miller over a (sequence 0) and b (sequence 1).
// The algorithm runs on the shorter sequence as its first; entries of the furthest-point array
// start at "nothing consumed minus one" so that the seed on diagonal -1 leads into (0, 0).
class OndpWalk {
 public:
  OndpWalk(const uint32_t *a, size_t na, const uint32_t *b, size_t nb, apr_pool_t *work)
      : swapped_(na > nb),
        first_(swapped_ ? b : a),
        second_(swapped_ ? a : b),
        m_(static_cast<int64_t>(swapped_ ? nb : na)),
        n_(static_cast<int64_t>(swapped_ ? na : nb)),
        main_lane_(work, 0) {}
  ~OndpWalk() {
    for (int i = 0; i < kThreads - 1; ++i) {
      other_lanes_[i].reset();
      if (other_lane_pools_[i]) apr_pool_destroy(other_lane_pools_[i]);
    }
  }
  OndpWalk(const OndpWalk &) = delete;
  OndpWalk &operator=(const OndpWalk &) = delete;

  bool Run(plx_pool_array<plx_run_t> *out, apr_pool_t *work) {
    const int64_t delta = n_ - m_;
    const size_t entries = static_cast<size_t>(m_ + n_ + 3 + 2 * kBeyondLastRound);
    Front *fronts = static_cast<Front *>(apr_palloc(work, entries * sizeof(Front)));
    // The furthest points of far-apart diagonals lie all over both sequences, so each step reads
    // cache lines of its own. Two bytes per token, a mix of its class, keep the two sequences in
    // the processor's nearer caches; the classes are read only where the mixes agree, which two
    // different classes do once in 65536 (with one byte, once in 256: then nearly every look-up
    // of the classes found no match, each a miss in the nearer caches). The mix after each
    // sequence stands for every place past its end, and the two differ. Before its last round
    // every furthest point of the walk lies within both sequences (one that left them leads
    // diagonal delta to the end in that round), and the last round reaches at most one place
    // past either end: two such places each, and the rounds that threads begin after the last
    // one go one place further each (kBeyondLastRound).
    const int64_t past_end = 2 + kBeyondLastRound;
    first_mix_ = static_cast<uint16_t *>(apr_palloc(work, static_cast<size_t>(m_ + past_end) * sizeof(uint16_t)));
    second_mix_ = static_cast<uint16_t *>(apr_palloc(work, static_cast<size_t>(n_ + past_end) * sizeof(uint16_t)));
    if (!fronts || !first_mix_ || !second_mix_) return false;
    for (int64_t i = 0; i < m_; ++i) first_mix_[i] = ClassMix(first_[i]);
    for (int64_t i = 0; i < n_; ++i) second_mix_[i] = ClassMix(second_[i]);
    std::fill(first_mix_ + m_, first_mix_ + m_ + past_end, uint16_t{0x5555});
    std::fill(second_mix_ + n_, second_mix_ + n_ + past_end, uint16_t{0xAAAA});
    Front *front = fronts + (m_ + 1 + kBeyondLastRound);

    // Only the diagonals from -p - 1 to delta + p + 1 have been looked at by round p; the rest
    // of the array is left untouched, so that its memory is never taken from the system.
    for (int64_t k = -1; k <= delta + 1; ++k) front[k] = Front{-1, 0};
    for (int64_t p = 0; main_lane_.ok; ++p) {
      if (p > 0) front[-p - 1] = front[delta + p + 1] = Front{-1, 0};
      if (p >= kPipelineRound && !pipeline_tried_) {
        // Goes on alone after the last round done by the threads, if the walk is not over.
        p = RunPipeline(front, p);
        if (walk_done_) break;
        continue;
      }
      UpwardSweep(front, -p, delta - 1, main_lane_);
      DownwardSweep(front, delta + p, delta, main_lane_);
      if (front[delta].y >= n_) break;
    }
    if (!main_lane_.ok) return false;
    for (const std::optional<Lane> &lane : other_lanes_) {
      if (lane && !lane->ok) return false;
    }
    size_t count = 0;
    for (uint32_t r = front[delta].run; r; r = RunOf(r).prev) ++count;
    const size_t base = out->size();
    if (!out->reserve(base + count)) return false;
    for (size_t i = 0; i < count; ++i) out->push_back(plx_run_t{});
    size_t i = base + count;
    for (uint32_t r = front[delta].run; r; r = RunOf(r).prev) {
      const PathRun &pr = RunOf(r);
      (*out)[--i] = plx_run_t{pr.a, pr.b, pr.len};
    }
    return true;
  }

 private:
  // The step of diagonal k takes the furthest points of its two neighbours, the lower one moved
  // on by one in the second sequence and the upper one moved on by one in the first, keeps the
  // lower one only when it reaches further, then follows the diagonal while the tokens match.
  // Nearly every step matches nothing, and which neighbour wins follows no pattern, so the
  // choice is made without a branch. Each step also needs the neighbour that the step before it
  // wrote: that one stays in a register, in the coordinate that turns the choice into a single
  // comparison (the first sequence's going up, the second's going down).
  void UpwardSweep(Front *front, int64_t from, int64_t to, Lane &lane) {
    // Locals: a store to the array then cannot oblige the compiler to read them again.
    const uint16_t *const first_mix = first_mix_;
    const uint16_t *const second_mix = second_mix_;
    int64_t lo_x = int64_t{front[from - 1].y} + 1 - from;
    uint32_t lo_run = front[from - 1].run;
    for (int64_t k = from; k <= to; ++k) {
      const Front hi = front[k + 1];
      const int64_t hi_x = int64_t{hi.y} - k;
      const bool take_lo = lo_x > hi_x;
      const int64_t x = take_lo ? lo_x : hi_x;
      const uint32_t run = take_lo ? lo_run : hi.run;
      if (__builtin_expect(first_mix[x] == second_mix[x + k], 0)) {
        const Front reached = Slide(x, x + k, run, lane);
        front[k] = reached;
        lo_x = int64_t{reached.y} - k;
        lo_run = reached.run;
      } else {
        front[k] = Front{static_cast<int32_t>(x + k), run};
        lo_x = x;
        lo_run = run;
      }
    }
  }

  void DownwardSweep(Front *front, int64_t from, int64_t to, Lane &lane) {
    const uint16_t *const first_mix = first_mix_;
    const uint16_t *const second_mix = second_mix_;
    int64_t hi_y = front[from + 1].y;
    uint32_t hi_run = front[from + 1].run;
    for (int64_t k = from; k >= to; --k) {
      const Front lo = front[k - 1];
      const int64_t lo_y = int64_t{lo.y} + 1;
      const bool take_lo = lo_y > hi_y;
      const int64_t y = take_lo ? lo_y : hi_y;
      const uint32_t run = take_lo ? lo.run : hi_run;
      if (__builtin_expect(first_mix[y - k] == second_mix[y], 0)) {
        const Front reached = Slide(y - k, y, run, lane);
        front[k] = reached;
        hi_y = reached.y;
        hi_run = reached.run;
      } else {
        front[k] = Front{static_cast<int32_t>(y), run};
        hi_y = y;
        hi_run = run;
      }
    }
  }

  // The threads' schedule. In round p the upward sweep over diagonals -p to delta - 1 is cut at
  // its middle c: its outer part (-p to c - 1) runs on the caller's thread, its inner part (c to
  // delta - 1) on another; the downward sweep (delta + p down to delta + 1) is cut at its middle
  // e, its outer part (delta + p to e) on a third thread and its inner part (e - 1 to delta + 1)
  // and diagonal delta on a fourth. Each thread keeps to its part of the diagonals, round after
  // round, so each reads mostly what it wrote itself, and while an inner part works on round p
  // its outer part goes on with round p + 1. A diagonal is computed from the one its sweep wrote
  // just before and the one the round before left beside it, so the threads meet only where the
  // parts meet:
  // - an inner part begins with the neighbour that its outer part wrote last: it waits for the
  //   outer part of its round;
  // - an outer part's last diagonal reads the round before's first diagonal of the inner part
  //   (the middles move outwards by half a diagonal a round), and overwrites the neighbour that
  //   the inner part began with: it waits until that inner part has done its first diagonal;
  // - the upward inner part's last diagonal (delta - 1) reads diagonal delta of the round
  //   before, whose step reads delta - 1: it waits for diagonal delta of the round before;
  // - diagonal delta waits for the upward inner part of its round.
  // Every diagonal is thus computed from the same neighbours as by one thread: the same walk.
  // A thread's progress is round * 4 + kBegun or kDone, which only grows.
  static constexpr int64_t kBegun = 1;  // the first diagonal of the part is done
  static constexpr int64_t kDone = 2;   // the whole part is done (diagonal delta with the last)
  struct Schedule {
    int64_t first_round = 0;
    std::atomic<int64_t> granted{0};  // the downward parts may begin rounds up to this one
    std::atomic<int64_t> progress[kThreads];
    std::atomic<bool> quit{false};  // the walk ended, a lane failed, or the caller goes on alone

    // Waits until thread `who` has got to `stage` of round p; false when told to quit. *yielded
    // is set when the wait had to let others run.
    bool Await(int who, int64_t p, int64_t stage, bool *yielded) const {
      return AwaitValue(progress[who], p * 4 + stage, yielded);
    }
    bool AwaitValue(const std::atomic<int64_t> &counter, int64_t target, bool *yielded) const {
      for (unsigned spins = 0; counter.load(std::memory_order_acquire) < target; ++spins) {
        if (quit.load(std::memory_order_acquire)) return false;
        if (spins < kSpinsBeforeYield) {
#if defined(__x86_64__) || defined(__i386__)
          __builtin_ia32_pause();
#endif
        } else {
          std::this_thread::yield();
          *yielded = true;
        }
      }
      return !quit.load(std::memory_order_acquire);
    }
    void Tell(int who, int64_t p, int64_t stage) { progress[who].store(p * 4 + stage, std::memory_order_release); }
  };

  // The middles of round p's sweeps: the first diagonal of each inner part's range.
  int64_t UpwardMiddle(int64_t p) const { return -p + (n_ - m_ + p) / 2; }
  int64_t DownwardMiddle(int64_t p) const { return n_ - m_ + 1 + p / 2; }

  // One part of round p on its thread; false when it must stop (told to quit, a lane failed,
  // or this round ended the walk).
  bool PipelinedPart(int who, Front *front, int64_t p, Lane &lane, Schedule &s, bool *yielded) {
    const int64_t delta = n_ - m_;
    const int64_t c = UpwardMiddle(p), e = DownwardMiddle(p);
    bool ok = true;
    switch (who) {
      case kOuterUpward:
        if (p > s.first_round) front[-p - 1] = Front{-1, 0};
        UpwardSweep(front, -p, c - 2, lane);
        ok = s.Await(kInnerUpward, p - 1, kBegun, yielded);
        if (ok) UpwardSweep(front, c - 1, c - 1, lane);
        break;
      case kInnerUpward:
        ok = s.Await(kOuterUpward, p, kDone, yielded);
        if (!ok) break;
        UpwardSweep(front, c, c, lane);
        s.Tell(who, p, kBegun);
        UpwardSweep(front, c + 1, delta - 2, lane);
        ok = s.Await(kInnerDownward, p - 1, kDone, yielded);
        if (ok) UpwardSweep(front, delta - 1, delta - 1, lane);
        break;
      case kOuterDownward:
        if (p > s.first_round) front[delta + p + 1] = Front{-1, 0};
        DownwardSweep(front, delta + p, e + 1, lane);
        ok = s.Await(kInnerDownward, p - 1, kBegun, yielded);
        if (ok) DownwardSweep(front, e, e, lane);
        break;
      case kInnerDownward:
        ok = s.Await(kOuterDownward, p, kDone, yielded);
        if (!ok) break;
        DownwardSweep(front, e - 1, e - 1, lane);
        s.Tell(who, p, kBegun);
        DownwardSweep(front, e - 2, delta + 1, lane);
        ok = s.Await(kInnerUpward, p, kDone, yielded);
        if (!ok) break;
        DownwardSweep(front, delta, delta, lane);
        if (front[delta].y >= n_) {
          walk_done_ = true;
          ok = false;
        }
        break;
    }
    if (!lane.ok) ok = false;
    if (!ok) {
      // Whoever stops first stops the others: their waits give up.
      s.quit.store(true, std::memory_order_release);
      return false;
    }
    s.Tell(who, p, kDone);
    return true;
  }

  // Runs rounds from first_round on on the four threads, and returns the last round it
  // finished (first_round - 1 when the threads cannot be had); walk_done_ tells whether that
  // round ended the walk.
  int64_t RunPipeline(Front *front, int64_t first_round) {
    pipeline_tried_ = true;
    if (std::thread::hardware_concurrency() < kThreads) return first_round - 1;
    // The other threads' runs grow on those threads: a pool and allocator each.
    Lane *lanes[kThreads] = {&main_lane_};
    for (int i = 0; i < kThreads - 1; ++i) {
      apr_allocator_t *allocator = nullptr;
      if (apr_allocator_create(&allocator) != APR_SUCCESS) return first_round - 1;
      if (apr_pool_create_unmanaged_ex(&other_lane_pools_[i], nullptr, allocator) != APR_SUCCESS) {
        apr_allocator_destroy(allocator);
        return first_round - 1;
      }
      apr_allocator_owner_set(allocator, other_lane_pools_[i]);
      lanes[i + 1] = &other_lanes_[i].emplace(other_lane_pools_[i], static_cast<uint32_t>(i + 1) << kLaneShift);
    }
    Schedule s;
    s.first_round = first_round;
    // The round before the first is done whole.
    for (std::atomic<int64_t> &progress : s.progress) progress.store((first_round - 1) * 4 + kDone);
    s.granted.store(first_round - 1);
    // The first part is the caller's; the downward parts begin a round once it is granted, and
    // the upward inner part follows the outer one.
    auto rounds = [&](int who) {
      bool yielded = false;
      for (int64_t p = first_round;; ++p) {
        if (who != kInnerUpward && !s.AwaitValue(s.granted, p, &yielded)) return;
        if (!PipelinedPart(who, front, p, *lanes[who], s, &yielded)) return;
      }
    };
    std::thread helpers[kThreads - 1];
    for (int i = 0; i < kThreads - 1; ++i) {
      try {
        helpers[i] = std::thread(rounds, i + 1);
      } catch (const std::system_error &) {
        s.quit.store(true, std::memory_order_release);
        for (std::thread &t : helpers) {
          if (t.joinable()) t.join();
        }
        return first_round - 1;
      }
    }
    int64_t waited = 0;  // rounds in which this thread had to let others run
    int64_t last = first_round - 1;  // every round up to this one is done
    for (int64_t p = first_round;; ++p) {
      s.granted.store(p, std::memory_order_release);
      bool yielded = false;
      if (!PipelinedPart(kOuterUpward, front, p, main_lane_, s, &yielded)) break;
      if (yielded) ++waited;
      const int64_t rounds_done = p - first_round + 1;
      if ((rounds_done >= kPipelineFirstLook && waited * 4 > rounds_done * 3) ||
          (rounds_done >= kPipelineProbation && waited * 4 > rounds_done)) {
        // Too busy: the round begun is finished, and this thread goes on alone after it.
        bool ignored = false;
        if (s.Await(kInnerDownward, p, kDone, &ignored)) last = p;
        s.quit.store(true, std::memory_order_release);
        break;
      }
    }
    for (std::thread &t : helpers) t.join();
    return last;
  }

  const PathRun &RunOf(uint32_t run) const {
    const uint32_t lane = run >> kLaneShift;
    const Lane &l = lane ? *other_lanes_[lane - 1] : main_lane_;
    return l.path[(run & kMaxLaneRuns) - 1];
  }

  // Follows the diagonal from (x, y) while the tokens match and records the run it covers;
  // returns the furthest point with its path. It takes and returns values, never addresses, so
  // that the sweeps keep their state in registers.
  __attribute__((noinline)) Front Slide(int64_t x, int64_t y, uint32_t run, Lane &lane) {
    const int64_t x0 = x;
    const int64_t y0 = y;
    while (x < m_ && y < n_ && first_[x] == second_[y]) {
      ++x;
      ++y;
    }
    if (x != x0) {
      PathRun r;
      r.a = static_cast<uint32_t>(swapped_ ? y0 : x0);
      r.b = static_cast<uint32_t>(swapped_ ? x0 : y0);
      r.len = static_cast<uint32_t>(x - x0);
      r.prev = run;
      if (lane.path.size() >= kMaxLaneRuns || !lane.path.push_back(r)) lane.ok = false;
      run = static_cast<uint32_t>(lane.path.size()) | lane.tag;
    }
    return Front{static_cast<int32_t>(y), run};
  }

  const bool swapped_;
  const uint32_t *const first_;
  const uint32_t *const second_;
  const int64_t m_;
  const int64_t n_;
  uint16_t *first_mix_ = nullptr;
  uint16_t *second_mix_ = nullptr;
  Lane main_lane_;
  std::optional<Lane> other_lanes_[kThreads - 1];
  apr_pool_t *other_lane_pools_[kThreads - 1] = {};
  bool pipeline_tried_ = false;
  bool walk_done_ = false;  // the threads ended the walk
};

bool OndpRuns(const uint32_t *a, size_t na, const uint32_t *b, size_t nb,
              plx_pool_array<plx_run_t> *out, apr_pool_t *pool) {
  if (na == 0 || nb == 0) return true;
  apr_pool_t *work = nullptr;
  if (apr_pool_create(&work, pool) != APR_SUCCESS) return false;
  bool ok;
  {
    OndpWalk walk(a, na, b, nb, work);
    ok = walk.Run(out, work);
  }
  apr_pool_destroy(work);
  return ok;
}

// Slides runs: a run followed, with no gap on one side, by another run can move to stand right
// before that run on the side with the gap when the tokens there equal its own.
bool MergeRunsPass(const uint32_t *a, const uint32_t *b, plx_pool_array<plx_run_t> *runs) {
  size_t n = runs->size();
  if (n < 2) return false;
  plx_run_t *r = runs->data();
  bool merged = false;
  size_t w = 0;  // cur
  for (size_t next = 1; next < n; ++next) {
    plx_run_t &cur = r[w];
    const plx_run_t &nx = r[next];
    bool moved = false;
    if (nx.len != 0) {
      int64_t gap0 = int64_t(nx.a) - cur.a - cur.len;
      int64_t gap1 = int64_t(nx.b) - cur.b - cur.len;
      bool both_zero = gap0 == 0 && gap1 == 0;
      bool both_positive = gap0 > 0 && gap1 > 0;
      if (!both_zero && !both_positive) {
        const uint32_t *seq = gap1 > 0 ? b : a;
        uint32_t cur_start = gap1 > 0 ? cur.b : cur.a;
        uint32_t next_start = gap1 > 0 ? nx.b : nx.a;
        uint32_t len = cur.len;
        if (next_start >= len &&
            std::memcmp(seq + cur_start, seq + (next_start - len), len * sizeof(uint32_t)) == 0) {
          if (gap1 > 0) {
            cur.b = next_start - len;
          } else {
            cur.a = next_start - len;
          }
          cur.len += nx.len;
          merged = true;
          moved = true;
        }
      }
    }
    if (!moved) r[++w] = nx;
  }
  runs->resize_down(w + 1);
  return merged;
}

// Whether any class occurs in both sequences. Without one no diagonal ever matches and the walk
// would only prove, at the cost of the product of the lengths, that nothing is common. Short
// sequences drawn from many classes (a conflict inside a long file) are not looked at: clearing
// a table of every class would cost more than the walk.
bool SharesAClass(const uint32_t *a, size_t na, const uint32_t *b, size_t nb, uint32_t nclasses,
                  apr_pool_t *pool) {
  if (na == 0 || nb == 0) return false;
  if (nclasses / 8 > na + nb) return true;
  uint8_t *in_a = static_cast<uint8_t *>(apr_pcalloc(pool, nclasses));
  if (!in_a) return true;
  for (size_t i = 0; i < na; ++i) in_a[a[i]] = 1;
  for (size_t i = 0; i < nb; ++i) {
    if (in_a[b[i]]) return true;
  }
  return false;
}

}  // namespace

bool plx_lcs(const uint32_t *a, size_t na, const uint32_t *b, size_t nb, uint32_t nclasses,
             plx_pool_array<plx_run_t> *runs, apr_pool_t *pool) {
  runs->clear();
  if (na > PLX_LCS_MAX_LENGTH || nb > PLX_LCS_MAX_LENGTH) return false;
  apr_pool_t *work = nullptr;
  if (apr_pool_create(&work, pool) != APR_SUCCESS) return false;
  bool ok = SharesAClass(a, na, b, nb, nclasses, work) ? OndpRuns(a, na, b, nb, runs, work) : true;
  if (ok) ok = runs->push_back(plx_run_t{static_cast<uint32_t>(na), static_cast<uint32_t>(nb), 0});
  while (ok && MergeRunsPass(a, b, runs)) {
  }
  apr_pool_destroy(work);
  return ok;
}
