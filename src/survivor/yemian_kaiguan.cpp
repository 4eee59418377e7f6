/*
 * Switches a page's content object on or off, doing nothing when the handle is empty.
 */
#include "survivor/yemian_kaiguan.h"

#include "platform/core/Object.h"

namespace survivor {

void yemian_kaiguan::dakai() {
    if (platform::Object* o = neirong.get()) o->set_active(true);
}

void yemian_kaiguan::guanbi() {
    if (platform::Object* o = neirong.get()) o->set_active(false);
}

} // namespace survivor
