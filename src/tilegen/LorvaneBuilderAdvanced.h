#pragma once
// The training tool's advanced settings (plain record, fields in stored order). The adjacency
// tables read `interpretEmptyAsTile` and `enforceBorderConnectivity` from it while learning.

#include "tilegen/Connectivity.h"
#include "tilegen/DirectionalBools.h"

namespace Lorvane {

/// Advanced build settings.
struct LorvaneBuilderAdvanced {
    float startLearningRate = 0.1f;
    float endLearningRate = 0.001f;
    Connectivity connectivity = Connectivity::FourWay;
    /// Empty cells are one more tile that generation may place.
    bool interpretEmptyAsTile = false;
    /// Area sides the predictor takes as input.
    DirectionalBools acknowledgeBounds;
    /// Sides along which only tiles seen on that side of an example may stand.
    DirectionalBools enforceBorderConnectivity;
};

} // namespace Lorvane
