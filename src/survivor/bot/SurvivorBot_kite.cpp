// The survivor bot's feet: a square walk for the soak, and for the story a kite that reads the
// monsters on the screen and takes the key direction with the fewest of them ahead; when it is
// time to fall, the direction with the most.
#include <algorithm>
#include <cmath>
#include <vector>

#include "data/zhuizong.h"
#include "platform/core/Object.h"
#include "survivor/bot/SurvivorBot.h"
#include "survivor/diren_shuxing.h"
#include "survivor/guanka_kaishi.h"

namespace survivor {

namespace {

// Soak: level frames of the square walk before the bot seeks the crowd (two minutes at 60
// frames a second), and frames per side of the walked square.
constexpr std::int64_t kWalkFrames = 120 * 60;
constexpr std::int64_t kSide = 180;

// The eight key directions, counter-clockwise from right: right, left, up, down held.
constexpr bool kKeysOf[8][4] = {{1, 0, 0, 0}, {1, 0, 1, 0}, {0, 0, 1, 0}, {0, 1, 1, 0},
                                {0, 1, 0, 0}, {0, 1, 0, 1}, {0, 0, 0, 1}, {1, 0, 0, 1}};
// Half the size of what the screen shows around the player, in world units.
constexpr float kSeenX = 15, kSeenY = 8.5f;
// Points ahead at which a direction is judged, in world units.
constexpr float kAhead[] = {1.5f, 3.0f, 5.0f};
// The share of danger a kept heading saves.
constexpr float kKeepShare = 0.8f;
// Radius of the loop around the start that brings the bot back over the crystals, and how much
// leaving that loop weighs against the danger.
constexpr float kOrbit = 7, kWayWeight = 0.3f;

platform::Vec2 direction(int k) {
    const float a = static_cast<float>(k) * 0.78539816f;
    return {std::cos(a), std::sin(a)};
}

// How crowded the point q is by the monsters in `seen`.
float danger(platform::Vec2 q, const std::vector<platform::Vec2>& seen) {
    float sum = 0;
    for (platform::Vec2 m : seen) {
        const float dx = q.x - m.x, dy = q.y - m.y;
        sum += 1.0f / (dx * dx + dy * dy + 0.5f);
    }
    return sum;
}

} // namespace

void SurvivorBot::walk() {
    ++level_frames_;
    if (soak_frames_ > 0 && level_frames_ <= kWalkFrames) {
        square_walk();
        return;
    }
    // Done playing safe (two minutes of the soak, 600 s of the story): the bot seeks its fall.
    const bool seek = soak_frames_ > 0 || long_enough_;
    if (seek && !seeking_) say("walks into the crowd");
    seeking_ = seek;
    const data::zhuizong* hub = data::zhuizong::jing.get();
    const diren_shuxing* player = hub != nullptr ? hub->play.get() : nullptr;
    if (player == nullptr || player->siwang_bool) {
        press(false, false, false, false);
        return;
    }
    const platform::Vec2 at = player->zhongxin();
    const int k = seek ? crowded_direction(at) : safest_direction(at);
    press(kKeysOf[k][0], kKeysOf[k][1], kKeysOf[k][2], kKeysOf[k][3]);
}

void SurvivorBot::square_walk() {
    std::int64_t side = (level_frames_ / kSide) % 4;
    press(side == 0, side == 2, side == 1, side == 3);
}

std::vector<platform::Vec2> SurvivorBot::seen_monsters(platform::Vec2 at) const {
    std::vector<platform::Vec2> seen;
    if (const guanka_kaishi* level = guanka_kaishi::jing.get())
        for (const auto& handle : level->guai_yuzhiti_zongshu) {
            const diren_shuxing* m = handle.get();
            if (m == nullptr || m->siwang_bool) continue;
            const platform::Vec2 p = m->zhongxin();
            if (std::fabs(p.x - at.x) < kSeenX && std::fabs(p.y - at.y) < kSeenY) seen.push_back(p);
        }
    return seen;
}

int SurvivorBot::safest_direction(platform::Vec2 at) {
    const std::vector<platform::Vec2> seen = seen_monsters(at);
    if (level_frames_ == 1) home_ = at;
    // The way around home: along the circle, drawn back onto it when off it.
    const platform::Vec2 out{at.x - home_.x, at.y - home_.y};
    const float r = std::hypot(out.x, out.y);
    platform::Vec2 way{1, 0};
    if (r > 1e-3f) {
        const platform::Vec2 along{-out.y / r, out.x / r}, back{-out.x / r, -out.y / r};
        const float pull = std::clamp((r - kOrbit) / kOrbit, -1.0f, 1.0f);
        way = {along.x + pull * back.x, along.y + pull * back.y};
    }
    const float wn = std::hypot(way.x, way.y);
    int best = 0;
    float best_cost = 0;
    for (int k = 0; k < 8; ++k) {
        const platform::Vec2 d = direction(k);
        float cost = 0;
        for (float s : kAhead) cost += danger({at.x + d.x * s, at.y + d.y * s}, seen);
        if (k == heading_) cost *= kKeepShare;
        cost += kWayWeight * (1 - (d.x * way.x + d.y * way.y) / wn);
        if (k == 0 || cost < best_cost) {
            best = k;
            best_cost = cost;
        }
    }
    heading_ = best;
    return best;
}

int SurvivorBot::crowded_direction(platform::Vec2 at) {
    const std::vector<platform::Vec2> seen = seen_monsters(at);
    float most = 0;
    for (int k = 0; k < 8; ++k) {
        const platform::Vec2 d = direction(k);
        const float here = danger({at.x + d.x * kAhead[1], at.y + d.y * kAhead[1]}, seen);
        if (here > most) {
            most = here;
            heading_ = k;
        }
    }
    // Nobody on the screen: straight on until someone shows up.
    return heading_;
}

} // namespace survivor
