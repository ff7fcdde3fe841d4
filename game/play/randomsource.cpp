#include "randomsource.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace orv {

namespace {
// 53 random bits scaled into [0, 1); unlike generate_canonical this never
// yields 1.0.
double unitFrom(std::mt19937 &gen)
{
    const double a = double(gen() >> 5);
    const double b = double(gen() >> 6);
    return (a * 67108864.0 + b) / 9007199254740992.0;
}
} // namespace

RandomSource::~RandomSource() = default;

int RandomSource::draw(int m)
{
    if (m < 1)
        return 1;
    const double r = next();
    // Guard against r outside [0, 1) and against rounding up at the top.
    return std::clamp(int(std::floor(m * r)) + 1, 1, m);
}

int RandomSource::index(int count)
{
    return draw(count) - 1;
}

ClockRandomSource::ClockRandomSource()
{
    reseed();
}

void ClockRandomSource::reseed()
{
    // Two reseeds within one clock step must not repeat the sequence, so a
    // counter goes into the seed as well.
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const auto t = static_cast<std::uint64_t>(ticks);
    std::seed_seq seq{std::uint32_t(t), std::uint32_t(t >> 32), ++m_reseeds};
    m_gen.seed(seq);
}

double ClockRandomSource::next()
{
    return unitFrom(m_gen);
}

SeededRandomSource::SeededRandomSource(std::uint32_t seed)
    : m_gen(seed)
{
}

void SeededRandomSource::reseed()
{
    ++m_reseeds;
}

double SeededRandomSource::next()
{
    return unitFrom(m_gen);
}

ScriptedRandomSource::ScriptedRandomSource(std::initializer_list<double> values)
    : m_values(values)
{
}

double ScriptedRandomSource::forDraw(int value, int m)
{
    // The middle of value's slot keeps clear of rounding at the edges.
    return (value - 0.5) / m;
}

double ScriptedRandomSource::next()
{
    if (m_pos >= m_values.size()) {
        ++m_overdraws;
        return 0.0;
    }
    return m_values.at(m_pos++);
}

} // namespace orv
