#pragma once

#include <vector>

namespace game {

/// For each slot, the slots that it is joined to.
using BeamTable = std::vector<std::vector<int>>;

BeamTable bumperBeams();
BeamTable fenderBeams();
BeamTable smallBoxBeams();
BeamTable boxBeams();
/// Each slot is joined to its up to eight neighbours.
BeamTable gridBeams(int side, int nodeCount);

/// Beams for a slot that exists already, or that is the next one.
struct BeamAddition {
    int slot;
    std::vector<int> joinedTo;
};

/// Join the two rows that lengthen a body's grid at the front.
std::vector<BeamAddition> bodyNoseBeams();
/// Join the line that closes the body underneath and at both ends.
std::vector<BeamAddition> bodyFloorBeams();

} // namespace game
