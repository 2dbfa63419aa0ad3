// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

// The camera's random source: a Mersenne twister, whose output the C++ standard fixes, turned
// into numbers by our own formulas (the standard distributions differ between libraries), so a
// seed gives the same frame on every machine.
class ShotRandom {
public:
    explicit ShotRandom(std::uint32_t seed)
        : m_engine(seed)
    {
    }

    // In [0, 1).
    double unit() { return double(m_engine()) / 4294967296.0; }
    double uniform(double low, double high) { return low + (high - low) * unit(); }
    // Symmetric: in (-reach, reach).
    double spread(double reach) { return uniform(-reach, reach); }
    // 0 .. count - 1.
    int below(int count) { return int(unit() * count); }
    bool chance(double share) { return unit() < share; }

    // Standard normal, Box-Muller.
    double gaussian()
    {
        const double u = 1.0 - unit(); // (0, 1]
        const double v = unit();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * v);
    }

    std::uint32_t next() { return m_engine(); }

private:
    std::mt19937 m_engine;
};
