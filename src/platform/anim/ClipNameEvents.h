#pragma once
// The events that a clip's name implies. Attack clips are named "<unit>@<keywords>[@...]";
// the keywords piece (between the first and a second at sign) picks at most one event set in
// each of three phases (movement, strike, ranged), first match wins, with times given as
// fractions of the clip length. Cast clips get two fixed events. The clip loader applies these
// rules when a clip file asks for them ("events_from_name"), and the game's own clip filing
// reads the same tables, so clips and the event receivers always agree.

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Clip.h"

namespace platform {

/// The keywords piece of a clip name: the text after the first '@' up to a second one.
/// Throws std::invalid_argument for a name without '@'.
std::string clip_keywords(std::string_view clip_name);

/// The attack events derived from `clip_name` for a clip of `length` seconds, in phase order.
/// Empty when no rule applies. Throws std::invalid_argument for a name without '@'.
std::vector<ClipEvent> attack_events_from_name(std::string_view clip_name, float length);

/// The two events of a cast clip: "_cast_kaishi" at 0.35 and "_cast_jieshu" at 0.85 of `length`.
std::vector<ClipEvent> cast_events(float length);

} // namespace platform
