/*
 * Ties two survivor screen actions to their effects: kanguanggao requests a rewarded video through
 * the live hub's object, and fuhuo_zhixing sets the world's time scale to 1, whatever it was
 * before.
 */
#include "data/uimianban.h"

#include "data/guanggao.h"
#include "data/zhuizong.h"
#include "platform/core/World.h"
#include "platform/ui/SlotList.h"

namespace data {

platform::Handle<uimianban> uimianban::jing;

void uimianban::on_created() {
    if (!jing) jing = this;
}

void uimianban::kanguanggao() {
    zhuizong* hub = zhuizong::jing.get();
    guanggao* ads = hub ? hub->object().get_component<guanggao>() : nullptr;
    if (ads == nullptr)
        throw platform::SlotError("uimianban.kanguanggao: no advert component on the survivor hub");
    ads->ShowRewardedVideo();
}

void uimianban::fuhuo_zhixing() {
    world().clock().set_time_scale(1);
}

} // namespace data
