// Whether the leak checker finds memory lost so far, for tests that must end
// with nothing lost (always false in a build without the address sanitizer).
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define QM_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_LEAK_CHECK 1
#endif
#endif

#ifdef QM_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
inline bool leaksFound() { return __lsan_do_recoverable_leak_check() != 0; }
#else
inline bool leaksFound() { return false; }
#endif
