#pragma once

// The framework's assertion convention: the failure is logged and the caller carries on.
void miNetAssertFailed(const char* message, const char* file, const char* function, int line);

#define MI_NET_ASSERT_FAILED(message) miNetAssertFailed((message), __FILE__, __func__, __LINE__)
