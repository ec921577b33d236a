/*
 * Holds the one set of callbacks through which play reports a stage's end.
 */
#include "play/stage_ends.h"

namespace lanzette {
namespace {

StageEnds ends;

} // namespace

void set_stage_ends(const StageEnds& given) {
    ends = given;
}

const StageEnds& stage_ends() {
    return ends;
}

} // namespace lanzette
