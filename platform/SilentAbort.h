#pragma once
// The silent abort ends the current user action after its message has been shown. It never
// crosses the event loop: every slot, timer and event handler body runs inside guarded().

#include <exception>
#include <utility>

class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "silent abort"; }
};

[[noreturn]] void abortSilently();

// Reports an exception that escaped a handler in the application's error display.
void reportEscapedException(const std::exception_ptr& error) noexcept;

// Runs a handler body: a silent abort ends it quietly, any other error is shown, nothing escapes.
// Returns false when the body did not run to its end.
template <typename Body>
bool guarded(Body&& body) noexcept
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const SilentAbort&) {
        return false;
    } catch (...) {
        reportEscapedException(std::current_exception());
        return false;
    }
}
