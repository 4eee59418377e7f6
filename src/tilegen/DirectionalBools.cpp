/*
 * Joins one fixed-width piece per side; top and left alone give "[T _ L _]".
 */
#include "tilegen/DirectionalBools.h"

namespace Lorvane {

std::string DirectionalBools::ToString() const {
    std::string s;
    s += top ? "[T " : "[_ ";
    s += bottom ? "B " : "_ ";
    s += left ? "L " : "_ ";
    s += right ? "R]" : "_]";
    return s;
}

} // namespace Lorvane
