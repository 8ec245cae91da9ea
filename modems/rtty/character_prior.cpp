/*
 * Builds, once per case, the log prior of the 32 codes: English letter frequencies plus spaces,
 * line ends and shifts for letters, and digits and punctuation for figures. Normalise turns each
 * table into log probabilities mixed with a uniform floor. CharacterLogPrior hands out the cached
 * table for the decoder's current case.
 */
#include "modems/rtty/character_prior.h"

#include <cmath>
#include <string_view>

namespace tolmira::rtty {
namespace {

// The share of every code that does not depend on the language.
constexpr double kUniformShare = 0.25;

struct Weight {
    char c;
    double percent;
};

// Letter frequencies of English text, per cent of letters.
constexpr Weight kEnglishLetters[] = {
    {'E', 12.7}, {'T', 9.06}, {'A', 8.17}, {'O', 7.51}, {'I', 6.97}, {'N', 6.75}, {'S', 6.33},
    {'H', 6.09}, {'R', 5.99}, {'D', 4.25}, {'L', 4.03}, {'C', 2.78}, {'U', 2.76}, {'M', 2.41},
    {'W', 2.36}, {'F', 2.23}, {'G', 2.02}, {'Y', 1.97}, {'P', 1.93}, {'B', 1.29}, {'V', 0.98},
    {'K', 0.77}, {'J', 0.15}, {'X', 0.15}, {'Q', 0.10}, {'Z', 0.07}};

// Finds the code that prints c in the given case by scanning all 32; -1 when none does.
int CodeOf(char c, Ita2Case textCase) {
    for (int code = 0; code < 32; ++code) {
        if (Ita2Character(static_cast<uint8_t>(code), textCase) == c) return code;
    }
    return -1;
}

std::array<double, 32> Normalise(std::array<double, 32> weights) {
    double total = 0.0;
    for (double w : weights) total += w;
    // Mixes three quarters of the normalised weight with a quarter spread evenly over all 32
    // codes, so a code of weight zero still gets ln(0.25/32), about -4.85.
    for (double& w : weights) w = std::log((1.0 - kUniformShare) * w / total + kUniformShare / 32.0);
    return weights;
}

std::array<double, 32> LettersPrior() {
    std::array<double, 32> w{};
    // Per hundred characters: about 78 letters, 17 spaces, the rest line ends and shifts.
    for (const Weight& letter : kEnglishLetters) w[CodeOf(letter.c, Ita2Case::Letters)] = 0.78 * letter.percent;
    w[kCodeSpace] = 17.0;
    w[CodeOf('\r', Ita2Case::Letters)] = 1.0;
    w[CodeOf('\n', Ita2Case::Letters)] = 1.0;
    w[kCodeFigures] = 2.0;
    w[kCodeLetters] = 1.0;
    return Normalise(w);
}

std::array<double, 32> FiguresPrior() {
    std::array<double, 32> w{};
    for (char digit = '0'; digit <= '9'; ++digit) w[CodeOf(digit, Ita2Case::Figures)] = 6.0;
    for (char mark : std::string_view(".,-/?:()'")) w[CodeOf(mark, Ita2Case::Figures)] = 1.0;
    w[kCodeSpace] = 12.0;
    w[kCodeLetters] = 12.0;
    w[CodeOf('\r', Ita2Case::Figures)] = 1.0;
    w[CodeOf('\n', Ita2Case::Figures)] = 1.0;
    return Normalise(w);
}

}  // namespace

// Each table is built on the first call, and the same reference is returned on every later call.
const std::array<double, 32>& CharacterLogPrior(Ita2Case textCase) {
    static const std::array<double, 32> letters = LettersPrior();
    static const std::array<double, 32> figures = FiguresPrior();
    return textCase == Ita2Case::Letters ? letters : figures;
}

}  // namespace tolmira::rtty
