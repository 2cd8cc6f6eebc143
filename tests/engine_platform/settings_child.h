#pragma once

// Runs in a separate process: stores a known set of values in `directory` and flushes them.
constexpr const char* kWriteSettingsFlag = "--write-settings";
int writeSettingsAsChild(const char* directory);
