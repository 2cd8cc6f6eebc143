#pragma once

#include <functional>
#include <string>

namespace engine {

// The engine log: diagnostic lines of the engine and the game ("printf" style).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The platform's error log (standard error on a desktop), used for error-level lines.
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

enum class LogLevel { Info, Error };

// Tests capture lines through a sink; with no sink, lines go to standard error.
using LogSink = std::function<void(LogLevel, const std::string&)>;
void setLogSink(LogSink sink);

// Captures every log line for as long as it lives and restores the previous sink afterwards.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::string& text() const { return text_; }
    bool contains(const std::string& fragment) const { return text_.find(fragment) != std::string::npos; }
    // How many lines contain `fragment`.
    int count(const std::string& fragment) const;
    void clear() { text_.clear(); }

private:
    std::string text_;
    LogSink previous_;
};

}  // namespace engine
