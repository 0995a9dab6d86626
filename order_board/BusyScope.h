#pragma once
// Held while the board works: a dialog or a network wait runs the event loop, and a timer tick that
// arrives meanwhile must not start the same work a second time.

class BusyScope {
public:
    explicit BusyScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~BusyScope() { m_flag = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_flag;
};
