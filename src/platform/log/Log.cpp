/*
 * Funnels the level-specific calls into log_line, which records to the active capture, prints to
 * standard error, or does both. Captures form a stack through previous_.
 */
#include "platform/log/Log.h"

#include <cstdio>

namespace platform {
namespace {
LogCapture* g_capture = nullptr;

const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    default:
        return "";
    }
}
} // namespace

void log_line(LogLevel level, std::string_view text) {
    if (g_capture) {
        g_capture->lines_.push_back({level, std::string(text)});
        // Only the innermost capture's echo_ counts; outer captures neither record the line nor
        // affect printing.
        if (!g_capture->echo_) return;
    }
    // A string_view need not end in a null character, so the length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
}

void log(std::string_view text) {
    log_line(LogLevel::Info, text);
}
void log_warning(std::string_view text) {
    log_line(LogLevel::Warning, text);
}
void log_error(std::string_view text) {
    log_line(LogLevel::Error, text);
}

LogCapture::LogCapture(bool echo) : echo_(echo), previous_(g_capture) {
    g_capture = this;
}
// Restores the capture that was active at construction, so captures must end in reverse order.
LogCapture::~LogCapture() {
    g_capture = previous_;
}

std::vector<std::string> LogCapture::texts(LogLevel min_level) const {
    std::vector<std::string> out;
    // Relies on LogLevel being declared from least to most severe.
    for (const auto& l : lines_)
        if (static_cast<int>(l.level) >= static_cast<int>(min_level)) out.push_back(l.text);
    return out;
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace platform
