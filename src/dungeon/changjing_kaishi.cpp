#include "dungeon/changjing_kaishi.h"

#include "dungeon/shengcheng_guai.h"

namespace dungeon {

void changjing_kaishi::reflect(platform::Visitor& v) {
    platform::visit(v, "dangqian_shengcheng", dangqian_shengcheng);
    platform::visit(v, "tubian_linshi", tubian_linshi);
    platform::visit(v, "shengcheng_guai", shengcheng_guai);
    platform::visit(v, "rouge_gailv", rouge_gailv);
    platform::visit(v, "dungeon", dungeon);
    platform::visit(v, "yaoshi", yaoshi);
    platform::visit(v, "yaoshi_boss", yaoshi_boss);
    platform::visit(v, "xiaoguanka", xiaoguanka);
    platform::visit(v, "daguanka", daguanka);
    platform::visit(v, "guai_haoma", guai_haoma);
    platform::visit(v, "dangqian_siwangweizhi", dangqian_siwangweizhi);
    platform::visit(v, "rongyan_time0", rongyan_time0);
    platform::visit(v, "rongyan_time", rongyan_time);
    platform::visit(v, "shijianniuqu_time0", shijianniuqu_time0);
    platform::visit(v, "shijianniuqu_time", shijianniuqu_time);
    platform::visit(v, "jingongbushu_time0", jingongbushu_time0);
    platform::visit(v, "jingongbushu_time", jingongbushu_time);
    platform::visit(v, "guidaopao_time0", guidaopao_time0);
    platform::visit(v, "guidaopao_time", guidaopao_time);
    platform::visit(v, "jinghuaguangshu_time0", jinghuaguangshu_time0);
    platform::visit(v, "jinghuaguangshu_time", jinghuaguangshu_time);
    platform::visit(v, "baofengxue_time0", baofengxue_time0);
    platform::visit(v, "baofengxue_time", baofengxue_time);
    platform::visit(v, "longjuanfengbao_time0", longjuanfengbao_time0);
    platform::visit(v, "longjuanfengbao_time", longjuanfengbao_time);
    platform::visit(v, "zidanfengbao_time0", zidanfengbao_time0);
    platform::visit(v, "zidanfengbao_time", zidanfengbao_time);
    platform::visit(v, "meiyoukaigua_time0", meiyoukaigua_time0);
    platform::visit(v, "meiyoukaigua_time", meiyoukaigua_time);
    platform::visit(v, "dianciquyu_time0", dianciquyu_time0);
    platform::visit(v, "dianciquyu_time", dianciquyu_time);
    platform::visit(v, "kuangrezhanqu_time0", kuangrezhanqu_time0);
    platform::visit(v, "kuangrezhanqu_time", kuangrezhanqu_time);
    platform::visit(v, "daofeng_time0", daofeng_time0);
    platform::visit(v, "daofeng_time", daofeng_time);
    platform::visit(v, "zidong_genzong", zidong_genzong);
    platform::visit(v, "zidong_genzong0", zidong_genzong0);
    platform::visit(v, "ints_tubian", ints_tubian);
}

} // namespace dungeon
