/*
 * Builds benchmark text from seeded Mersenne Twister generators, so equal arguments give equal
 * lines. SampleLines draws from one generator, and RandomPattern expands each drawn seed through a
 * generator of its own.
 */
#include "bench/SampleData.h"

#include <array>
#include <random>

#include "platform/os/Cp1251.h"

namespace bench {

namespace {

const std::array<std::string, 8>& Labels() {
    // Built on the first call and kept, because SampleLines holds references into it.
    static const std::array<std::string, 8> labels = {
        std::string("Круг"_cp),        std::string("Квадрат"_cp), std::string("А"_cp),     std::string("Б"_cp),
        std::string("Треугольник"_cp), std::string("Ладонь"_cp),  std::string("Кулак"_cp), std::string("x"),
    };
    return labels;
}

}  // namespace

std::string RandomPattern(uint32_t seed) {
    std::mt19937 random(seed);
    std::string pattern(kPatternLength, '0');
    for (char& c : pattern) c = (random() & 1) ? '1' : '0';
    return pattern;
}

std::vector<std::string> SampleLines(int count, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::string> lines;
    lines.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const std::string& label = Labels()[random() % Labels().size()];
        // The label draw precedes the seed draw; swapping them would change the lines a given seed
        // produces.
        lines.push_back(label + "=" + RandomPattern(random()));
    }
    return lines;
}

std::string FrameLine() { return std::string("Круг"_cp) + "=" + RandomPattern(424242); }

}  // namespace bench
