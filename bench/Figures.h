#pragma once

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

/// The processor time of all the process's threads so far, the software renderer's among them, in milliseconds.
inline double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// Milliseconds of each call, in the order they ran, and the processor time they took. Wall time swings with what
/// else the machine runs; processor time much less, so it is what compares two versions of the drawing.
class Samples {
public:
    template <typename Work>
    void Time(Work&& work) {
        const double cpu_start = ProcessCpuMs();
        const auto start = std::chrono::steady_clock::now();
        work();
        m_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        m_cpu_ms += ProcessCpuMs() - cpu_start;
    }

    bool IsEmpty() const { return m_ms.empty(); }

    double Mean() const { return std::accumulate(m_ms.begin(), m_ms.end(), 0.0) / static_cast<double>(m_ms.size()); }

    /// Of all threads, per call.
    double MeanCpu() const { return m_cpu_ms / static_cast<double>(m_ms.size()); }

    double Percentile(double fraction) const {
        std::vector<double> sorted = m_ms;
        std::ranges::sort(sorted);
        const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
        return sorted[index];
    }

private:
    std::vector<double> m_ms;
    double m_cpu_ms = 0;
};

/// One figure, as a line of its own.
inline void Print(const char* name, double value) {
    std::printf("%s %.3f\n", name, value);
    std::fflush(stdout);
}

/// A figure that could not be taken prints "n/a", and why goes to the error output.
inline void NotMeasured(const char* name, const char* reason) {
    std::printf("%s n/a\n", name);
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\n", name, reason);
}

/// Where the memory stands after a part of the bench: resident, and what the heap has handed out. To the error output.
inline void ReportMemory(const char* after) {
    std::ifstream status("/proc/self/status");
    long rss_kb = 0;
    for (std::string word; status >> word;) {
        if (word == "VmRSS:") status >> rss_kb;
    }
    const struct mallinfo2 heap = mallinfo2();
    std::fprintf(stderr, "memory after %s: resident %.0f MB, heap in use %.0f MB\n", after, double(rss_kb) / 1024,
                 double(heap.uordblks + heap.hblkhd) / (1024 * 1024));
}
