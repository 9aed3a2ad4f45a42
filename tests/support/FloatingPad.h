#pragma once

#include "drive/Driver.h"

/// The left thumb on the battle's floating pad, as a player holds it: put down once, pushed along a direction (of
/// length 1 at most, y up), and let go.
class FloatingPad {
public:
    explicit FloatingPad(Driver& driver, int finger = 0) : m_driver(driver), m_finger(finger) {}

    void Push(Vector2 direction) {
        if (!m_down) m_driver.Down(CENTRE, m_finger);
        m_down = true;
        m_driver.Move(CENTRE + direction * REACH, m_finger);
    }
    void Release() {
        if (m_down) m_driver.Up(m_finger);
        m_down = false;
    }

    static constexpr Vector2 CENTRE{480, 380};
    static constexpr float REACH = 170;

private:
    Driver& m_driver;
    int m_finger;
    bool m_down = false;
};
