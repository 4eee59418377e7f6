/*
 * Presents a set of clip lists to a visitor under fixed keys; it holds plain data and has no
 * behaviour beyond that walk.
 */
#pragma once
// A clip store: an avatar name and eleven clip lists by kind of motion. Scene data may fill it;
// nothing reads it.

#include <string>
#include <vector>

#include "platform/anim/ClipPlayer.h"
#include "platform/core/Reflect.h"

namespace combat {

/// The clip store record.
struct donghua_chucun {
    // Like the lists below, this starts empty, so a store that no data has filled is valid and
    // simply holds no clips.
    std::string avatars;
    std::vector<platform::ClipEntry> animationClips_gongji, animationClips_shouwei_hit,
        animationClips_siwang, animationClips_xuanyun, animationClips_beidazuoyou,
        animationClips_qishen, animationClips_zhanli, animationClips_shengli, animationClips_yidong,
        animationClips_fangun, animationClips_comb;

    // Each key repeats its member's name and is what a visitor knows the field by, so renaming a
    // member must leave its text alone. A new list has to be added here as well, or visitors pass
    // it by.
    void reflect(platform::Visitor& v) {
        platform::visit(v, "avatars", avatars);
        platform::visit(v, "animationClips_gongji", animationClips_gongji);
        platform::visit(v, "animationClips_shouwei_hit", animationClips_shouwei_hit);
        platform::visit(v, "animationClips_siwang", animationClips_siwang);
        platform::visit(v, "animationClips_xuanyun", animationClips_xuanyun);
        platform::visit(v, "animationClips_beidazuoyou", animationClips_beidazuoyou);
        platform::visit(v, "animationClips_qishen", animationClips_qishen);
        platform::visit(v, "animationClips_zhanli", animationClips_zhanli);
        platform::visit(v, "animationClips_shengli", animationClips_shengli);
        platform::visit(v, "animationClips_yidong", animationClips_yidong);
        platform::visit(v, "animationClips_fangun", animationClips_fangun);
        platform::visit(v, "animationClips_comb", animationClips_comb);
    }
};

} // namespace combat
