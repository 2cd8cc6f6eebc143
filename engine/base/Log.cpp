/*
 * Formats a message into a fixed buffer and, under one mutex, hands it to the installed sink or
 * else to standard error. The scoped capture works by swapping its own sink in and putting the
 * earlier one back on destruction, so nested captures must end in reverse order of creation.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {

namespace {

std::mutex& sinkMutex()
{
    static std::mutex mutex;
    return mutex;
}

LogSink& sink()
{
    static LogSink current;
    return current;
}

__attribute__((format(printf, 2, 0))) void emit(LogLevel level, const char* format, va_list args)
{
    char buffer[2048];
    // Text beyond 2047 characters is cut off.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    // The lock is held while the sink runs and the mutex is not recursive, so a sink must not log
    // or install another sink.
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (sink()) {
        sink()(level, buffer);
        return;
    }
    std::fprintf(stderr, "%s%s\n", level == LogLevel::Error ? "E/prismhold: " : "prismhold: ", buffer);
}

}  // namespace

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emit(LogLevel::Info, format, args);
    va_end(args);
}

void logError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emit(LogLevel::Error, format, args);
    va_end(args);
}

void setLogSink(LogSink newSink)
{
    std::lock_guard<std::mutex> lock(sinkMutex());
    sink() = std::move(newSink);
}

ScopedLogCapture::ScopedLogCapture()
{
    std::lock_guard<std::mutex> lock(sinkMutex());
    previous_ = sink();
    sink() = [this](LogLevel, const std::string& line) {
        text_ += line;
        text_ += '\n';
    };
}

ScopedLogCapture::~ScopedLogCapture()
{
    std::lock_guard<std::mutex> lock(sinkMutex());
    sink() = std::move(previous_);
}

// Counts a line once even if the fragment occurs in it several times; an empty capture gives 0.
int ScopedLogCapture::count(const std::string& fragment) const
{
    int n = 0;
    std::size_t start = 0;
    while (start < text_.size()) {
        std::size_t end = text_.find('\n', start);
        if (end == std::string::npos) end = text_.size();
        if (text_.substr(start, end - start).find(fragment) != std::string::npos) ++n;
        start = end + 1;
    }
    return n;
}

}  // namespace engine
