#pragma once

/// Three step counters for the state machines of rooms and menus. What they mean is up to each.
class RoutineNumbers {
public:
    void SetRno(int rno0, int rno1, int rno2) {
        m_rno0 = rno0;
        m_rno1 = rno1;
        m_rno2 = rno2;
    }
    void SetRno0(int rno) { m_rno0 = rno; }
    void SetRno1(int rno) { m_rno1 = rno; }
    void SetRno2(int rno) { m_rno2 = rno; }

protected:
    int m_rno0 = 0;
    int m_rno1 = 0;
    int m_rno2 = 0;
};
