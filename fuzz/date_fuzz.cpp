// Dates from outside text (HTTP Date headers): every reader gives a date or a reason, never
// an exception, and the shop's reading of a server date never throws.
#include "FuzzSupport.h"

#include "data/shangdian_jiaoben.h"
#include "platform/time/DateParse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::as_text(data, size);
    for (auto parse :
         {platform::parse_rfc1123, platform::parse_with_offset, platform::parse_general}) {
        platform::DateParseResult r = parse(text);
        if (r.ok()) (void)r.value.to_local();
    }
    (void)data::shangdian_jiaoben::FormattingGMT(std::string(text));
    return 0;
}
