/*
 * Builds the sample texts the benchmarks send. BenchText repeats one fixed mixed-case paragraph.
 * EnglishText joins upper-case sentences picked by a 64-bit Mersenne Twister seeded from the
 * caller; that engine's output is fixed by the C++ standard, so one seed gives one text on every
 * platform. Both functions stop only after a whole piece, so the result usually runs past the
 * asked length.
 */
#include "tools/modem/bench_text.h"

#include <iterator>
#include <random>

namespace tolmira::modem {
namespace {

// Ends in a space so that repeated copies join as separate sentences.
const char kProse[] =
    "Good evening and thanks for the call. Your signal is steady here with a little fading now and then, "
    "and the copy is solid. The name here is Martin and the town is a small place near the river, about "
    "forty miles north of the city. The rig is an old transceiver running twenty watts into a wire dipole "
    "strung between the house and a tall pine tree at the end of the garden. The weather has been wet all "
    "week, so the antenna work I had planned will have to wait until spring. I have been on this mode for "
    "three years and still enjoy a long chat more than a quick exchange of reports. Last month I worked a "
    "station on a small island in the Atlantic with only five watts, which was a real thrill. How is the "
    "band at your end tonight? It seems quieter than usual, with only a few traces on the waterfall. "
    "I will send a card by the bureau if you would like one; mine is already on the way. "
    "Please give my best regards to your family and I hope we meet again on the air soon. "
    "So back to you for your comments, and have a pleasant weekend. ";

// Capitals, figures and punctuation only, for the RTTY text.
const char* const kSentences[] = {
    "THANKS FOR THE CALL, YOUR SIGNAL IS 599 HERE IN THE EVENING.",
    "THE WEATHER TODAY IS COLD AND WET WITH A TEMPERATURE OF 4 DEGREES.",
    "MY NAME IS PETER AND THE STATION IS NEAR THE RIVER, ABOUT 12 MILES FROM TOWN.",
    "THE RIG RUNS 100 WATTS INTO A DIPOLE AT 40 FEET.",
    "I HAVE BEEN ON THE AIR SINCE 1987, MOSTLY ON 20 AND 40 METERS.",
    "PLEASE SEND ME YOUR CARD; MINE WILL GO OUT THROUGH THE BUREAU.",
    "CONDITIONS WERE POOR THIS MORNING BUT THE BAND OPENED AFTER 10 O'CLOCK.",
    "WE HAD A GOOD CONTACT LAST YEAR ON THE SAME FREQUENCY.",
    "WHAT IS YOUR ANTENNA, AND HOW HIGH IS IT?",
    "THE CLUB MEETS ON THE FIRST FRIDAY OF EVERY MONTH AT 7 PM.",
    "I WORK AS A TEACHER AND PLAY WITH RADIOS IN MY SPARE TIME.",
    "THERE IS SOME NOISE FROM A POWER LINE, BUT I CAN COPY YOU WELL.",
    "THE NEXT CONTEST STARTS ON SATURDAY AT 0000 UTC AND LASTS 48 HOURS.",
    "MANY THANKS FOR THE NICE CHAT AND BEST WISHES TO YOUR FAMILY.",
    "MY COMPUTER IS OLD BUT IT STILL DECODES THE SIGNALS VERY WELL.",
    "THE SUN IS SHINING AND THE GARDEN IS FULL OF FLOWERS.",
    "I WILL BE ACTIVE FROM THE ISLAND FOR 3 DAYS NEXT WEEK.",
    "HOW COPY? THE QRM IS GETTING STRONGER NOW.",
    "THE FREQUENCY IS 14.085 MHZ AND THE SHIFT IS 170 HZ.",
    "OUR DOG LIKES TO SLEEP UNDER THE DESK WHILE I OPERATE.",
    "SO HERE IS THE REPORT: RST 579, QTH LONDON, NAME JOHN.",
    "I HOPE TO MEET YOU AGAIN SOON ON THE BAND. 73 AND GOOD LUCK.",
};

}  // namespace

std::string BenchText(size_t minimumChars) {
    std::string text;
    while (text.size() < minimumChars) text += kProse;
    return text;
}

std::string EnglishText(size_t length, uint64_t seed) {
    std::mt19937_64 engine(seed);
    // With 22 sentences, engine() % count picks an index from 0 to 21; the bias of reducing a
    // 64-bit draw modulo 22 is far too small to matter here.
    const uint64_t count = std::size(kSentences);
    std::string text;
    while (text.size() < length) {
        // A space goes before every sentence but the first, so the text never starts or ends with
        // one; a length of 0 gives an empty string, and sentences may repeat.
        if (!text.empty()) text += ' ';
        text += kSentences[engine() % count];
    }
    return text;
}

}  // namespace tolmira::modem
