#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/stage_authors/autoplay/arrow_rules.h"

namespace autoplay {

// The quickest sure way to the couple from every state of one stage: fewest ticks first,
// then fewest presses. Worked out once per stage, backwards from the couple, so that asking
// again after every tick costs nothing.
class RoutePlanner {
  public:
    RoutePlanner(const lanzette::StageMap& map, int stage);

    // The first move of a quickest sure route from now; nothing when no route is sure.
    std::optional<Move> next_move(const ArrowState& now) const;

  private:
    int64_t cost_from(const ArrowState& state) const;

    Board board_;
    std::vector<int64_t> cost_; // indexed by state; UNREACHABLE where no sure route exists
};

} // namespace autoplay
