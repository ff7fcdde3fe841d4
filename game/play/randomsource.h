#pragma once
#include <QList>
#include <cstdint>
#include <random>

namespace orv {

// Where the game's chance comes from. The game reseeds before each group of
// draws (as the old Randomize did) and then takes numbers r in [0, 1).
class RandomSource
{
public:
    virtual ~RandomSource();

    // Start a fresh sequence.
    virtual void reseed() = 0;
    // The next r, uniform in [0, 1).
    virtual double next() = 0;

    // u(m) = floor(m * r) + 1: a whole number from 1 to m, each equally likely.
    int draw(int m);
    // floor(count * r): an index from 0 to count - 1.
    int index(int count);
};

// The real generator: a Mersenne twister seeded from the high-resolution
// clock at every reseed.
class ClockRandomSource final : public RandomSource
{
public:
    ClockRandomSource();
    void reseed() override;
    double next() override;

private:
    std::mt19937 m_gen;
    std::uint32_t m_reseeds = 0;
};

// A fixed seed: the same sequence on every run. Reseeding keeps the stream
// going, so many draws in a row are still spread out.
class SeededRandomSource final : public RandomSource
{
public:
    explicit SeededRandomSource(std::uint32_t seed);
    void reseed() override;
    double next() override;
    int reseedCount() const { return m_reseeds; }

private:
    std::mt19937 m_gen;
    int m_reseeds = 0;
};

// Hands out the values it was given, in order, so that a test can pick every
// branch of a table. Once they run out it gives 0 and counts the overdraw.
class ScriptedRandomSource final : public RandomSource
{
public:
    ScriptedRandomSource() = default;
    ScriptedRandomSource(std::initializer_list<double> values);

    // The r for which u(m) gives value.
    static double forDraw(int value, int m);

    void push(double r) { m_values.append(r); }
    // Queue the r that makes the next u(m) come out as value.
    void pushDraw(int value, int m) { push(forDraw(value, m)); }

    void reseed() override { ++m_reseeds; }
    double next() override;

    int reseedCount() const { return m_reseeds; }
    qsizetype remaining() const { return m_values.size() - m_pos; }
    int overdraws() const { return m_overdraws; }
    int drawsTaken() const { return int(m_pos) + m_overdraws; }

private:
    QList<double> m_values;
    qsizetype m_pos = 0;
    int m_reseeds = 0;
    int m_overdraws = 0;
};

} // namespace orv
