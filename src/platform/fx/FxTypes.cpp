/*
 * Adds the effect components to the registry and attaches their named operations. The four area
 * indicators offer set_fill_progress, the scatter one add_lines as well, while FloatingNumber is
 * added without operations.
 */
#include "platform/fx/FxTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/fx/AreaIndicators.h"
#include "platform/fx/FloatingNumber.h"

namespace platform {

void register_fx_types(TypeRegistry& r) {
    r.add<FloatingNumber>();
    r.add<CircleIndicator>().op("set_fill_progress", &CircleIndicator::set_fill_progress);
    r.add<ArcIndicator>().op("set_fill_progress", &ArcIndicator::set_fill_progress);
    r.add<LineIndicator>().op("set_fill_progress", &LineIndicator::set_fill_progress);
    r.add<ScatterLineIndicator>()
        .op("set_fill_progress", &ScatterLineIndicator::set_fill_progress)
        .op("add_lines", &ScatterLineIndicator::add_lines);
}

} // namespace platform
