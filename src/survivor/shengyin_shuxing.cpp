/*
 * Passes the component's eleven audio source handles to a visitor, each under a key equal to its
 * field name; a handle added to the class needs its own line here to be visited.
 */
#include "survivor/shengyin_shuxing.h"

namespace survivor {

void shengyin_shuxing::reflect(platform::Visitor& v) {
    platform::visit(v, "chixu_shengyin", chixu_shengyin);
    platform::visit(v, "shengyin", shengyin);
    platform::visit(v, "shengyin1", shengyin1);
    platform::visit(v, "shengyin2", shengyin2);
    platform::visit(v, "shengyin3", shengyin3);
    platform::visit(v, "shengyin4", shengyin4);
    platform::visit(v, "shengyin5", shengyin5);
    platform::visit(v, "shengyin6", shengyin6);
    platform::visit(v, "shengyin7", shengyin7);
    platform::visit(v, "shengyin8", shengyin8);
    platform::visit(v, "shengyin9", shengyin9);
}

} // namespace survivor
