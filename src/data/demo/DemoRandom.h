#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <span>

namespace mirvak::demo {

using Words = std::span<const char* const>;

// ------------------------------------------------------------------------------------------------
// Randomness. A counter-based splitmix64 of our own: std distributions differ between library
// versions, and the same seed must give the same shop everywhere.

constexpr quint64 kGolden = 0x9E3779B97F4A7C15ull;

inline quint64 mix64(quint64 z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Independent streams per purpose (and per stock card), so that one part of the shop does not
// change when another part draws more numbers.
enum class Stream : quint64 {
    Cards = 1,
    Positions,
    PackagedNames,
    WeighedNames,
    Barcodes,
    Movements,
    Accounts,
    Receipts,
    CashBook,
    StockDocs
};

inline quint64 streamSeed(quint64 seed, Stream stream, quint64 index = 0) {
    return mix64(mix64(seed * kGolden + quint64(stream)) + index * kGolden);
}

class Random {
public:
    explicit Random(quint64 seed) : m_state(seed) {}

    quint64 next() {
        m_state += kGolden;
        return mix64(m_state);
    }
    quint64 below(quint64 n) { return n == 0 ? 0 : next() % n; }
    int between(int low, int high) { return low + int(below(quint64(high - low + 1))); }
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    bool chance(double probability) { return unit() < probability; }
    const char* pick(Words words) { return words[below(words.size())]; }

private:
    quint64 m_state;
};

// A pseudo-random order of 0..size-1: a small Feistel network on the next power of four, walked
// until it lands inside the range. Lets card n take the n-th name of a shuffled list of all
// names without holding the list.
class Permutation {
public:
    Permutation(quint64 size, quint64 key) : m_size(size) {
        int bits = 2;
        while (bits < 62 && (quint64(1) << bits) < size)
            ++bits;
        bits += bits % 2;
        m_half = bits / 2;
        m_mask = (quint64(1) << m_half) - 1;
        Random random(key);
        for (quint64& roundKey : m_keys)
            roundKey = random.next();
    }

    quint64 operator()(quint64 index) const {
        if (m_size < 2)
            return index;
        quint64 x = index;
        do
            x = encrypt(x);
        while (x >= m_size);
        return x;
    }

private:
    quint64 encrypt(quint64 x) const {
        quint64 left = x >> m_half;
        quint64 right = x & m_mask;
        for (const quint64 roundKey : m_keys) {
            const quint64 mixed = left ^ (mix64(right ^ roundKey) & m_mask);
            left = right;
            right = mixed;
        }
        return (left << m_half) | right;
    }

    quint64 m_size;
    int m_half = 1;
    quint64 m_mask = 1;
    std::array<quint64, 4> m_keys{};
};

} // namespace mirvak::demo
