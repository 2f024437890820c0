// Routine.h -- step routines: C++20 coroutines that run across frames.
//
//   Routine blink() { for (int i = 0; i < 6; ++i) { flip(); co_await waitSeconds(0.2f); } }
//   startRoutine(blink());
//
// A routine runs its first step at once when started, then resumes in the routine phase of the
// frame in which its wait is over. Waits count scaled game time. A routine ends with its behaviour.
#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class Routine {
public:
    struct promise_type {
        enum class Wait { None, Frame, Seconds };
        Wait wait = Wait::None;
        double wakeAt = 0;  // scaled game time
        long long suspendFrame = 0;  // a routine never resumes in the frame it suspended in
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

// co_await waitSeconds(s): resume once s seconds of scaled time have passed.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// co_await nextFrame(): resume in the next frame's routine phase.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitSeconds waitSeconds(float s) { return {s}; }
inline WaitFrame nextFrame() { return {}; }

}  // namespace engine
