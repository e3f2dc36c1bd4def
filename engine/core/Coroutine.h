#pragma once

// The coroutine library types under one name. The browser build's standard library (LLVM 13's
// libc++, used by Emscripten) has them only as <experimental/coroutine>; its compiler supports
// C++20 coroutines all the same.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
