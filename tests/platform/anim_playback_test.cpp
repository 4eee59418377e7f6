// The clip-playing model: event timing and order, rates, fades, masks, end callbacks.
#include <gtest/gtest.h>

#include "platform/anim/ClipPlayback.h"

using namespace platform;

namespace {

// Steps a ClipPlayback by chosen amounts and checks which events it collects, how fades move the
// weights, when ends are reported and what the pose holds for a body part. advance fills a
// ClipStep with the events and ends it crossed; the tests then read that list, or call the end
// callbacks from it themselves. Clips are built in memory, and the helper sorts their events, so a
// test may list them in any order. Many times are quarters or eighths, which a float holds
// exactly, so positions add up without drift.
std::shared_ptr<const Clip> make_clip(std::string name, float length, bool loop,
                                      std::vector<std::pair<float, std::string>> events) {
    Clip c;
    c.name = std::move(name);
    c.length = length;
    c.loop = loop;
    for (auto& [t, f] : events) c.events.push_back({t, f, {}});
    c.sort_events();
    return std::make_shared<const Clip>(std::move(c));
}

// Keeps the order of the step, so comparing with a list checks the firing order as well as the
// names.
std::vector<std::string> names(const ClipStep& s) {
    std::vector<std::string> out;
    for (const auto& e : s.events) out.push_back(e.event().function);
    return out;
}

// A new ClipStep for each call means the result holds only what this advance crossed. Ends are
// dropped here and their callbacks are not called.
std::vector<std::string> step(ClipPlayback& p, float dt) {
    ClipStep s;
    p.advance(dt, s);
    return names(s);
}

using V = std::vector<std::string>;

} // namespace

TEST(AnimPlayback, EventsFireAfterPlayInTimeOrderIncludingZeroAndLength) {
    ClipPlayback p;
    auto clip = make_clip("attack", 1, false,
                          {{1, "end"}, {0.25f, "quarter"}, {0, "zero"}, {0.5f, "half"}});
    Handle<ClipState> st = p.play(0, clip);
    ASSERT_TRUE(st);
    // Play itself fires nothing; an advance of 0 moves nothing and fires nothing either.
    EXPECT_EQ(step(p, 0), V{});
    // Both edges count: the move from 0 to 0.5 fires the event at 0 and the one at 0.5. The next
    // move starts at 0.5 and must not fire half again.
    EXPECT_EQ(step(p, 0.5f), (V{"zero", "quarter", "half"}));
    EXPECT_EQ(step(p, 0.25f), V{});
    EXPECT_EQ(step(p, 0.5f), V{"end"}); // clamped at the length, fires once
    EXPECT_EQ(step(p, 1), V{});
    EXPECT_DOUBLE_EQ(st->time(), 1.0);
}

TEST(AnimPlayback, EventsOfSeveralLayersMergeInTimeOrder) {
    ClipPlayback p;
    p.play(0, make_clip("a", 1, false, {{0.5f, "a_half"}}));
    p.play(1, make_clip("b", 1, false, {{0.25f, "b_quarter"}, {0.75f, "b_late"}}));
    // The clips run side by side, so the order follows the time within the step and not the layer
    // number: 0.25, 0.5, 0.75.
    EXPECT_EQ(step(p, 1), (V{"b_quarter", "a_half", "b_late"}));
}

TEST(AnimPlayback, RateIsEntryTimesStateTimesLayerSpeed) {
    struct Case {
        float entry, state, layer;
        float dt;
        V fired;
        double time;
    };
    // The three speeds multiply. In the fourth case 0.5 * 2 * 0.5 = 0.5, so a step of 0.5 s moves
    // the clip by 0.25 and half is not reached.
    const Case cases[] = {
        {1, 1, 1, 0.5f, {"zero", "quarter", "half"}, 0.5},
        {0.5f, 1, 1, 0.5f, {"zero", "quarter"}, 0.25},
        {0.5f, 2, 1, 0.5f, {"zero", "quarter", "half"}, 0.5},
        {0.5f, 2, 0.5f, 0.5f, {"zero", "quarter"}, 0.25},
        {1, 4, 1, 0.25f, {"zero", "quarter", "half", "end"}, 1.0},
        {1, 0, 1, 1, {}, 0.0},  // frozen: not even the event at 0
        {1, -2, 1, 1, {}, 0.0}, // negative counts as 0
    };
    for (const auto& c : cases) {
        ClipPlayback p;
        p.layer(0).speed = c.layer;
        auto st =
            p.play(0, make_clip("c", 1, false,
                                {{0, "zero"}, {0.25f, "quarter"}, {0.5f, "half"}, {1, "end"}}));
        // Set after play and still effective, so the speeds are read at advance and not fixed when
        // the play starts.
        st->entry_speed = c.entry;
        st->speed = c.state;
        EXPECT_EQ(step(p, c.dt), c.fired) << c.entry << " " << c.state << " " << c.layer;
        EXPECT_DOUBLE_EQ(st->time(), c.time);
    }
}

TEST(AnimPlayback, LoopingClipFiresEveryCycleInOrder) {
    ClipPlayback p;
    p.play(0, make_clip("run", 1, true, {{0, "start"}, {0.5f, "mid"}, {1, "end"}}));
    EXPECT_EQ(step(p, 0.75f), (V{"start", "mid"}));
    // From 0.75 the step runs to 2.25. It crosses the seam at 1, mid at 1.5 and the seam at 2; at
    // each seam the event at the length comes before the event at 0 of the next cycle.
    EXPECT_EQ(step(p, 1.5f), (V{"end", "start", "mid", "end", "start"}));
    ClipStep s;
    p.advance(0.25f, s);
    EXPECT_EQ(names(s), V{"mid"});
    ASSERT_EQ(s.events.size(), 1u);
    EXPECT_FLOAT_EQ(s.events[0].at, 0.25f); // where in the step it was crossed
}

TEST(AnimPlayback, TinyAndZeroLengthLoopsFireBoundedCyclesOrPlayOnce) {
    // A tiny loop fires every cycle it crosses, up to the per-advance bound.
    for (float length : {1e-6f, 1e-30f}) {
        ClipPlayback tiny;
        tiny.play(0, make_clip("flicker", length, true, {{0, "tick"}}));
        EXPECT_EQ(step(tiny, 0.02f).size(), std::size_t(ClipPlayback::kMaxCyclesPerAdvance))
            << length;
        // Later advances count from the current cycle, whose tick fired already (at 1e-30 s
        // the cycles of later frames lie below a double's resolution).
        if (length == 1e-6f) {
            EXPECT_EQ(step(tiny, 0.02f).size(),
                      std::size_t(ClipPlayback::kMaxCyclesPerAdvance - 1));
        }
    }
    // A zero-length clip, looping or not, fires its events once and ends in that advance.
    for (bool loop : {true, false}) {
        // With length 0 the start and the end are the same point. The loop flag is then ignored,
        // since a cycle that takes no time could repeat without end.
        ClipPlayback p;
        Handle<ClipState> st = p.play(0, make_clip("blink", 0, loop, {{0, "a"}, {0, "b"}}));
        ClipStep s;
        p.advance(0.02f, s);
        EXPECT_EQ(names(s), (V{"a", "b"})) << loop;
        EXPECT_EQ(s.ends.size(), 1u) << loop;
        EXPECT_TRUE(st->reached_end()) << loop;
        EXPECT_EQ(step(p, 0.02f), V{}) << loop;
        EXPECT_DOUBLE_EQ(st->time(), 0.0);
    }
}

TEST(AnimPlayback, EveryPlayMakesANewState) {
    ClipPlayback p;
    auto clip = make_clip("swing", 1, false, {});
    Handle<ClipState> a = p.play(0, clip);
    Handle<ClipState> b = p.play(0, clip); // same clip again, no fade
    // A handle does not keep its state alive: once the play is replaced without a fade, the old
    // handle tests false.
    EXPECT_FALSE(a);                       // the replaced play is gone
    ASSERT_TRUE(b);
    Handle<ClipState> c = p.play(0, clip, Fade::fraction(0.5f));
    EXPECT_TRUE(b); // fading out, still alive
    EXPECT_FALSE(b == c);
    EXPECT_TRUE(p.current(0) == c);
    // Layers run from 0 to kMaxLayers - 1. An index beyond that, or a null clip, gives an empty
    // handle.
    EXPECT_FALSE(p.play(ClipPlayback::kMaxLayers, clip));
    EXPECT_FALSE(p.play(0, nullptr));
}

TEST(AnimPlayback, CrossFadeWeightsAndFadingStateEvents) {
    ClipPlayback p;
    auto a = p.play(
        0, make_clip("a", 2, false, {{0.3f, "a_early"}, {0.6f, "a_late"}, {1.5f, "a_after_fade"}}));
    step(p, 0.125f);
    // The fraction is taken of the new clip's length: half of b's 1 s is 0.5 s, where half of a's
    // 2 s would be a full second.
    auto b =
        p.play(0, make_clip("b", 1, false, {{0.125f, "b_event"}}), Fade::fraction(0.5f)); // 0.5 s
    EXPECT_FLOAT_EQ(a->weight(), 1.0f);
    EXPECT_FLOAT_EQ(b->weight(), 0.0f);
    EXPECT_TRUE(a->fading_out());
    EXPECT_EQ(step(p, 0.25f),
              (V{"b_event", "a_early"})); // b at 0.125 s, a at 0.175 s into the step
    EXPECT_FLOAT_EQ(a->weight(), 0.5f);
    EXPECT_FLOAT_EQ(b->weight(), 0.5f);
    // a moves from 0.375 to 0.625 and crosses 0.6 in the same advance that completes the fade and
    // removes it. That is why a_after_fade at 1.5 never fires, even in the step of 2 below.
    EXPECT_EQ(step(p, 0.25f), V{"a_late"}); // the fading state's events still fire until it goes
    EXPECT_FALSE(a);
    EXPECT_FLOAT_EQ(b->weight(), 1.0f);
    EXPECT_EQ(step(p, 2), V{});

    // Layer speed drives the fade's clock; a fade onto an empty layer starts at full weight.
    ClipPlayback q;
    q.layer(0).speed = 2;
    auto c = q.play(0, make_clip("c", 1, false, {}), Fade::seconds(1));
    EXPECT_FLOAT_EQ(c->weight(), 1.0f);
    auto d = q.play(0, make_clip("d", 1, false, {}), Fade::seconds(1));
    // At layer speed 2 these 0.25 s count as 0.5 s of the one-second fade, hence the weight of
    // 0.5.
    step(q, 0.25f);
    EXPECT_FLOAT_EQ(d->weight(), 0.5f);
}

TEST(AnimPlayback, EndCallbackOncePerPlayAndNeverForReplacedPlays) {
    ClipPlayback p;
    int ends = 0, loop_ends = 0, cut_ends = 0, faded_ends = 0;
    Handle<ClipState> seen;
    // Calls the end callbacks after advance has returned, as the step only collects them. The
    // callback is called without a check, so a clip that reaches its end here needs on_end set;
    // the "next" clips last 5 s and don't get that far.
    auto deliver = [&](float dt) {
        ClipStep s;
        p.advance(dt, s);
        for (auto& e : s.ends) e.callback(e.state);
    };
    auto st = p.play(0, make_clip("once", 1, false, {}));
    st->on_end = [&](Handle<ClipState> h) {
        ++ends;
        seen = h;
    };
    deliver(0.75f);
    EXPECT_EQ(ends, 0);
    // 0.75 + 0.5 passes the end at 1 and reports it. The second call finds the clip already held
    // at its end and must not report again.
    deliver(0.5f);
    deliver(0.5f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(seen == st);

    auto loop = p.play(1, make_clip("loop", 0.5f, true, {}));
    loop->on_end = [&](Handle<ClipState>) { ++loop_ends; };
    // Eight steps of 0.25 s make 2 s, which is four cycles of this clip, yet only the first end is
    // reported.
    for (int i = 0; i < 8; ++i) deliver(0.25f);
    EXPECT_EQ(loop_ends, 1);

    auto cut = p.play(2, make_clip("cut", 1, false, {}));
    cut->on_end = [&](Handle<ClipState>) { ++cut_ends; };
    deliver(0.5f);
    // Replaced without a fade at 0.5, the old state is gone before it can reach its end.
    p.play(2, make_clip("next", 5, false, {}));
    deliver(1);
    EXPECT_EQ(cut_ends, 0);

    auto faded = p.play(3, make_clip("faded", 1, false, {}));
    faded->on_end = [&](Handle<ClipState>) { ++faded_ends; };
    deliver(0.75f);
    p.play(3, make_clip("next", 5, false, {}), Fade::seconds(1));
    // The old state gets to 1.25 while the fade still has half a second to run.
    deliver(0.5f); // the fading state reaches its end during the fade
    EXPECT_EQ(faded_ends, 0);
}

TEST(AnimPlayback, IsPlayingUntilANonLoopingClipEnds) {
    ClipPlayback p;
    p.play(1, make_clip("roll", 1, false, {}));
    EXPECT_TRUE(p.is_playing(1, "roll"));
    EXPECT_FALSE(p.is_playing(0, "roll"));
    EXPECT_FALSE(p.is_playing(1, "walk"));
    step(p, 1);
    EXPECT_FALSE(p.is_playing(1, "roll"));
    EXPECT_TRUE(p.current(1)); // holds the last pose
    p.play(0, make_clip("run", 1, true, {}));
    step(p, 3);
    EXPECT_TRUE(p.is_playing(0, "run"));
    p.play(0, make_clip("idle", 1, true, {}), Fade::seconds(0.5f));
    EXPECT_FALSE(p.is_playing(0, "run")); // a fading state is no longer the layer's clip
    EXPECT_TRUE(p.is_playing(0, "idle"));
}

TEST(AnimPlayback, LayerMasksAndAdditiveLayersInThePose) {
    ClipPlayback p;
    auto run = make_clip("run", 1, true, {});
    auto swing = make_clip("swing", 1, false, {});
    p.play(0, run);
    p.play(1, swing);
    p.layer(1).mask = BodyMask{"upper", {"spine", "arm_l", "arm_r"}};
    // Lists clip and weight for one part, from the lowest layer up. An overriding layer of weight
    // w leaves 1 - w to the layer below: 0.25 for swing leaves 0.75 for run. An additive layer
    // takes nothing away, and a layer whose mask lacks the part is left out of the list
    // altogether.
    auto weights = [&](const char* part) {
        std::vector<std::pair<std::string, float>> out;
        for (auto& s : p.pose(part)) out.emplace_back(s.clip->name, s.weight);
        return out;
    };
    using W = std::vector<std::pair<std::string, float>>;
    EXPECT_EQ(weights("arm_l"), (W{{"run", 0}, {"swing", 1}}));
    EXPECT_EQ(weights("leg_l"), (W{{"run", 1}}));
    p.layer(1).additive = true;
    EXPECT_EQ(weights("arm_l"), (W{{"run", 1}, {"swing", 1}}));
    p.layer(1).additive = false;
    p.layer(1).weight = 0.25f;
    EXPECT_EQ(weights("arm_l"), (W{{"run", 0.75f}, {"swing", 0.25f}}));
    p.layer(1).mask = {};
    EXPECT_EQ(weights("leg_l"), (W{{"run", 0.75f}, {"swing", 0.25f}})); // empty mask: whole body
}

TEST(AnimPlayback, CopyKeepsLayerSettingsButNoStates) {
    ClipPlayback p;
    p.layer(1).speed = 3;
    p.play(0, make_clip("a", 1, false, {}));
    // The settings come along, but a running state stays with the playback that started it.
    ClipPlayback q(p);
    EXPECT_FALSE(q.has_states());
    EXPECT_FLOAT_EQ(q.layer(1).speed, 3);
}

TEST(AnimPlayback, UnsortedClipFromCodeStillFiresInTimeOrder) {
    Clip c;
    c.name = "code";
    c.length = 1;
    // Built without make_clip, so nothing has sorted these. The playback holds the clip as const
    // and has to find the time order without changing it.
    c.events = {{0.75f, "late", {}}, {0.25f, "early", {}}, {0.5f, "mid", {}}};
    ClipPlayback p;
    p.play(0, std::make_shared<const Clip>(c));
    EXPECT_EQ(step(p, 1), (V{"early", "mid", "late"}));
}
