#pragma once
// The debug log: one process-wide sink that the game writes trace lines and errors to.
// By default lines go to standard error; tests install a LogCapture to read them back.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Severity of a log line.
enum class LogLevel { Info, Warning, Error };

/// One line of the log as it was written.
struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

/// Writes a trace line.
void log(std::string_view text);
/// Writes a warning line.
void log_warning(std::string_view text);
/// Writes an error line.
void log_error(std::string_view text);
/// Writes a line at the given level.
void log_line(LogLevel level, std::string_view text);

/// While alive, every log line is recorded here (and not printed unless `echo` is set).
/// Captures nest: the innermost one receives the lines.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Every line recorded so far, in order.
    const std::vector<LogLine>& lines() const { return lines_; }
    /// The texts of the recorded lines at or above `min_level`.
    std::vector<std::string> texts(LogLevel min_level = LogLevel::Info) const;
    /// True when some recorded line contains `fragment`.
    bool contains(std::string_view fragment) const;
    /// Forgets the recorded lines.
    void clear() { lines_.clear(); }

private:
    friend void log_line(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
    bool echo_;
    LogCapture* previous_;
};

} // namespace platform
