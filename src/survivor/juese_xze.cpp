/*
 * Passes a button's unit kind to the survivor screens and switches its selection frame, which is
 * optional.
 */
#include "survivor/juese_xze.h"

#include "platform/core/Object.h"
#include "platform/ui/SlotList.h"
#include "survivor/uimianban.h"

namespace survivor {

void juese_xze::reflect(platform::Visitor& v) {
    platform::visit(v, "gameObjects", gameObjects);
    platform::visit(v, "juese_leixing", juese_leixing);
}

void juese_xze::zhixing() {
    uimianban* screens = uimianban::jing.get();
    if (screens == nullptr) throw platform::SlotError("uimianban.jing: no survivor screens");
    screens->juese_shuxing(juese_leixing);
    // An empty list or a dead handle gives null; the choice has already been made by then and only
    // the frame is skipped.
    if (platform::Object* frame = gameObjects.empty() ? nullptr : gameObjects[0].get())
        frame->set_active(true);
}

void juese_xze::guanbi_biankuang() {
    if (platform::Object* frame = gameObjects.empty() ? nullptr : gameObjects[0].get())
        frame->set_active(false);
}

} // namespace survivor
