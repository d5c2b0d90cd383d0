#pragma once

#include <QVector>
#include <QtGlobal>
#include <random>

namespace demo {

// Seeded random numbers that come out the same with every compiler and standard library: the engine
// (mt19937_64) is fully specified by the standard, the distributions are not, so they are written here.
class Rng {
public:
    explicit Rng(quint64 seed) : engine_(seed) {}

    // An independent stream for one part of the work (one game, the structure, the artwork), so that a
    // change in how many numbers one part draws leaves the others as they were.
    static Rng forPart(quint64 seed, quint64 part) {
        return Rng(mix(seed ^ mix(part + 0x9e3779b97f4a7c15ULL)));
    }

    quint64 bits() { return engine_(); }

    // Uniform in [0, n); n > 0. Rejection keeps every value equally likely.
    quint64 below(quint64 n) {
        const quint64 limit = ~quint64(0) - (~quint64(0) % n);
        quint64 x;
        do
            x = engine_();
        while (x >= limit);
        return x % n;
    }

    // Uniform in [lo, hi], both included.
    int range(int lo, int hi) { return lo + int(below(quint64(hi - lo) + 1)); }

    // True with probability perMille / 1000.
    bool perMille(int perMille) { return int(below(1000)) < perMille; }

    // An index drawn with the given whole-number weights (not all zero).
    int weighted(const QVector<int>& weights) {
        qint64 total = 0;
        for (int w : weights)
            total += w;
        qint64 x = qint64(below(quint64(total)));
        for (int i = 0; i < weights.size(); ++i) {
            if (x < weights[i])
                return i;
            x -= weights[i];
        }
        return int(weights.size()) - 1;
    }

    template <class T> const T& pick(const QVector<T>& items) {
        return items[int(below(quint64(items.size())))];
    }

    template <class T> void shuffle(QVector<T>& items) {
        for (qsizetype i = items.size() - 1; i > 0; --i)
            std::swap(items[i], items[qsizetype(below(quint64(i) + 1))]);
    }

private:
    // splitmix64 finaliser: spreads nearby seeds apart.
    static quint64 mix(quint64 z) {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    std::mt19937_64 engine_;
};

} // namespace demo
