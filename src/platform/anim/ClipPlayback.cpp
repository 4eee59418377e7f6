/*
 * Turns elapsed time into clip events, ends and blend weights. play() puts a new state at the back
 * of its layer and drops or fades the older ones. advance() moves the states layer by layer
 * through advance_state(), which gathers crossed events in scratch_ and ends in the ClipStep; it
 * then drops finished fades and sorts the events by their moment in the step. Callbacks are not
 * run here but handed to the caller in the ClipStep.
 */
#include "platform/anim/ClipPlayback.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace platform {

ClipState::ClipState(std::shared_ptr<const Clip> clip, int layer)
    : clip_(std::move(clip)), layer_(layer) {}

float ClipState::weight() const {
    if (fading_out_) {
        if (fade_out_ <= 0) return 0;
        return fade_from_ * std::max(0.0f, 1.0f - fade_elapsed_ / fade_out_);
    }
    if (fade_in_ <= 0) return 1;
    return std::min(1.0f, fade_elapsed_ / fade_in_);
}

bool BodyMask::covers(std::string_view part) const {
    if (parts.empty()) return true;
    for (const auto& p : parts)
        if (p == part) return true;
    return false;
}

ClipPlayback::ClipPlayback(const ClipPlayback& other) {
    *this = other;
}

ClipPlayback& ClipPlayback::operator=(const ClipPlayback& other) {
    // On self-assignment, the clear() below would wipe the very settings to be copied.
    if (this == &other) return *this;
    layers_.clear();
    layers_.resize(other.layers_.size());
    for (std::size_t i = 0; i < layers_.size(); ++i)
        layers_[i].settings = other.layers_[i].settings;
    return *this;
}

// Asking for layer 3 first makes layers 0 to 3. Growing may move the layers, so a reference from
// an earlier call can dangle once a higher layer is used; the states themselves stay put on the
// heap.
LayerSettings& ClipPlayback::layer(int n) {
    n = std::clamp(n, 0, kMaxLayers - 1);
    if (static_cast<int>(layers_.size()) <= n) layers_.resize(n + 1);
    return layers_[n].settings;
}

Handle<ClipState> ClipPlayback::play(int layer_index, std::shared_ptr<const Clip> clip, Fade fade) {
    if (!clip) return {};
    // Checked before layer() is called, which would clamp 20 to 15 and play on the wrong layer.
    if (layer_index < 0 || layer_index >= kMaxLayers) {
        log_warning("clip player: layer " + std::to_string(layer_index) + " is out of range; \"" +
                    clip->name + "\" not played");
        return {};
    }
    layer(layer_index);
    Layer& L = layers_[layer_index];
    float duration = 0;
    if (fade.kind == Fade::Kind::Seconds) duration = fade.value;
    if (fade.kind == Fade::Kind::Fraction) duration = fade.value * clip->length;
    if (!(duration > 0)) duration = 0; // also catches NaN
    bool had_states = !L.states.empty();
    if (duration == 0) {
        L.states.clear();
    } else {
        for (auto& s : L.states) {
            // The weight must be read before the flag and times change, since they switch weight()
            // to the fade-out formula. A state already fading starts again from its present
            // weight, without a jump.
            s->fade_from_ = s->weight();
            s->fading_out_ = true;
            s->fade_out_ = duration;
            s->fade_elapsed_ = 0;
        }
    }
    // The advance relies on events sorted by time; a clip built by code may not be.
    auto by_time = [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; };
    // The clip is shared and const, so a copy is sorted; the state holds that copy, and event
    // indices follow its order.
    if (!std::is_sorted(clip->events.begin(), clip->events.end(), by_time)) {
        Clip sorted = *clip;
        sorted.sort_events();
        clip = std::make_shared<const Clip>(std::move(sorted));
    }
    auto state = std::make_unique<ClipState>(std::move(clip), layer_index);
    state->fade_in_ = had_states ? duration : 0;
    Handle<ClipState> h(state.get());
    L.states.push_back(std::move(state));
    return h;
}

void ClipPlayback::advance_state(ClipState& s, float dt, float layer_speed, bool current,
                                 ClipStep& out) {
    const Clip& c = *s.clip_;
    const double L = c.length;
    // A clip of no length (built in code) has no cycles to repeat: it plays once.
    const bool loops = c.loop && L > 0;
    float rate = s.entry_speed * s.speed * layer_speed;
    // Leaving before moved_ is set makes the events at time 0 of a stopped state wait for its
    // first real step. The negated tests also catch NaN.
    if (!(rate > 0) || !(dt > 0) || (s.end_reached_ && !loops)) return;
    const double t0 = s.time_;
    double t1 = t0 + static_cast<double>(dt) * rate;
    if (!loops) t1 = std::min(t1, L);
    bool first = !s.moved_;
    s.moved_ = true;
    if (!c.events.empty()) {
        // Cycle numbers stay in double: a tiny length makes them too large for any integer.
        const double first_cycle = loops ? std::floor(t0 / L) : 0;
        const double last_cycle = loops ? std::floor(t1 / L) : 0;
        const auto& events = c.events; // sorted by time
        // With length 2, rate 2 and a 1.5 s step from 1.5, t1 is 4.5 and cycles 0 to 2 are
        // scanned: an event at 0.5 is already past in cycle 0, then fires at 2.5 and 4.5.
        for (int k = 0; k < kMaxCyclesPerAdvance && first_cycle + k <= last_cycle; ++k) {
            const double base = (first_cycle + k) * L;
            // First event of this cycle at or after the lower bound (strictly after, except on
            // the first advance, when the events at the start time fire too).
            auto it = std::partition_point(events.begin(), events.end(), [&](const ClipEvent& e) {
                double p = base + e.time;
                return first ? p < t0 : p <= t0;
            });
            for (; it != events.end() && base + it->time <= t1; ++it) {
                FiredEvent e;
                e.clip = s.clip_;
                e.index = static_cast<std::size_t>(it - events.begin());
                e.state.reset(&s);
                // Dividing by the rate turns clip time into step time, so events of states with
                // different rates can be ordered together; those above get 0.5 and 1.5.
                e.at = static_cast<float>((base + it->time - t0) / rate);
                scratch_.push_back(std::move(e));
            }
        }
    }
    s.time_ = t1;
    // Replaced states set the flag too but report no end.
    if (!s.end_reached_ && t1 >= L) {
        s.end_reached_ = true;
        if (current) out.ends.push_back({Handle<ClipState>(&s), std::move(s.on_end), s.end_event});
    }
}

void ClipPlayback::advance(float dt, ClipStep& out) {
    scratch_.clear();
    for (auto& L : layers_) {
        float layer_speed = std::max(0.0f, L.settings.speed);
        // Fades follow the layer's speed, not the entry's or state's: a layer at speed 0 freezes
        // them.
        float layer_dt = dt > 0 ? dt * layer_speed : 0;
        for (std::size_t i = 0; i < L.states.size(); ++i) {
            ClipState& s = *L.states[i];
            bool current = i + 1 == L.states.size();
            advance_state(s, dt, layer_speed, current && !s.fading_out_, out);
            s.fade_elapsed_ += layer_dt;
        }
        // Dropping comes after advancing, so the last step of a fade still yields its events.
        std::erase_if(L.states, [](const std::unique_ptr<ClipState>& s) {
            return s->fading_out_ && s->fade_elapsed_ >= s->fade_out_;
        });
    }
    auto by_time = [](const FiredEvent& a, const FiredEvent& b) { return a.at < b.at; };
    // Stable, so simultaneous events keep lower layers first and, within a layer, older states
    // first.
    if (!std::is_sorted(scratch_.begin(), scratch_.end(), by_time))
        std::stable_sort(scratch_.begin(), scratch_.end(), by_time);
    for (auto& e : scratch_) out.events.push_back(std::move(e));
    scratch_.clear();
}

Handle<ClipState> ClipPlayback::current(int layer_index) const {
    if (layer_index < 0 || layer_index >= layer_count()) return {};
    const auto& states = layers_[layer_index].states;
    if (states.empty() || states.back()->fading_out_) return {};
    return Handle<ClipState>(states.back().get());
}

bool ClipPlayback::is_playing(int layer_index, std::string_view clip_name) const {
    Handle<ClipState> s = current(layer_index);
    if (!s) return false;
    if (s->clip().name != clip_name) return false;
    return s->clip().loop || !s->reached_end();
}

bool ClipPlayback::has_states() const {
    for (const auto& L : layers_)
        if (!L.states.empty()) return true;
    return false;
}

void ClipPlayback::stop(int layer_index) {
    if (layer_index >= 0 && layer_index < layer_count()) layers_[layer_index].states.clear();
}

void ClipPlayback::stop_all() {
    for (auto& L : layers_) L.states.clear();
}

std::vector<const ClipState*> ClipPlayback::states(int layer_index) const {
    std::vector<const ClipState*> out;
    if (layer_index < 0 || layer_index >= layer_count()) return out;
    for (const auto& s : layers_[layer_index].states) out.push_back(s.get());
    return out;
}

std::vector<PoseSample> ClipPlayback::pose(std::string_view part) const {
    std::vector<PoseSample> out;
    for (int li = 0; li < layer_count(); ++li) {
        const Layer& L = layers_[li];
        if (L.states.empty()) continue;
        if (li > 0 && !L.settings.mask.covers(part)) continue;
        float layer_weight = li == 0 ? 1.0f : std::clamp(L.settings.weight, 0.0f, 1.0f);
        float total = 0;
        for (const auto& s : L.states) total += s->weight();
        // Clamped so that keep below cannot go negative. An override layer of weight 0.5 whose
        // states total 1 halves every sample gathered so far.
        total = std::min(total, 1.0f);
        if (li > 0 && !L.settings.additive) {
            float keep = 1.0f - layer_weight * total;
            for (auto& p : out) p.weight *= keep;
        }
        for (const auto& s : L.states) {
            const Clip& c = s->clip();
            float t = static_cast<float>(
                c.loop ? std::fmod(s->time(), static_cast<double>(c.length)) : s->time());
            out.push_back({&c, li, t, s->weight() * layer_weight});
        }
    }
    return out;
}

} // namespace platform
